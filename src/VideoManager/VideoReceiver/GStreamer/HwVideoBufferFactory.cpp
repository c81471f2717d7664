#include "HwVideoBufferFactory.h"

#include "GstGlVideoBuffer.h"
#include "GstHwPathTelemetry.h"
#include "GstIOSurfaceVideoBuffer.h"
#include "ZVRLoggingCategory.h"
#include "ZVRRhiCapture.h"

#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtGui/private/qrhi_p.h>

#include <gst/gl/gl.h>

ZVR_LOGGING_CATEGORY(HwFactoryLog, "Video.GStreamer.HwBuffers.Factory")

namespace {

constexpr char kCoreVideoMemoryType[] = "AppleCoreVideoMemory";

enum Route { CachedRoute = 0, GlRoute = 1, IOSurfaceRoute = 2 };

struct FactoryState
{
    QMutex reportedMutex; // guards reported
    QSet<QString> reported;
    std::atomic<bool> glBackendWarned{false};
    std::atomic<quint64> validationTotals[3] = {};
};

FactoryState &factory()
{
    static FactoryState state;
    return state;
}

bool isCoreVideoMemory(GstMemory *memory)
{
    return memory->allocator && g_strcmp0(memory->allocator->mem_type, kCoreVideoMemoryType) == 0;
}

// A captured QRhi that is not OpenGL cannot sample GL textures.
bool rhiRefusesGl()
{
    QRhi *rhi = ZVRRhiCapture::s_rhi.load(std::memory_order_acquire);
    return rhi && rhi->backend() != QRhi::OpenGLES2;
}

bool fitsPath(GstMemory *memory, HwVideoBufferPath path)
{
    switch (path) {
    case HwVideoBufferPath::IOSurface:
        return isCoreVideoMemory(memory);
    case HwVideoBufferPath::GL:
        return gst_is_gl_memory(memory) && !rhiRefusesGl() && GstGlVideoBuffer::sharesRendererContext(memory);
    default:
        return false;
    }
}

std::unique_ptr<GstHwVideoBuffer> build(HwVideoBufferPath path, GstSample *sample, const GstVideoInfo &info,
                                        const QVideoFrameFormat &format)
{
    switch (path) {
    case HwVideoBufferPath::GL:
        return std::make_unique<GstGlVideoBuffer>(sample, info, format);
    case HwVideoBufferPath::IOSurface:
        return std::make_unique<GstIOSurfaceVideoBuffer>(sample, info, format);
    default:
        return {};
    }
}

std::unique_ptr<GstHwVideoBuffer> finish(std::unique_ptr<GstHwVideoBuffer> buffer, HwVideoBufferPath p, Route route,
                                         const GstVideoInfo &info, HwVideoBufferPath &path, HwResolvedPathCache *cache)
{
    if (!buffer->validatePlaneHandles()) {
        GstHwPathTelemetry::recordFallback(p, HwFallbackReason::Validate);
        const quint64 before = factory().validationTotals[route].fetch_add(1);
        if (before % 64 == 0) {
            qCWarning(HwFactoryLog) << "validatePlaneHandles failed — CPU memcpy fallback (total:" << before + 1 << ")";
        }
        if (cache) {
            cache->valid = false;
        }
        path = HwVideoBufferPath::None;
        return {};
    }
    if (cache) {
        if (!cache->valid) {
            qCDebug(HwFactoryLog).noquote() << "zero-copy path selected:" << HwBuffers::pathName(p) << "format="
                                            << gst_video_format_to_string(GST_VIDEO_INFO_FORMAT(&info))
                                            << GST_VIDEO_INFO_WIDTH(&info) << "x" << GST_VIDEO_INFO_HEIGHT(&info);
        }
        cache->path = p;
        cache->valid = true;
    }
    return buffer;
}

} // namespace

quint64 HwVideoBufferFactory::validationTotal(int route)
{
    return route >= 0 && route < 3 ? factory().validationTotals[route].load() : 0;
}

std::unique_ptr<GstHwVideoBuffer> makeHwVideoBuffer(GstSample *sample, const GstVideoInfo &info,
                                                    QVideoFrameFormat format, const HwVideoBufferContext &context,
                                                    HwVideoBufferPath &path, HwResolvedPathCache *cache)
{
    path = HwVideoBufferPath::None;
    GstBuffer *buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
    if (!sample || !context.gpuZeroCopy || !buffer || gst_buffer_n_memory(buffer) == 0) {
        return {};
    }
    GstMemory *memory = gst_buffer_peek_memory(buffer, 0);
    if (!memory) {
        return {};
    }

    if (cache && cache->valid && cache->path != HwVideoBufferPath::None) {
        if (fitsPath(memory, cache->path)) {
            path = cache->path;
            if (auto built = build(path, sample, info, format)) {
                return finish(std::move(built), path, CachedRoute, info, path, cache);
            }
            path = HwVideoBufferPath::None;
        }
        cache->valid = false;
    }

    if (gst_is_gl_memory(memory)) {
        if (rhiRefusesGl()) {
            if (!factory().glBackendWarned.exchange(true)) {
                qCWarning(HwFactoryLog) << "GLMemory frame but QRhi backend is not OpenGL — routing to CPU pool";
            }
            GstHwPathTelemetry::recordFallback(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported);
            return {};
        }
        // Texture names only mean something in the context that made them and those sharing
        // with it; anything else would draw black or garbage in Qt's context.
        if (!GstGlVideoBuffer::sharesRendererContext(memory)) {
            GstHwPathTelemetry::recordFallback(HwVideoBufferPath::GL, HwFallbackReason::ImportUnsupported);
            return {};
        }
        path = HwVideoBufferPath::GL;
        return finish(build(path, sample, info, format), path, GlRoute, info, path, cache);
    }
    if (isCoreVideoMemory(memory)) {
        path = HwVideoBufferPath::IOSurface;
        return finish(build(path, sample, info, format), path, IOSurfaceRoute, info, path, cache);
    }

    const QString type = memory->allocator ? QString::fromUtf8(memory->allocator->mem_type)
                                           : QStringLiteral("<no-allocator>");
    {
        FactoryState &state = factory();
        QMutexLocker locker(&state.reportedMutex);
        if (!state.reported.contains(type)) {
            state.reported.insert(type);
            qCDebug(HwFactoryLog) << "no zero-copy path for memory type" << type << "— falling back to CPU memcpy";
        }
    }
    GstHwPathTelemetry::recordFallback(HwVideoBufferPath::None, HwFallbackReason::UnknownMem);
    return {};
}
