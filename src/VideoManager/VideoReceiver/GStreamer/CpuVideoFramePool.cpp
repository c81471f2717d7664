#include "CpuVideoFramePool.h"

#include "ZVRLoggingCategory.h"
#include "ZVRRhiCapture.h"
#include "ZvrVideoBufferAbi.h"

#include <QtCore/QMutex>

#include <atomic>

ZVR_LOGGING_CATEGORY(CpuPoolLog, "Video.GStreamer.HwBuffers.CpuPool")

namespace {

std::atomic<int> s_liveWraps{0};
std::atomic<quint64> s_allocatedArrays{0};
std::atomic<quint64> s_copyMapFailures{0};
std::atomic<bool> s_planeMismatchWarned{false};
std::atomic<bool> s_rowWidthWarned{false};

struct Bucket
{
    QSize size;
    QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_Invalid;
    QByteArray arrays[CpuVideoFramePool::kArraysPerBucket];
    int count = 0;

    void clear()
    {
        for (int i = 0; i < count; ++i) {
            arrays[i] = QByteArray();
        }
        count = 0;
        format = QVideoFrameFormat::Format_Invalid;
        size = {};
    }
};

struct ArrayPool
{
    QMutex mutex; // guards buckets and evictIndex
    Bucket buckets[CpuVideoFramePool::kBuckets];
    int evictIndex = 0;

    Bucket *find(const QSize &size, QVideoFrameFormat::PixelFormat format)
    {
        for (Bucket &b : buckets) {
            if (b.format != QVideoFrameFormat::Format_Invalid && b.format == format && b.size == size) {
                return &b;
            }
        }
        return nullptr;
    }
};

ArrayPool &arrayPool()
{
    static ArrayPool pool;
    return pool;
}

// The component that a plane holds first: its subsampling and pixel stride describe the plane.
int firstComponentOfPlane(const GstVideoFormatInfo *finfo, int plane)
{
    for (guint c = 0; c < GST_VIDEO_FORMAT_INFO_N_COMPONENTS(finfo); ++c) {
        if (GST_VIDEO_FORMAT_INFO_PLANE(finfo, c) == static_cast<guint>(plane)) {
            return static_cast<int>(c);
        }
    }
    return 0;
}

int planeRows(const GstVideoInfo &info, int plane)
{
    int height = GST_VIDEO_INFO_HEIGHT(&info);
    if (GST_VIDEO_INFO_INTERLACE_MODE(&info) == GST_VIDEO_INTERLACE_MODE_ALTERNATE) {
        height = (height + 1) / 2;
    }
    const int comp = firstComponentOfPlane(info.finfo, plane);
    return GST_VIDEO_FORMAT_INFO_SCALE_HEIGHT(info.finfo, comp, height);
}

int activeRowBytes(const GstVideoInfo &info, int plane)
{
    const int comp = firstComponentOfPlane(info.finfo, plane);
    return GST_VIDEO_FORMAT_INFO_SCALE_WIDTH(info.finfo, comp, GST_VIDEO_INFO_WIDTH(&info))
        * GST_VIDEO_FORMAT_INFO_PSTRIDE(info.finfo, comp);
}

// A frame that reads the GStreamer buffer in place.
class MapThroughGstVideoBuffer : public QAbstractVideoBuffer
{
public:
    MapThroughGstVideoBuffer(GstBuffer *buffer, const GstVideoInfo &info, const QVideoFrameFormat &format)
        : QAbstractVideoBuffer(QVideoFrame::NoHandle)
        , _buffer(gst_buffer_ref(buffer))
        , _info(info)
        , _format(format)
    {
        s_liveWraps.fetch_add(1);
    }

    ~MapThroughGstVideoBuffer() override
    {
        unmap();
        gst_buffer_unref(_buffer);
        s_liveWraps.fetch_sub(1);
    }

    bool mapFrame()
    {
        _mapped = gst_video_frame_map(&_frame, &_info, _buffer, GST_MAP_READ);
        return _mapped;
    }

    int mappedPlanes() const { return _mapped ? static_cast<int>(GST_VIDEO_FRAME_N_PLANES(&_frame)) : 0; }

    QVideoFrame::MapMode mapMode() const override { return _mapMode; }

    MapData map(QVideoFrame::MapMode mode) override
    {
        MapData data;
        if (mode != QVideoFrame::ReadOnly || (!_mapped && !mapFrame())) {
            return data;
        }
        data.nPlanes = qMin(mappedPlanes(), 4);
        for (int i = 0; i < data.nPlanes; ++i) {
            data.data[i] = static_cast<uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&_frame, i));
            data.bytesPerLine[i] = GST_VIDEO_FRAME_PLANE_STRIDE(&_frame, i);
            data.size[i] = data.bytesPerLine[i] * planeRows(_info, i);
        }
        _mapMode = QVideoFrame::ReadOnly;
        return data;
    }

    void unmap() override
    {
        if (_mapped) {
            gst_video_frame_unmap(&_frame);
            _mapped = false;
        }
        _mapMode = QVideoFrame::NotMapped;
    }

