#include "GStreamerTestEnvironment.h"
#include "GstGlVideoBuffer.h"
#include "GstHwImportPreflight.h"
#include "GstHwPathTelemetry.h"
#include "GstIOSurfaceVideoBuffer.h"
#include "HwVideoBufferFactory.h"

#include <QtCore/QThread>
#include <QtGui/private/qrhinull_p.h>
#include <QtTest/QTest>

// The hardware buffer factory's routing and its counters, the zero-copy buffers' checks and
// the import preflight, without a GPU: a Null QRhi and an allocator that calls its memory
// "AppleCoreVideoMemory".
class VideoSinkHwBufferTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void factoryAnswersNone_data();
    void factoryAnswersNone();
    void unknownMemoryReportedOncePerName();
    void coreVideoMemoryTakesIOSurfaceRoute();
    void validationFailuresCountPerRoute();
    void preflightCaches();
    void mapPreconditionsWarnOnce();

private:
    std::unique_ptr<QRhi> _rhi;
};

namespace {

constexpr auto kHwFactoryCategory = "Video.GStreamer.HwBuffers.Factory.debug=true";

const GstVideoInfo &hwInfo()
{
    static const GstVideoInfo info = GStreamerTestEnvironment::videoInfo(GST_VIDEO_FORMAT_I420, 64, 48);
    return info;
}

QVideoFrameFormat hwFormat()
{
    return QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_YUV420P);
}

GstMemory *coreVideoBlock()
{
    return GStreamerTestEnvironment::coreVideoMemory(64);
}

// A sample of the given memory blocks (taken).
GstSample *sampleOf(std::initializer_list<GstMemory *> blocks)
{
    GstBuffer *buffer = gst_buffer_new();
    for (GstMemory *block : blocks) {
        gst_buffer_append_memory(buffer, block);
    }
    GstSample *sample = gst_sample_new(buffer, nullptr, nullptr, nullptr);
    gst_buffer_unref(buffer);
    return sample;
}

quint64 unknownMemoryFallbacks()
{
    return GstHwPathTelemetry::fallbacks(HwVideoBufferPath::None, HwFallbackReason::UnknownMem).load();
}

std::unique_ptr<GstHwVideoBuffer> route(GstSample *sample, bool gpu, HwVideoBufferPath &path,
                                        HwResolvedPathCache *cache)
{
    return makeHwVideoBuffer(sample, hwInfo(), hwFormat(), HwVideoBufferContext{gpu}, path, cache);
}

} // namespace

void VideoSinkHwBufferTest::initTestCase()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QRhiNullInitParams params;
    _rhi.reset(QRhi::create(QRhi::Null, &params));
    QVERIFY(_rhi);
}

void VideoSinkHwBufferTest::cleanupTestCase()
{
    _rhi.reset();
}

void VideoSinkHwBufferTest::factoryAnswersNone_data()
{
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<bool>("withMemory");
    QTest::addColumn<bool>("validCache");
    QTest::newRow("no memory block") << true << false << false;
    QTest::newRow("no memory block, valid cache") << true << false << true;
    QTest::newRow("zero-copy off") << false << true << true;
}

void VideoSinkHwBufferTest::factoryAnswersNone()
{
    QFETCH(bool, gpu);
    QFETCH(bool, withMemory);
    QFETCH(bool, validCache);
    GstSample *sample = withMemory ? sampleOf({coreVideoBlock()})
                                   : sampleOf({});
    HwResolvedPathCache cache{HwVideoBufferPath::IOSurface, validCache};
    HwVideoBufferPath path = HwVideoBufferPath::GL;
    const quint64 unknown = unknownMemoryFallbacks();
    QVERIFY(!route(sample, gpu, path, &cache));
    QCOMPARE(path, HwVideoBufferPath::None);
    QCOMPARE(cache.valid, validCache); // untouched
    QCOMPARE(unknownMemoryFallbacks(), unknown);
    QVERIFY(!route(nullptr, true, path, &cache));
    gst_sample_unref(sample);
}

