#include "CpuVideoFramePool.h"
#include "GStreamerTestEnvironment.h"
#include "ZvrVideoBufferAbi.h"

#include <QtTest/QTest>

// System-memory frames: wrapped in place up to a limit, copied into recycled arrays
// otherwise, read back through Qt's own QVideoFrame mapping.
class VideoSinkCpuPoolTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wrapLimitFromFramesInFlight_data();
    void wrapLimitFromFramesInFlight();
    void wrappedFrameMapsThroughQt();
    void seventhWrapCopies();
    void paddedStridesCopyRowByRow();
    void bucketsRecycleAndEvictRoundRobin();
};

namespace {

QVideoFrameFormat poolFormat(const GstVideoInfo &info, QVideoFrameFormat::PixelFormat pixelFormat)
{
    return QVideoFrameFormat(QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)), pixelFormat);
}

// Each row of each plane holds its own row number plus the plane's base.
GstBuffer *numberedRows(const GstVideoInfo &info, const QList<int> &strides)
{
    GstBuffer *buffer = GStreamerTestEnvironment::makeBuffer(info, -1, 0xEE, strides);
    GstVideoFrame frame;
    GstVideoInfo copy = info;
    if (gst_video_frame_map(&frame, &copy, buffer, GST_MAP_WRITE)) {
        for (guint p = 0; p < GST_VIDEO_FRAME_N_PLANES(&frame); ++p) {
            auto *data = static_cast<quint8 *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, p));
            const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, p);
            const int rows = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, p);
            const int width = GST_VIDEO_FRAME_COMP_WIDTH(&frame, p);
            for (int r = 0; r < rows; ++r) {
                memset(data + r * stride, 16 * (p + 1) + r, static_cast<size_t>(width));
            }
        }
        gst_video_frame_unmap(&frame);
    }
    return buffer;
}

} // namespace

void VideoSinkCpuPoolTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
}

void VideoSinkCpuPoolTest::wrapLimitFromFramesInFlight_data()
{
    QTest::addColumn<int>("framesInFlight");
    QTest::addColumn<int>("limit");
    QTest::newRow("no QRhi") << 0 << 6;
    QTest::newRow("1") << 1 << 6;
    QTest::newRow("3") << 3 << 6;
    QTest::newRow("4") << 4 << 8;
    QTest::newRow("5") << 5 << 10;
    QTest::newRow("8") << 8 << 16;
    QTest::newRow("12") << 12 << 16;
}

void VideoSinkCpuPoolTest::wrapLimitFromFramesInFlight()
{
    QFETCH(int, framesInFlight);
    QFETCH(int, limit);
    QCOMPARE(CpuVideoFramePool::wrapLimitFor(framesInFlight), limit);
}

void VideoSinkCpuPoolTest::wrappedFrameMapsThroughQt()
{
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_NV12, 32, 8);
    GstBuffer *buffer = numberedRows(info, {});
    const QVideoFrameFormat format = poolFormat(info, QVideoFrameFormat::Format_NV12);
    std::unique_ptr<QAbstractVideoBuffer> wrapped = CpuVideoFramePool::wrapZeroCopy(buffer, info, format);
    QVERIFY(wrapped);
    QCOMPARE(CpuVideoFramePool::liveWrapCount(), 1);
    {
        QVideoFrame frame(wrapped.release(), format);
        QVERIFY(!frame.map(QVideoFrame::WriteOnly));
        QVERIFY(frame.map(QVideoFrame::ReadOnly));
        QCOMPARE(frame.planeCount(), 2);
        QCOMPARE(frame.bytesPerLine(0), 32);
        QCOMPARE(frame.mappedBytes(1), 32 * 4);
        QCOMPARE(int(frame.bits(0)[32 * 3]), 16 + 3);
        QCOMPARE(int(frame.bits(1)[32 * 2]), 32 + 2);
        frame.unmap();
        QVERIFY(frame.map(QVideoFrame::ReadOnly));
        QCOMPARE(int(frame.bits(0)[0]), 16);
        frame.unmap();
        QVideoFrame copy = frame;
        QCOMPARE(CpuVideoFramePool::liveWrapCount(), 1);
    }
    QCOMPARE(CpuVideoFramePool::liveWrapCount(), 0);
    gst_buffer_unref(buffer);
}