private:
    GstBuffer *_buffer;
    GstVideoInfo _info;
    QVideoFrameFormat _format;
    GstVideoFrame _frame{};
    bool _mapped = false;
    QVideoFrame::MapMode _mapMode = QVideoFrame::NotMapped;
};

struct PlaneLayout
{
    int planes = 0;
    int strides[4] = {};
    int rows[4] = {};
    quint64 offsets[4] = {};
    qint64 size = 0;
};

// A frame in an array of its own, returned to the pool when the last frame copy goes.
class PooledCpuVideoBuffer : public QAbstractVideoBuffer
{
public:
    PooledCpuVideoBuffer(const QVideoFrameFormat &format, const PlaneLayout &layout, QByteArray storage)
        : QAbstractVideoBuffer(QVideoFrame::NoHandle)
        , _format(format)
        , _layout(layout)
        , _storage(std::move(storage))
    {
    }

    ~PooledCpuVideoBuffer() override
    {
        if (_storage.isEmpty()) {
            return;
        }
        ArrayPool &pool = arrayPool();
        const QSize size = _format.frameSize();
        const auto pixelFormat = _format.pixelFormat();
        QMutexLocker locker(&pool.mutex);
        if (Bucket *bucket = pool.find(size, pixelFormat)) {
            if (bucket->count < CpuVideoFramePool::kArraysPerBucket) {
                bucket->arrays[bucket->count++] = std::move(_storage);
            }
            return;
        }
        Bucket *target = nullptr;
        for (Bucket &b : pool.buckets) {
            if (b.format == QVideoFrameFormat::Format_Invalid) {
                target = &b;
                break;
            }
        }
        if (!target) {
            target = &pool.buckets[pool.evictIndex];
            pool.evictIndex = (pool.evictIndex + 1) % CpuVideoFramePool::kBuckets;
            target->clear();
        }
        target->size = size;
        target->format = pixelFormat;
        target->arrays[0] = std::move(_storage);
        target->count = 1;
    }

    QVideoFrame::MapMode mapMode() const override { return _mapMode; }

    MapData map(QVideoFrame::MapMode mode) override
    {
        MapData data;
        if (mode == QVideoFrame::NotMapped) {
            return data;
        }
        uchar *base = reinterpret_cast<uchar *>(_storage.data()); // detaches a shared array
        data.nPlanes = _layout.planes;
        for (int i = 0; i < _layout.planes; ++i) {
            data.data[i] = base + _layout.offsets[i];
            data.bytesPerLine[i] = _layout.strides[i];
            data.size[i] = _layout.strides[i] * _layout.rows[i];
        }
        _mapMode = mode;
        return data;
    }

    void unmap() override { _mapMode = QVideoFrame::NotMapped; }

private:
    QVideoFrameFormat _format;
    PlaneLayout _layout;
    QByteArray _storage;
    QVideoFrame::MapMode _mapMode = QVideoFrame::NotMapped;
};

QByteArray takeArray(const QVideoFrameFormat &format, qint64 size)
{
    ArrayPool &pool = arrayPool();
    {
        QMutexLocker locker(&pool.mutex);
        if (Bucket *bucket = pool.find(format.frameSize(), format.pixelFormat())) {
            while (bucket->count > 0) {
                QByteArray array = std::move(bucket->arrays[--bucket->count]);
                bucket->arrays[bucket->count] = QByteArray();
                if (array.size() == size) {
                    return array;
                }
            }
        }
    }
    s_allocatedArrays.fetch_add(1);
    return QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
}

} // namespace

int CpuVideoFramePool::wrapLimitFor(int framesInFlight)
{
    return framesInFlight < 1 ? 6 : qBound(6, 2 * framesInFlight, 16);
}

int CpuVideoFramePool::wrapLimit()
{
    static const int limit = wrapLimitFor(ZVRRhiCapture::s_framesInFlight.load(std::memory_order_acquire));
    return limit;
}

int CpuVideoFramePool::liveWrapCount()
{
    return s_liveWraps.load();
}

quint64 CpuVideoFramePool::allocatedArrayCount()
{
    return s_allocatedArrays.load();
}