void VideoSinkHwBufferTest::unknownMemoryReportedOncePerName()
{
    LogCapture log(QString::fromLatin1(kHwFactoryCategory));
    const quint64 unknown = unknownMemoryFallbacks();
    HwResolvedPathCache first;
    HwResolvedPathCache second;
    HwVideoBufferPath path;
    for (HwResolvedPathCache *cache : {&first, &first, &second}) {
        GstSample *sample = sampleOf({gst_allocator_alloc(nullptr, 64, nullptr)});
        QVERIFY(!route(sample, true, path, cache));
        gst_sample_unref(sample);
    }
    QCOMPARE(unknownMemoryFallbacks(), unknown + 3);
    QCOMPARE(log.count(QStringLiteral("no zero-copy path for memory type \"SystemMemory\" — falling back to CPU memcpy")), 1);

    // Memory without an allocator goes by a name of its own.
    GstMemory *orphan = gst_allocator_alloc(nullptr, 64, nullptr);
    GstAllocator *allocator = std::exchange(orphan->allocator, nullptr);
    GstSample *sample = sampleOf({orphan});
    QVERIFY(!route(sample, true, path, nullptr));
    orphan->allocator = allocator;
    gst_sample_unref(sample);
    QCOMPARE(log.count(QStringLiteral("\"<no-allocator>\"")), 1);
}

void VideoSinkHwBufferTest::coreVideoMemoryTakesIOSurfaceRoute()
{
    LogCapture log(QString::fromLatin1(kHwFactoryCategory));
    HwResolvedPathCache cache;
    HwVideoBufferPath path;
    GstSample *sample = sampleOf({coreVideoBlock(), coreVideoBlock()});
    std::unique_ptr<GstHwVideoBuffer> buffer = route(sample, true, path, &cache);
    QVERIFY(buffer);
    QCOMPARE(QLatin1String(buffer->typeName()), QLatin1String("IOSurface"));
    QCOMPARE(buffer->handleType(), QVideoFrame::RhiTextureHandle);
    QCOMPARE(path, HwVideoBufferPath::IOSurface);
    QVERIFY(cache.valid);
    QCOMPARE(cache.path, HwVideoBufferPath::IOSurface);
    QCOMPARE(log.count(QStringLiteral("zero-copy path selected: IOSurface format= I420 64 x 48")), 1);
    // A hardware frame is never readable through the CPU.
    QVideoFrame frame(buffer.release(), hwFormat());
    QVERIFY(!frame.map(QVideoFrame::ReadOnly));

    // Confirmed by the cache: no new line.
    QVERIFY(route(sample, true, path, &cache));
    QCOMPARE(log.count(QStringLiteral("zero-copy path selected:")), 1);
    gst_sample_unref(sample);

    // System memory no longer fits the remembered path.
    sample = sampleOf({gst_allocator_alloc(nullptr, 64, nullptr)});
    QVERIFY(!route(sample, true, path, &cache));
    QVERIFY(!cache.valid);
    gst_sample_unref(sample);

    // Six blocks: only the first four are looked at.
    sample = sampleOf({coreVideoBlock(), coreVideoBlock(), coreVideoBlock(), coreVideoBlock(),
                       gst_allocator_alloc(nullptr, 64, nullptr), gst_allocator_alloc(nullptr, 64, nullptr)});
    QVERIFY(route(sample, true, path, &cache));
    gst_sample_unref(sample);
}

void VideoSinkHwBufferTest::validationFailuresCountPerRoute()
{
    LogCapture log;
    const quint64 validate =
        GstHwPathTelemetry::fallbacks(HwVideoBufferPath::IOSurface, HwFallbackReason::Validate).load();
    HwVideoBufferPath path;
    for (int i = 0; i < 130; ++i) {
        GstSample *sample = sampleOf({coreVideoBlock(), gst_allocator_alloc(nullptr, 64, nullptr)});
        HwResolvedPathCache cache;
        QVERIFY(!route(sample, true, path, &cache));
        QCOMPARE(path, HwVideoBufferPath::None);
        QVERIFY(!cache.valid);
        gst_sample_unref(sample);
    }
    QCOMPARE(GstHwPathTelemetry::fallbacks(HwVideoBufferPath::IOSurface, HwFallbackReason::Validate).load(),
             validate + 130);
    QCOMPARE(HwVideoBufferFactory::validationTotal(2), 130u);
    QCOMPARE(log.count(QStringLiteral("validatePlaneHandles failed — CPU memcpy fallback (total:")), 3);
    for (int total : {1, 65, 129}) {
        QCOMPARE(log.count(QStringLiteral("(total: %1 )").arg(total)), 1);
    }
    QCOMPARE(HwVideoBufferFactory::validationTotal(1), 0u); // the GL route counts on its own
}

