#include "GstHwPathTelemetry.h"

#include "ZvrVideoBufferAbi.h"

namespace {

struct TelemetryState
{
    GstHwPathTelemetry::PathCounters paths[kHwVideoBufferPathCount];
    std::atomic<quint64> fallbacks[kHwVideoBufferPathCount][kHwFallbackReasonCount] = {};
};

TelemetryState &telemetry()
{
    static TelemetryState state;
    return state;
}

int pathIndex(HwVideoBufferPath path)
{
    const int index = static_cast<int>(path);
    Q_ASSERT(index >= 0 && index < kHwVideoBufferPathCount);
    return qBound(0, index, kHwVideoBufferPathCount - 1);
}

} // namespace

GstHwPathTelemetry::ScopedMapTimer::ScopedMapTimer(HwVideoBufferPath path)
    : _path(path)
{
    _timer.start();
}

GstHwPathTelemetry::ScopedMapTimer::~ScopedMapTimer()
{
    recordMapNanos(_path, _timer.nsecsElapsed());
}

GstHwPathTelemetry::PathCounters &GstHwPathTelemetry::counters(HwVideoBufferPath path)
{
    return telemetry().paths[pathIndex(path)];
}

std::atomic<quint64> &GstHwPathTelemetry::fallbacks(HwVideoBufferPath path, HwFallbackReason reason)
{
    const int r = qBound(0, static_cast<int>(reason), kHwFallbackReasonCount - 1);
    return telemetry().fallbacks[pathIndex(path)][r];
}

std::unique_ptr<QVideoFrameTextures> GstHwPathTelemetry::fail(HwVideoBufferPath path)
{
    counters(path).failures.fetch_add(1);
    return {};
}

void GstHwPathTelemetry::recordTextureReuse(HwVideoBufferPath path)
{
    counters(path).textureReuses.fetch_add(1);
}

void GstHwPathTelemetry::recordFallback(HwVideoBufferPath path, HwFallbackReason reason)
{
    fallbacks(path, reason).fetch_add(1);
}

void GstHwPathTelemetry::recordFrame(HwVideoBufferPath path)
{
    counters(path).frames.fetch_add(1);
}

void GstHwPathTelemetry::recordDemotion(HwVideoBufferPath path)
{
    counters(path).demotions.fetch_add(1);
}

void GstHwPathTelemetry::recordGlGpuWait()
{
    counters(HwVideoBufferPath::GL).glGpuWaits.fetch_add(1);
}

void GstHwPathTelemetry::recordMapNanos(HwVideoBufferPath path, qint64 nanos)
{
    if (nanos < 0) {
        return;
    }
    const quint64 t = static_cast<quint64>(nanos);
    std::atomic<quint64> &average = counters(path).mapMicros;
    quint64 m = average.load();
    quint64 next;
    do {
        next = m == 0 ? t / 1000 : m - m / 8 + t / 8000;
    } while (!average.compare_exchange_weak(m, next));
}
