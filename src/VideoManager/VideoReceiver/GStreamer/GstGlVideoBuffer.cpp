#include "GstGlVideoBuffer.h"

#include "CpuVideoFramePool.h"
#include "GstHwImportPreflight.h"
#include "GstHwPathTelemetry.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>
#include <QtGui/private/qrhi_p.h>

#include <list>

ZVR_LOGGING_CATEGORY(GstGlBufLog, "Video.GStreamer.HwBuffers.GstGlBuf")

namespace {

GstHw::MapDiagnostics s_glDiagnostics;

QMutex s_rendererContextMutex; // guards s_rendererContext
GstGLContext *s_rendererContext = nullptr;

// The set this buffer makes; the only one it takes over.
class GlFrameTextures : public GstGlFrameTextures
{
public:
    HwVideoBufferPath path() const override { return HwVideoBufferPath::GL; }
};

struct GlTexKey
{
    quint32 ids[4] = {};
    int planes = 0;
    bool operator==(const GlTexKey &other) const
    {
        return planes == other.planes && std::equal(std::begin(ids), std::end(ids), std::begin(other.ids));
    }
};

// The last 8 distinct texture-name sets, most recent first; render thread only. It holds no
// GPU resource, it only tells a decoder recycling its textures.
std::list<GlTexKey> &textureKeys()
{
    static std::list<GlTexKey> keys;
    return keys;
}

} // namespace

GstGlVideoBuffer::GstGlVideoBuffer(GstSample *sample, const GstVideoInfo &info, const QVideoFrameFormat &format)
    : GstHwVideoBuffer(QVideoFrame::RhiTextureHandle, sample, info, format)
{
}

void GstGlVideoBuffer::setRendererContext(GstGLContext *context)
{
    QMutexLocker locker(&s_rendererContextMutex);
    if (context) {
        gst_object_ref(context);
    }
    if (s_rendererContext) {
        gst_object_unref(s_rendererContext);
    }
    s_rendererContext = context;
}

bool GstGlVideoBuffer::sharesRendererContext(GstMemory *memory)
{
    if (!memory || !gst_is_gl_base_memory(memory)) {
        return false;
    }
    GstGLContext *context = reinterpret_cast<GstGLBaseMemory *>(memory)->context;
    QMutexLocker locker(&s_rendererContextMutex);
    return context && s_rendererContext
        && (context == s_rendererContext || gst_gl_context_can_share(context, s_rendererContext));
}

QVideoFrame::MapMode GstGlVideoBuffer::mapMode() const
{
    return m_download.isMapped() ? QVideoFrame::ReadOnly : QVideoFrame::NotMapped;
}

QAbstractVideoBuffer::MapData GstGlVideoBuffer::map(QVideoFrame::MapMode mode)
{
    MapData data;
    GstBuffer *buffer = m_sample ? gst_sample_get_buffer(m_sample) : nullptr;
    if (mode != QVideoFrame::ReadOnly || !buffer) {
        return data;
    }
    if (!m_download.isValid()) {
        // Mapping GL memory for reading downloads it.
        auto wrapped = CpuVideoFramePool::wrapZeroCopy(buffer, m_videoInfo, m_format);
        m_download = wrapped ? QVideoFrame(wrapped.release(), m_format)
                             : CpuVideoFramePool::copyFromBuffer(buffer, m_videoInfo, m_format);
    }
    if (!m_download.isMapped() && !m_download.map(QVideoFrame::ReadOnly)) {
        return data;
    }
    data.nPlanes = qMin(m_download.planeCount(), 4);
    for (int i = 0; i < data.nPlanes; ++i) {
        data.data[i] = m_download.bits(i);
        data.bytesPerLine[i] = m_download.bytesPerLine(i);
        data.size[i] = m_download.mappedBytes(i);
    }
    return data;
}

void GstGlVideoBuffer::unmap()
{
    if (m_download.isMapped()) {
        m_download.unmap();
    }
}

bool GstGlVideoBuffer::validatePlaneHandles() const
{
    return firstBlocksFit([](GstMemory *memory) { return bool(gst_is_gl_memory(memory)); });
}