void VideoSinkCpuPoolTest::seventhWrapCopies()
{
    QCOMPARE(CpuVideoFramePool::wrapLimit(), 6); // no QRhi in this process
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 64, 32);
    const QVideoFrameFormat format = poolFormat(info, QVideoFrameFormat::Format_YUV420P);
    GstBuffer *buffer = numberedRows(info, {});
    std::vector<std::unique_ptr<QAbstractVideoBuffer>> held;
    for (int i = 0; i < 6; ++i) {
        held.push_back(CpuVideoFramePool::wrapZeroCopy(buffer, info, format));
        QVERIFY(held.back());
    }
    QVERIFY(!CpuVideoFramePool::wrapZeroCopy(buffer, info, format));
    const QVideoFrame copied = CpuVideoFramePool::copyFromBuffer(buffer, info, format);
    QVERIFY(copied.isValid());
    held.pop_back();
    QVERIFY(CpuVideoFramePool::wrapZeroCopy(buffer, info, format));
    QCOMPARE(CpuVideoFramePool::liveWrapCount(), 5);
    held.clear();
    QCOMPARE(CpuVideoFramePool::liveWrapCount(), 0);

    // Nothing to wrap or copy: no frame, and the count does not move.
    QVERIFY(!CpuVideoFramePool::wrapZeroCopy(nullptr, info, format));
    QVERIFY(!CpuVideoFramePool::wrapZeroCopy(buffer, info, QVideoFrameFormat()));
    GstBuffer *tooSmall = gst_buffer_new_allocate(nullptr, 16, nullptr);
    QVERIFY(!CpuVideoFramePool::wrapZeroCopy(tooSmall, info, format));
    QCOMPARE(CpuVideoFramePool::liveWrapCount(), 0);
    {
        LogCapture log;
        QVERIFY(!CpuVideoFramePool::copyFromBuffer(tooSmall, info, format).isValid());
        QCOMPARE(log.count(QStringLiteral("copyFromBuffer: gst_video_frame_map failed (count= 1 )")), 1);
    }
    gst_buffer_unref(tooSmall);
    gst_buffer_unref(buffer);
}

void VideoSinkCpuPoolTest::paddedStridesCopyRowByRow()
{
    const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 40, 6);
    const QVideoFrameFormat format = poolFormat(info, QVideoFrameFormat::Format_YUV420P);
    GstBuffer *buffer = numberedRows(info, {64, 48, 48});
    QVideoFrame frame = CpuVideoFramePool::copyFromBuffer(buffer, info, format);
    gst_buffer_unref(buffer);
    QVERIFY(frame.isValid());
    QVERIFY(frame.map(QVideoFrame::ReadOnly));
    QCOMPARE(frame.planeCount(), 3);
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane == 0 ? 40 : 20;
        const int rows = plane == 0 ? 6 : 3;
        const int stride = frame.bytesPerLine(plane);
        QCOMPARE(stride, GST_VIDEO_INFO_PLANE_STRIDE(&info, plane));
        for (int r = 0; r < rows; ++r) {
            const uchar *row = frame.bits(plane) + r * stride;
            QVERIFY2(std::all_of(row, row + width, [&](uchar b) { return b == 16 * (plane + 1) + r; }),
                     qPrintable(QStringLiteral("plane %1 row %2").arg(plane).arg(r)));
        }
    }
    frame.unmap();
}

void VideoSinkCpuPoolTest::bucketsRecycleAndEvictRoundRobin()
{
    auto copyOf = [](int width) {
        const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_GRAY8, width, 8);
        GstBuffer *buffer = GStreamerTestEnvironment::makeBuffer(info);
        QVideoFrame frame =
            CpuVideoFramePool::copyFromBuffer(buffer, info, poolFormat(info, QVideoFrameFormat::Format_Y8));
        gst_buffer_unref(buffer);
        return frame;
    };
    // Same size again and again: one array, recycled.
    copyOf(8);
    const quint64 allocated = CpuVideoFramePool::allocatedArrayCount();
    for (int i = 0; i < 10; ++i) {
        QVERIFY(copyOf(8).isValid());
    }
    QCOMPARE(CpuVideoFramePool::allocatedArrayCount(), allocated);

    // Five alive at once: the fifth array is released on return, four stay.
    {
        QList<QVideoFrame> alive;
        for (int i = 0; i < 5; ++i) {
            alive.append(copyOf(8));
        }
    }
    QCOMPARE(CpuVideoFramePool::bucketDepth(QSize(8, 8), QVideoFrameFormat::Format_Y8), 4);

    // Once every bucket is in use, each new size takes the next slot in turn, however
    // recently that slot's frames were used.
    for (int width = 16; width <= 120; width += 8) {
        copyOf(width);
    }
    auto slotOf = [](int width) {
        const auto keys = CpuVideoFramePool::bucketKeys();
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i).first == QSize(width, 8)) {
                return i;
            }
        }
        return -1;
    };
    copyOf(200);
    const int first = slotOf(200);
    QVERIFY(first >= 0);
    const int next = (first + 1) % CpuVideoFramePool::kBuckets;
    const QSize recent = CpuVideoFramePool::bucketKeys().at(next).first;
    copyOf(recent.width());
    copyOf(208);
    QCOMPARE(slotOf(208), next);
    QCOMPARE(slotOf(recent.width()), -1);
    copyOf(216);
    QCOMPARE(slotOf(216), (first + 2) % CpuVideoFramePool::kBuckets);
    QCOMPARE(slotOf(200), first);
}

QTEST_GUILESS_MAIN(VideoSinkCpuPoolTest)
#include "VideoSinkCpuPoolTest.moc"
