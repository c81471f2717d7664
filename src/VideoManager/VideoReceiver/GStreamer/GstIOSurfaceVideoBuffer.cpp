#include "GstIOSurfaceVideoBuffer.h"

#include "CoreVideoPlatform.h"
#include "GstContextBridgeRegistry.h"
#include "GstHwPathTelemetry.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtGui/private/qrhi_p.h>

ZVR_LOGGING_CATEGORY(GstIOSurfaceLog, "Video.GStreamer.HwBuffers.GstIOSurface")

namespace {

constexpr int kMetalBackend = 4; // QRhi::Metal

GstHw::MapDiagnostics s_ioDiagnostics;
std::atomic<GType> s_coreVideoMetaType{0};
std::atomic<bool> s_metaMissingWarned{false};
std::atomic<bool> s_cacheCreateWarned{false};

QMutex s_textureCacheMutex; // guards s_textureCache and s_textureCacheDevice
CoreVideoPlatform::TextureCache s_textureCache = nullptr;
CoreVideoPlatform::MetalObject s_textureCacheDevice = nullptr;

bool firstTime(std::atomic<bool> &flag)
{
    return !flag.exchange(true) && GstIOSurfaceLog().isWarningEnabled();
}

} // namespace

GstIOSurfaceVideoBuffer::GstIOSurfaceVideoBuffer(GstSample *sample, const GstVideoInfo &info,
                                                 const QVideoFrameFormat &format)
    : GstHwVideoBuffer(QVideoFrame::RhiTextureHandle, sample, info, format)
{
}

void GstIOSurfaceVideoBuffer::registerAtStartUp()
{
    GstContextBridgeRegistry::registerCacheReset(&GstIOSurfaceVideoBuffer::resetTextureCache);
}

void GstIOSurfaceVideoBuffer::resetTextureCache()
{
    QMutexLocker locker(&s_textureCacheMutex);
    if (s_textureCache) {
        CoreVideoPlatform::release(s_textureCache);
    }
    s_textureCache = nullptr;
    s_textureCacheDevice = nullptr;
}

int GstIOSurfaceVideoBuffer::metalPixelFormat(QVideoFrameFormat::PixelFormat format, int plane)
{
    switch (format) {
    case QVideoFrameFormat::Format_ARGB8888: return 70;
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRX8888: return 80;
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12: return 10;
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21: return plane == 0 ? 10 : 30;
    case QVideoFrameFormat::Format_P010: return plane == 0 ? 20 : 60;
    default: return 0;
    }
}

bool GstIOSurfaceVideoBuffer::validatePlaneHandles() const
{
    return firstBlocksFit([](GstMemory *memory) {
        return memory->allocator && g_strcmp0(memory->allocator->mem_type, "AppleCoreVideoMemory") == 0;
    });
}

std::unique_ptr<QVideoFrameTextures> GstIOSurfaceVideoBuffer::mapTextures(QRhi &rhi,
                                                                          std::unique_ptr<QVideoFrameTextures> &)
{
    constexpr auto path = HwVideoBufferPath::IOSurface;
    if (QThread::currentThread() != rhi.thread()) {
        return GstHwPathTelemetry::fail(path);
    }
    GstBuffer *buffer = nullptr;
    if (!checkMapPreconditions(rhi, kMetalBackend, GstIOSurfaceLog(), s_ioDiagnostics, buffer)) {
        return GstHwPathTelemetry::fail(path);
    }
    GType metaType = s_coreVideoMetaType.load(std::memory_order_acquire);
    if (!metaType) {
        metaType = g_type_from_name("GstCoreVideoMetaAPI");
        s_coreVideoMetaType.store(metaType, std::memory_order_release);
    }
    if (!metaType || !gst_buffer_get_meta(buffer, metaType)) {
        if (firstTime(s_metaMissingWarned)) {
            qCWarning(GstIOSurfaceLog) << "mapTextures: GstCoreVideoMeta not found on buffer";
        }
        return GstHwPathTelemetry::fail(path);
    }
    // The texture cache is made for a Metal device, which only the platform layer can give.
    QMutexLocker locker(&s_textureCacheMutex);
    if (!s_textureCache) {
        const int status = CoreVideoPlatform::createTextureCache(nullptr, &s_textureCache);
        if (status != 0 || !s_textureCache) {
            if (firstTime(s_cacheCreateWarned)) {
                qCWarning(GstIOSurfaceLog) << "CVMetalTextureCacheCreate failed (CVReturn=" << status << ")";
            }
            return GstHwPathTelemetry::fail(path);
        }
    }
    return GstHwPathTelemetry::fail(path);
}
