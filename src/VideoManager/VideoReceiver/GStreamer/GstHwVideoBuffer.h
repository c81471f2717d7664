#pragma once

#include "HwVideoBufferPath.h"
#include "ZvrVideoBufferAbi.h"

#include <QtCore/QSize>
#include <QtMultimedia/QVideoFrameFormat>

#include <gst/video/video.h>

#include <atomic>

class QLoggingCategory;

namespace GstHw {

// Once-per-process messages of one buffer class; each flag is exchanged before the category
// is asked, so an event while the message was disabled stays silent for good.
struct MapDiagnostics
{
    std::atomic<bool> firstSuccessLogged{false};
    std::atomic<bool> nullSampleWarned{false};
    std::atomic<bool> wrongThreadWarned{false};
    std::atomic<bool> backendMismatchWarned{false};
    std::atomic<bool> noBufferWarned{false};
};

// The textures one frame of a pixel format needs (Qt 6.4 keeps its own table private).
struct TextureDescription
{
    int planeCount = 0;
    int textureFormat[4] = {}; // QRhiTexture::Format
    QSize sizeScale[4];
};
// False for a format with no texture layout.
bool textureDescription(QVideoFrameFormat::PixelFormat format, TextureDescription &description);

} // namespace GstHw

// Base of the zero-copy buffers: keeps the decoded sample alive and knows its layout.
// Never readable through CPU mapping.
class GstHwVideoBuffer : public QAbstractVideoBuffer
{
public:
    GstHwVideoBuffer(QVideoFrame::HandleType type, GstSample *sample, const GstVideoInfo &info,
                     QVideoFrameFormat format);
    ~GstHwVideoBuffer() override;

    QVideoFrame::MapMode mapMode() const override { return QVideoFrame::NotMapped; }
    MapData map(QVideoFrame::MapMode) override { return {}; }
    void unmap() override {}
    // Qt 6.4's entry: it offers no previous texture set to take over.
    std::unique_ptr<QVideoFrameTextures> mapTextures(QRhi *rhi) override;

    QVideoFrameFormat format() const { return m_format; }
    virtual std::unique_ptr<QVideoFrameTextures> mapTextures(QRhi &rhi,
                                                             std::unique_ptr<QVideoFrameTextures> &oldTextures);
    virtual bool validatePlaneHandles() const { return true; }
    virtual const char *typeName() const { return "Unknown"; }

    bool checkMapPreconditions(const QRhi &rhi, int requiredBackend, const QLoggingCategory &category,
                               GstHw::MapDiagnostics &diagnostics, GstBuffer *&buffer) const;
    static void logFirstSuccess(std::atomic<bool> &flag, const QLoggingCategory &category, const char *name,
                                QSize size, QVideoFrameFormat::PixelFormat format, int planes);

    GstSample *sample() const { return m_sample; }
    // Moves the sample reference out (to the texture set that now keeps the frame alive).
    GstSample *takeSample() { return std::exchange(m_sample, nullptr); }

protected:
    // True when the sample has memory and each of its first four blocks fits.
    bool firstBlocksFit(bool (*fits)(GstMemory *)) const;

    GstSample *m_sample = nullptr;
    GstVideoInfo m_videoInfo;
    QVideoFrameFormat m_format;
};
