#pragma once

#include "GstHwVideoBuffer.h"

// A decoded CoreVideo frame shown as per-plane Metal textures of its IOSurface. Needs the
// platform layer (CoreVideoPlatform); where that is unavailable every mapping fails and counts.
class GstIOSurfaceVideoBuffer : public GstHwVideoBuffer
{
public:
    GstIOSurfaceVideoBuffer(GstSample *sample, const GstVideoInfo &info, const QVideoFrameFormat &format);

    using GstHwVideoBuffer::mapTextures;
    std::unique_ptr<QVideoFrameTextures> mapTextures(QRhi &rhi,
                                                     std::unique_ptr<QVideoFrameTextures> &oldTextures) override;
    bool validatePlaneHandles() const override;
    const char *typeName() const override { return "IOSurface"; }

    static void resetTextureCache();
    // Registers resetTextureCache with the bridge registry; the plugin's init calls it once.
    static void registerAtStartUp();
    // Metal pixel format of a plane, 0 when unsupported.
    static int metalPixelFormat(QVideoFrameFormat::PixelFormat format, int plane);
};
