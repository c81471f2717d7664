#pragma once

#include "HwVideoBufferPath.h"

#include <QtMultimedia/QVideoFrameFormat>

#include <gst/video/video.h>

#include <memory>

class GstHwVideoBuffer;

// A sink's remembered path: later frames are confirmed by one test of their memory.
struct HwResolvedPathCache
{
    HwVideoBufferPath path = HwVideoBufferPath::None;
    bool valid = false;
};

// The zero-copy buffer for a decoded sample, or none (the frame then goes through system
// memory). path receives the path of the returned buffer.
std::unique_ptr<GstHwVideoBuffer> makeHwVideoBuffer(GstSample *sample, const GstVideoInfo &info,
                                                    QVideoFrameFormat format, const HwVideoBufferContext &context,
                                                    HwVideoBufferPath &path, HwResolvedPathCache *cache);

namespace HwVideoBufferFactory {
// Validation failures so far on the cached, GL and IOSurface routes.
quint64 validationTotal(int route);
}
