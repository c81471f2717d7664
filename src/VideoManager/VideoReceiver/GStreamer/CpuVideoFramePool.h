#pragma once

#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoFrameFormat>

#include <gst/video/video.h>

#include <memory>

class QAbstractVideoBuffer;

// Turns a decoded buffer in system memory into a QVideoFrame: wrapped in place while few
// wrapped buffers are alive (each holds a decoder buffer until the renderer lets go), copied
// into recycled arrays otherwise.
class CpuVideoFramePool
{
public:
    static constexpr int kBuckets = 8;
    static constexpr int kArraysPerBucket = 4;

    // Null when the buffer cannot be mapped or the wrap limit is reached.
    static std::unique_ptr<QAbstractVideoBuffer> wrapZeroCopy(GstBuffer *buffer, const GstVideoInfo &info,
                                                              const QVideoFrameFormat &format);
    // Invalid on any failure; the frame is then dropped.
    static QVideoFrame copyFromBuffer(GstBuffer *buffer, const GstVideoInfo &info, const QVideoFrameFormat &format);

    // 6 while no QRhi is known, else twice the frames in flight within 6..16.
    static int wrapLimitFor(int framesInFlight);
    // Computed once, at the first wrap with a buffer and a valid format.
    static int wrapLimit();
    static int liveWrapCount();
    // Pixel arrays allocated because the pool had none of the size.
    static quint64 allocatedArrayCount();
    // The pool's bucket keys in slot order (Format_Invalid: free), for the tests.
    static QList<QPair<QSize, QVideoFrameFormat::PixelFormat>> bucketKeys();
    static int bucketDepth(const QSize &size, QVideoFrameFormat::PixelFormat format);
};
