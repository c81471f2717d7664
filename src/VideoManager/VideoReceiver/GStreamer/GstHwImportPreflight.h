#pragma once

#include "HwVideoBufferPath.h"

#include <QtCore/QSize>
#include <QtGui/private/qrhi_p.h>
#include <QtMultimedia/QVideoFrameFormat>

// Whether the current QRhi can hold a frame's plane textures at all, cached per path.
class GstHwImportPreflight
{
public:
    static bool canImportPlanes(QRhi *rhi, QVideoFrameFormat::PixelFormat format, const QSize &frameSize,
                                QRhiTexture::Flags flags);
    // False counts one "import-unsupported" fallback of the path.
    static bool preflightOrRecord(QRhi *rhi, HwVideoBufferPath path, QVideoFrameFormat::PixelFormat format,
                                  const QSize &frameSize, QRhiTexture::Flags flags);
    // Recomputations so far (the cache's misses), for the tests.
    static int computeCount();
};
