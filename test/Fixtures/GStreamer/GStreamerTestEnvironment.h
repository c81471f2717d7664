#pragma once

#include "LogCapture.h"
#include "../TestWait.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QObject>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <gst/app/gstappsrc.h>
#include <gst/check/gstharness.h>
#include <gst/gst.h>
#include <gst/video/video.h>

// GStreamer for the tests: initialised once per process with a registry cache in a
// temporary folder, and the program's "zvr" plugin registered by its init function.
namespace GStreamerTestEnvironment {

// False when GStreamer or the plugin could not be brought up.
bool init();
// An allocator whose memory type is "AppleCoreVideoMemory" (system memory underneath).
GstAllocator *coreVideoAllocator();
// A block of system memory that names coreVideoAllocator() as its allocator.
GstMemory *coreVideoMemory(gsize size);
// A buffer of the info's size (filled with byte), with a video meta of the given strides
// when any is larger than the info's own, and the time stamp when pts >= 0.
GstBuffer *makeBuffer(const GstVideoInfo &info, qint64 pts = -1, quint8 byte = 0x40, const QList<int> &strides = {});
GstVideoInfo videoInfo(GstVideoFormat format, int width, int height);
// A "zvrvideosinkbin" (a held, non-floating reference) delivering to the given sink.
GstElement *videoSinkBin(QVideoSink *sink);

} // namespace GStreamerTestEnvironment

// A QVideoSink that keeps the frames it is given.
class VideoFrameCollector : public QObject
{
    Q_OBJECT

public:
    explicit VideoFrameCollector(QObject *parent = nullptr);
    QVideoSink *sink() { return &_sink; }
    const QList<QVideoFrame> &frames() const { return _frames; }
    int count() const { return static_cast<int>(_frames.size()); }
    void clear() { _frames.clear(); }

private:
    QVideoSink _sink;
    QList<QVideoFrame> _frames;
};

// "appsrc ! <sink>" playing: buffers go in through appsrc on its streaming thread.
class AppSrcPipeline
{
public:
    AppSrcPipeline(const char *caps, const char *sinkDescription = "zvrqvideosink name=sink");
    ~AppSrcPipeline();
    Q_DISABLE_COPY_MOVE(AppSrcPipeline)

    bool isValid() const { return _pipeline && _appsrc && _sink; }
    GstElement *sink() const { return _sink; }
    GstElement *pipeline() const { return _pipeline; }
    // Queues a buffer (taking it) in appsrc.
    bool push(GstBuffer *buffer);
    // A counter of the inner "zvrqvideosink" ("frames-delivered", …).
    quint64 counter(const char *property) const;
    // Waits, running the event loop, until the counter reaches value.
    bool waitForCounter(const char *property, quint64 value, int timeoutMs = TestWait::kHangGuardMs) const;

private:
    GstElement *_pipeline = nullptr;
    GstElement *_appsrc = nullptr;
    GstElement *_sink = nullptr;
    GstElement *_qvideosink = nullptr;
};
