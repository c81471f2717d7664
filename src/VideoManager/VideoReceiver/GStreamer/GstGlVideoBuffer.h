#pragma once

#include "GstHwFrameTexturesBase.h"
#include "GstHwVideoBuffer.h"

#include <QtMultimedia/QVideoFrame>

#include <gst/gl/gl.h>

class QRhi;

// The textures of one frame in GStreamer GL memory, wrapped by name.
class GstGlFrameTextures : public GstHwFrameTexturesBase
{
public:
    QRhi *m_rhi = nullptr;
    QSize m_frameSize;
    QVideoFrameFormat::PixelFormat m_pixelFormat = QVideoFrameFormat::Format_Invalid;
    quint32 m_textureIds[4] = {};
};

// A frame in GStreamer GL memory shown from the decoder's own textures on Qt Quick's OpenGL
// render thread, without a copy. Only memory whose GL context shares with the renderer's is
// routed here (sharesRendererContext).
class GstGlVideoBuffer : public GstHwVideoBuffer
{
public:
    static constexpr int kTextureKeyCacheCapacity = 8;

    GstGlVideoBuffer(GstSample *sample, const GstVideoInfo &info, const QVideoFrameFormat &format);

    using GstHwVideoBuffer::mapTextures;
    std::unique_ptr<QVideoFrameTextures> mapTextures(QRhi &rhi,
                                                     std::unique_ptr<QVideoFrameTextures> &oldTextures) override;
    bool validatePlaneHandles() const override;
    const char *typeName() const override { return "GstGL"; }

    // Read only when the textures could not be used: Qt's renderer then uploads the frame
    // itself, and a frame downloaded into system memory beats an empty texture.
    QVideoFrame::MapMode mapMode() const override;
    MapData map(QVideoFrame::MapMode mode) override;
    void unmap() override;

    // The GStreamer wrapper of the renderer's GL context; null (the default) keeps every
    // GL-memory frame off the GL path.
    static void setRendererContext(GstGLContext *context);
    static bool sharesRendererContext(GstMemory *memory);

private:
    QVideoFrame m_download;
};
