#include "GstHwImportPreflight.h"

#include "GstHwPathTelemetry.h"
#include "GstHwVideoBuffer.h"

#include <QtCore/QMutex>

namespace {

struct PreflightEntry
{
    QRhi *rhi = nullptr;
    QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_Invalid;
    QSize size;
    QRhiTexture::Flags flags;
    bool result = false;
    bool valid = false;
};

struct PreflightTable
{
    QMutex mutex; // guards entries and computes
    PreflightEntry entries[kHwVideoBufferPathCount];
    int computes = 0;
};

PreflightTable &preflightTable()
{
    static PreflightTable table;
    return table;
}

} // namespace

bool GstHwImportPreflight::canImportPlanes(QRhi *rhi, QVideoFrameFormat::PixelFormat format, const QSize &frameSize,
                                           QRhiTexture::Flags flags)
{
    if (!rhi) {
        return true;
    }
    GstHw::TextureDescription description;
    if (!GstHw::textureDescription(format, description)) {
        return false;
    }
    const int max = rhi->resourceLimit(QRhi::TextureSizeMax);
    for (int plane = 0; plane < description.planeCount; ++plane) {
        const auto textureFormat = static_cast<QRhiTexture::Format>(description.textureFormat[plane]);
        if (!rhi->isTextureFormatSupported(textureFormat, flags)) {
            return false;
        }
        const QSize scale = description.sizeScale[plane];
        const int width = frameSize.width() / scale.width();
        const int height = frameSize.height() / scale.height();
        if (max >= 1 && (width > max || height > max)) {
            return false;
        }
    }
    return true;
}

bool GstHwImportPreflight::preflightOrRecord(QRhi *rhi, HwVideoBufferPath path, QVideoFrameFormat::PixelFormat format,
                                             const QSize &frameSize, QRhiTexture::Flags flags)
{
    const int index = static_cast<int>(path);
    const bool cacheable = index >= 0 && index < kHwVideoBufferPathCount;
    bool result;
    if (cacheable) {
        PreflightTable &table = preflightTable();
        QMutexLocker locker(&table.mutex);
        PreflightEntry &entry = table.entries[index];
        if (entry.valid && entry.rhi == rhi && entry.pixelFormat == format && entry.size == frameSize
            && entry.flags == flags) {
            result = entry.result;
        } else {
            ++table.computes;
            result = canImportPlanes(rhi, format, frameSize, flags);
            entry = {rhi, format, frameSize, flags, result, true};
        }
    } else {
        result = canImportPlanes(rhi, format, frameSize, flags);
    }
    if (!result && cacheable) {
        GstHwPathTelemetry::recordFallback(path, HwFallbackReason::ImportUnsupported);
    }
    return result;
}

int GstHwImportPreflight::computeCount()
{
    PreflightTable &table = preflightTable();
    QMutexLocker locker(&table.mutex);
    return table.computes;
}