QList<QPair<QSize, QVideoFrameFormat::PixelFormat>> CpuVideoFramePool::bucketKeys()
{
    ArrayPool &pool = arrayPool();
    QMutexLocker locker(&pool.mutex);
    QList<QPair<QSize, QVideoFrameFormat::PixelFormat>> keys;
    for (const Bucket &b : pool.buckets) {
        keys.append({b.size, b.format});
    }
    return keys;
}

int CpuVideoFramePool::bucketDepth(const QSize &size, QVideoFrameFormat::PixelFormat format)
{
    ArrayPool &pool = arrayPool();
    QMutexLocker locker(&pool.mutex);
    const Bucket *bucket = pool.find(size, format);
    return bucket ? bucket->count : 0;
}

std::unique_ptr<QAbstractVideoBuffer> CpuVideoFramePool::wrapZeroCopy(GstBuffer *buffer, const GstVideoInfo &info,
                                                                      const QVideoFrameFormat &format)
{
    if (!buffer || !format.isValid()) {
        return {};
    }
    if (s_liveWraps.load() >= wrapLimit()) {
        return {};
    }
    auto wrapped = std::make_unique<MapThroughGstVideoBuffer>(buffer, info, format);
    if (!wrapped->mapFrame() || wrapped->mappedPlanes() < 1) {
        return {};
    }
    return wrapped;
}

QVideoFrame CpuVideoFramePool::copyFromBuffer(GstBuffer *buffer, const GstVideoInfo &info,
                                              const QVideoFrameFormat &format)
{
    if (!buffer || !format.isValid()) {
        return {};
    }
    GstVideoInfo sourceInfo = info;
    GstVideoFrame source;
    if (!gst_video_frame_map(&source, &sourceInfo, buffer, GST_MAP_READ)) {
        const quint64 failures = s_copyMapFailures.fetch_add(1) + 1;
        if (failures % 64 == 1) {
            qCWarning(CpuPoolLog) << "copyFromBuffer: gst_video_frame_map failed (count=" << failures << ")";
        }
        return {};
    }
    PlaneLayout layout;
    layout.planes = static_cast<int>(GST_VIDEO_INFO_N_PLANES(&info));
    layout.size = static_cast<qint64>(GST_VIDEO_INFO_SIZE(&info));
    if (layout.planes < 1 || layout.planes > 4 || layout.size <= 0) {
        gst_video_frame_unmap(&source);
        return {};
    }
    for (int i = 0; i < layout.planes; ++i) {
        layout.strides[i] = GST_VIDEO_INFO_PLANE_STRIDE(&info, i);
        layout.offsets[i] = GST_VIDEO_INFO_PLANE_OFFSET(&info, i);
        layout.rows[i] = planeRows(info, i);
    }

    QVideoFrame frame(new PooledCpuVideoBuffer(format, layout, takeArray(format, layout.size)), format);
    if (!frame.isValid() || !frame.map(QVideoFrame::WriteOnly)) {
        gst_video_frame_unmap(&source);
        return {};
    }
    const int sourcePlanes = static_cast<int>(GST_VIDEO_FRAME_N_PLANES(&source));
    auto drop = [&] {
        frame.unmap();
        gst_video_frame_unmap(&source);
        return QVideoFrame();
    };
    if (sourcePlanes != frame.planeCount()) {
        if (!s_planeMismatchWarned.exchange(true)) {
            qCWarning(CpuPoolLog) << "copyFromBuffer: plane-count mismatch src" << sourcePlanes << "dst"
                                  << frame.planeCount() << "— dropping frame";
        }
        return drop();
    }
    for (int i = 0; i < sourcePlanes; ++i) {
        const int dstStride = frame.bytesPerLine(i);
        const int rowBytes = activeRowBytes(info, i);
        if (dstStride < rowBytes) {
            if (!s_rowWidthWarned.exchange(true)) {
                qCWarning(CpuPoolLog) << "copyFromBuffer: plane" << i << "activeRowBytes" << rowBytes
                                      << "> dstStride" << dstStride << "— dropping frame";
            }
            return drop();
        }
        uchar *dst = frame.bits(i);
        if (!dst) {
            continue;
        }
        const auto *src = static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&source, i));
        const int srcStride = GST_VIDEO_FRAME_PLANE_STRIDE(&source, i);
        const int rows = layout.rows[i];
        if (srcStride == dstStride && dstStride == rowBytes) {
            memcpy(dst, src, static_cast<size_t>(rows) * static_cast<size_t>(dstStride));
        } else {
            for (int row = 0; row < rows; ++row) {
                memcpy(dst + static_cast<qsizetype>(row) * dstStride, src + static_cast<qsizetype>(row) * srcStride,
                       static_cast<size_t>(rowBytes));
            }
        }
    }
    frame.unmap();
    gst_video_frame_unmap(&source);
    return frame;
}