void VideoSinkHwBufferTest::preflightCaches()
{
    QVERIFY(GstHwImportPreflight::canImportPlanes(nullptr, QVideoFrameFormat::Format_Invalid, QSize(1, 1), {}));
    QVERIFY(!GstHwImportPreflight::canImportPlanes(_rhi.get(), QVideoFrameFormat::Format_Jpeg, QSize(64, 48), {}));
    QVERIFY(GstHwImportPreflight::canImportPlanes(_rhi.get(), QVideoFrameFormat::Format_NV12, QSize(1920, 1080), {}));
    const int max = _rhi->resourceLimit(QRhi::TextureSizeMax);
    QVERIFY(!GstHwImportPreflight::canImportPlanes(_rhi.get(), QVideoFrameFormat::Format_NV12, QSize(max + 2, 8), {}));

    const int computes = GstHwImportPreflight::computeCount();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(GstHwImportPreflight::preflightOrRecord(_rhi.get(), HwVideoBufferPath::GL,
                                                        QVideoFrameFormat::Format_NV12, QSize(64, 48), {}));
    }
    QCOMPARE(GstHwImportPreflight::computeCount(), computes + 1);
    QVERIFY(GstHwImportPreflight::preflightOrRecord(_rhi.get(), HwVideoBufferPath::GL, QVideoFrameFormat::Format_NV12,
                                                    QSize(64, 48), QRhiTexture::RenderTarget));
    QCOMPARE(GstHwImportPreflight::computeCount(), computes + 2);

    const quint64 refused =
        GstHwPathTelemetry::fallbacks(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported).load();
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!GstHwImportPreflight::preflightOrRecord(_rhi.get(), HwVideoBufferPath::GL,
                                                         QVideoFrameFormat::Format_Jpeg, QSize(64, 48), {}));
    }
    QCOMPARE(GstHwImportPreflight::computeCount(), computes + 3);
    QCOMPARE(GstHwPathTelemetry::fallbacks(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported).load(),
             refused + 2);
}

void VideoSinkHwBufferTest::mapPreconditionsWarnOnce()
{
    LogCapture log;
    const quint64 glFailures = GstHwPathTelemetry::counters(HwVideoBufferPath::GL).failures.load();
    std::unique_ptr<QVideoFrameTextures> none;
    GstGlVideoBuffer empty(nullptr, hwInfo(), hwFormat());
    QVERIFY(!empty.mapTextures(*_rhi, none));
    QVERIFY(!empty.mapTextures(*_rhi, none));
    QCOMPARE(log.count(QStringLiteral("mapTextures: GstSample is null")), 1);

    // The Null QRhi is not OpenGL.
    GstSample *sample = sampleOf({gst_allocator_alloc(nullptr, 64, nullptr)});
    GstGlVideoBuffer gl(sample, hwInfo(), hwFormat());
    QVERIFY(!gl.validatePlaneHandles());
    QVERIFY(!gl.mapTextures(_rhi.get()));
    QVERIFY(!gl.mapTextures(_rhi.get()));
    QCOMPARE(log.count(QStringLiteral("mapTextures: QRhi backend is Null (backend id 2 required)")), 1);

    // From a thread that is not the QRhi's: the GL buffer says so once, the IOSurface one not at all.
    GstIOSurfaceVideoBuffer ioSurface(sample, hwInfo(), hwFormat());
    const quint64 ioFailures = GstHwPathTelemetry::counters(HwVideoBufferPath::IOSurface).failures.load();
    QThread *thread = QThread::create([&] {
        std::unique_ptr<QVideoFrameTextures> old;
        gl.mapTextures(*_rhi, old);
        gl.mapTextures(*_rhi, old);
        ioSurface.mapTextures(*_rhi, old);
    });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(log.count(QStringLiteral("mapTextures: called outside QRhi render thread")), 1);
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::GL).failures.load(), glFailures + 6);
    QCOMPARE(GstHwPathTelemetry::counters(HwVideoBufferPath::IOSurface).failures.load(), ioFailures + 1);
    QCOMPARE(log.lines().size(), 3);

    // On its own thread the IOSurface buffer meets the backend check and, with no CoreVideo
    // here, fails honestly into system memory.
    QVERIFY(!ioSurface.mapTextures(_rhi.get()));
    QCOMPARE(log.count(QStringLiteral("(backend id 4 required)")), 1);
    gst_sample_unref(sample);
}

QTEST_MAIN(VideoSinkHwBufferTest)
#include "VideoSinkHwBufferTest.moc"