std::unique_ptr<QVideoFrameTextures> GstGlVideoBuffer::mapTextures(QRhi &rhi,
                                                                   std::unique_ptr<QVideoFrameTextures> &oldTextures)
{
    GstHwPathTelemetry::ScopedMapTimer timer(HwVideoBufferPath::GL);
    GstBuffer *buffer = nullptr;
    if (!checkMapPreconditions(rhi, QRhi::OpenGLES2, GstGlBufLog(), s_glDiagnostics, buffer)) {
        return GstHwPathTelemetry::fail(HwVideoBufferPath::GL);
    }
    rhi.makeThreadLocalNativeContextCurrent();
    GstMemory *first = gst_buffer_n_memory(buffer) > 0 ? gst_buffer_peek_memory(buffer, 0) : nullptr;
    if (!first || !gst_is_gl_memory(first)) {
        return GstHwPathTelemetry::fail(HwVideoBufferPath::GL);
    }
    auto mapFailed = [] {
        GstHwPathTelemetry::recordFallback(HwVideoBufferPath::GL, HwFallbackReason::MapFailed);
        return GstHwPathTelemetry::fail(HwVideoBufferPath::GL);
    };
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &m_videoInfo, buffer, static_cast<GstMapFlags>(GST_MAP_READ | GST_MAP_GL))) {
        qCWarning(GstGlBufLog) << "gst_video_frame_map(GST_MAP_READ | GST_MAP_GL) failed";
        return mapFailed();
    }
    GstGLContext *memoryContext = reinterpret_cast<GstGLBaseMemory *>(first)->context;
    if (memoryContext) {
        GstGLSyncMeta *sync = gst_buffer_get_gl_sync_meta(buffer);
        GstBuffer *holder = nullptr;
        if (!sync) {
            holder = gst_buffer_new();
            if (!holder) {
                qCWarning(GstGlBufLog) << "gst_buffer_new() failed while creating GL sync meta holder";
                gst_video_frame_unmap(&frame);
                return mapFailed();
            }
            sync = gst_buffer_add_gl_sync_meta(memoryContext, holder);
        }
        if (sync) {
            gst_gl_sync_meta_set_sync_point(sync, memoryContext);
            gst_gl_sync_meta_wait(sync, memoryContext);
            GstHwPathTelemetry::recordGlGpuWait();
        }
        if (holder) {
            gst_buffer_unref(holder);
        }
    }
    const int n = static_cast<int>(GST_VIDEO_FRAME_N_PLANES(&frame));
    GlTexKey key;
    for (int i = 0; i < qMin(n, 4); ++i) {
        const auto *name = static_cast<const guint *>(frame.data[i]);
        key.ids[i] = name ? *name : 0;
    }
    key.planes = qBound(1, n, 4);
    gst_video_frame_unmap(&frame);

    const QSize frameSize = m_format.frameSize();
    const auto pixelFormat = m_format.pixelFormat();
    auto *old = dynamic_cast<GlFrameTextures *>(oldTextures.get());
    if (old && old->m_rhi == &rhi && old->m_frameSize == frameSize && old->m_pixelFormat == pixelFormat
        && old->m_planeCount == key.planes) {
        bool same = true;
        for (int i = 0; i < qMax(1, qMin(n, 4)); ++i) {
            same = same && old->m_textureIds[i] != 0 && old->m_textureIds[i] == key.ids[i] && old->m_textures[i];
        }
        if (same) {
            GstHwPathTelemetry::recordTextureReuse(HwVideoBufferPath::GL);
            old->holdSample(gst_sample_ref(sample()));
            return std::move(oldTextures);
        }
    }

    auto &keys = textureKeys();
    auto seen = std::find(keys.begin(), keys.end(), key);
    const bool present = seen != keys.end();
    if (present) {
        keys.splice(keys.begin(), keys, seen);
    }
    if (!GstHwImportPreflight::preflightOrRecord(&rhi, HwVideoBufferPath::GL, pixelFormat, frameSize, {})) {
        return GstHwPathTelemetry::fail(HwVideoBufferPath::GL);
    }

    auto set = std::make_unique<GlFrameTextures>();
    set->m_rhi = &rhi;
    set->m_frameSize = frameSize;
    set->m_pixelFormat = pixelFormat;
    set->m_planeCount = key.planes;
    std::copy(std::begin(key.ids), std::end(key.ids), std::begin(set->m_textureIds));
    GstHw::TextureDescription description;
    if (GstHw::textureDescription(pixelFormat, description)) {
        for (int i = 0; i < qMin(set->m_planeCount, description.planeCount); ++i) {
            if (!key.ids[i]) {
                continue;
            }
            const QSize scale = description.sizeScale[i];
            const QSize size(frameSize.width() / scale.width(), frameSize.height() / scale.height());
            std::unique_ptr<QRhiTexture> texture(
                rhi.newTexture(static_cast<QRhiTexture::Format>(description.textureFormat[i]), size, 1, {}));
            if (texture && texture->createFrom({key.ids[i], 0})) {
                set->m_textures[i] = std::move(texture);
            }
        }
    }
    for (int i = 0; i < qMax(1, qMin(n, set->m_planeCount)); ++i) {
        if (!set->m_textures[i]) {
            qCWarning(GstGlBufLog) << "createFrom failed for plane" << i << "format=" << pixelFormat;
            return mapFailed();
        }
    }
    if (present) {
        GstHwPathTelemetry::recordTextureReuse(HwVideoBufferPath::GL);
    } else {
        if (static_cast<int>(keys.size()) >= kTextureKeyCacheCapacity) {
            keys.pop_back();
        }
        keys.push_front(key);
    }
    // The buffer keeps its sample too: Qt's renderer maps a frame again when it rebuilds the
    // video node (a window grab, a resize), and a second map must find the textures.
    set->holdSample(gst_sample_ref(sample()));
    return set;
}
