#include "GstHwVideoBuffer.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QThread>
#include <QtGui/private/qrhi_p.h>

bool GstHw::textureDescription(QVideoFrameFormat::PixelFormat format, TextureDescription &d)
{
    const QSize full(1, 1);
    const QSize half(2, 2);
    auto set = [&d](std::initializer_list<std::pair<QRhiTexture::Format, QSize>> planes) {
        d.planeCount = 0;
        for (const auto &[textureFormat, scale] : planes) {
            d.textureFormat[d.planeCount] = textureFormat;
            d.sizeScale[d.planeCount] = scale;
            ++d.planeCount;
        }
        return true;
    };
    switch (format) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
        return set({{QRhiTexture::R8, full}, {QRhiTexture::RG8, half}});
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
        return set({{QRhiTexture::R8, full}, {QRhiTexture::R8, half}, {QRhiTexture::R8, half}});
    case QVideoFrameFormat::Format_YUV422P:
        return set({{QRhiTexture::R8, full}, {QRhiTexture::R8, QSize(2, 1)}, {QRhiTexture::R8, QSize(2, 1)}});
    case QVideoFrameFormat::Format_YUV420P10:
        return set({{QRhiTexture::R16, full}, {QRhiTexture::R16, half}, {QRhiTexture::R16, half}});
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
        return set({{QRhiTexture::R16, full}, {QRhiTexture::RG16, half}});
    case QVideoFrameFormat::Format_YUYV:
    case QVideoFrameFormat::Format_UYVY:
        // Two pixels per RGBA texel.
        return set({{QRhiTexture::RGBA8, QSize(2, 1)}});
    case QVideoFrameFormat::Format_Y8:
        return set({{QRhiTexture::R8, full}});
    case QVideoFrameFormat::Format_Y16:
        return set({{QRhiTexture::R16, full}});
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRX8888:
        return set({{QRhiTexture::BGRA8, full}});
    case QVideoFrameFormat::Format_AYUV:
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_XRGB8888:
        return set({{QRhiTexture::RGBA8, full}});
    default:
        return false;
    }
}

GstHwVideoBuffer::GstHwVideoBuffer(QVideoFrame::HandleType type, GstSample *sample, const GstVideoInfo &info,
                                   QVideoFrameFormat format)
    : QAbstractVideoBuffer(type)
    , m_sample(sample ? gst_sample_ref(sample) : nullptr)
    , m_videoInfo(info)
    , m_format(std::move(format))
{
}

GstHwVideoBuffer::~GstHwVideoBuffer()
{
    if (m_sample) {
        gst_sample_unref(m_sample);
    }
}

bool GstHwVideoBuffer::firstBlocksFit(bool (*fits)(GstMemory *)) const
{
    GstBuffer *buffer = m_sample ? gst_sample_get_buffer(m_sample) : nullptr;
    const guint blocks = buffer ? gst_buffer_n_memory(buffer) : 0;
    if (blocks == 0) {
        return false;
    }
    for (guint i = 0; i < qMin(blocks, 4u); ++i) {
        GstMemory *memory = gst_buffer_peek_memory(buffer, i);
        if (!memory || !fits(memory)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<QVideoFrameTextures> GstHwVideoBuffer::mapTextures(QRhi *rhi)
{
    if (!rhi) {
        return {};
    }
    std::unique_ptr<QVideoFrameTextures> none;
    return mapTextures(*rhi, none);
}

std::unique_ptr<QVideoFrameTextures> GstHwVideoBuffer::mapTextures(QRhi &, std::unique_ptr<QVideoFrameTextures> &)
{
    return {};
}

bool GstHwVideoBuffer::checkMapPreconditions(const QRhi &rhi, int requiredBackend, const QLoggingCategory &category,
                                             GstHw::MapDiagnostics &diagnostics, GstBuffer *&buffer) const
{
    auto warnOnce = [&category](std::atomic<bool> &flag) {
        return !flag.exchange(true) && category.isWarningEnabled();
    };
    if (!m_sample) {
        if (warnOnce(diagnostics.nullSampleWarned)) {
            qCWarning(category) << "mapTextures: GstSample is null";
        }
        return false;
    }
    if (QThread::currentThread() != rhi.thread()) {
        if (warnOnce(diagnostics.wrongThreadWarned)) {
            qCWarning(category) << "mapTextures: called outside QRhi render thread";
        }
        return false;
    }
    if (static_cast<int>(rhi.backend()) != requiredBackend) {
        if (warnOnce(diagnostics.backendMismatchWarned)) {
            qCWarning(category) << "mapTextures: QRhi backend is" << rhi.backendName() << "(backend id"
                                << requiredBackend << "required)";
        }
        return false;
    }
    buffer = gst_sample_get_buffer(m_sample);
    if (!buffer) {
        if (warnOnce(diagnostics.noBufferWarned)) {
            qCWarning(category) << "mapTextures: GstSample has no buffer";
        }
        return false;
    }
    return true;
}

void GstHwVideoBuffer::logFirstSuccess(std::atomic<bool> &flag, const QLoggingCategory &category, const char *name,
                                       QSize size, QVideoFrameFormat::PixelFormat format, int planes)
{
    if (flag.exchange(true) || !category.isInfoEnabled()) {
        return;
    }
    qCInfo(category) << "First" << name << "zero-copy mapTextures success: size=" << size << "format="
                     << static_cast<int>(format) << "planes=" << planes;
}
