#pragma once

#include "HwVideoBufferPath.h"
#include "ZvrVideoBufferAbi.h"

#include <QtCore/QElapsedTimer>

#include <atomic>
#include <memory>

// Process-wide counters of the frame paths. Lock-free: increments come from streaming and
// render threads, reports from the receivers; a report takes a counter by exchange so no
// racing increment is lost.
class GstHwPathTelemetry
{
public:
    struct PathCounters
    {
        std::atomic<quint64> failures{0};
        std::atomic<quint64> textureReuses{0};
        std::atomic<quint64> glCpuWaits{0};
        std::atomic<quint64> glGpuWaits{0};
        std::atomic<quint64> frames{0};
        std::atomic<quint64> mapMicros{0};
        std::atomic<quint64> demotions{0};
    };

    // Records the elapsed time of one texture mapping into the path's running average.
    class ScopedMapTimer
    {
    public:
        explicit ScopedMapTimer(HwVideoBufferPath path);
        ~ScopedMapTimer();
        Q_DISABLE_COPY_MOVE(ScopedMapTimer)

    private:
        HwVideoBufferPath _path;
        QElapsedTimer _timer;
    };

    static std::unique_ptr<QVideoFrameTextures> fail(HwVideoBufferPath path);
    static void recordTextureReuse(HwVideoBufferPath path);
    static void recordFallback(HwVideoBufferPath path, HwFallbackReason reason);
    static void recordFallback(HwVideoBufferPath path, int reason)
    {
        recordFallback(path, static_cast<HwFallbackReason>(reason));
    }
    static void recordFrame(HwVideoBufferPath path);
    static void recordDemotion(HwVideoBufferPath path);
    static void recordGlGpuWait();
    // Exponential average with weight 1/8 on the new sample; the first sample sets it.
    static void recordMapNanos(HwVideoBufferPath path, qint64 nanos);

    static PathCounters &counters(HwVideoBufferPath path);
    static std::atomic<quint64> &fallbacks(HwVideoBufferPath path, HwFallbackReason reason);
};
