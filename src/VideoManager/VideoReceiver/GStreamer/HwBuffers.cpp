#include "HwBuffers.h"

#include "GstContextBridgeRegistry.h"
#include "GstHwPathTelemetry.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(HwBuffersFacadeLog, "Video.GStreamer.HwBuffers.Facade")
ZVR_LOGGING_CATEGORY(HwBuffersConfigLog, "Video.GStreamer.HwBuffers.Config")

namespace {

bool mentionsDeviceLoss(const gchar *text)
{
    if (!text) {
        return false;
    }
    for (const char *needle : {"DEVICE_REMOVED", "DEVICE_RESET", "device removed", "device reset"}) {
        if (strstr(text, needle)) {
            return true;
        }
    }
    return false;
}

constexpr HwVideoBufferPath kReportedPaths[] = {HwVideoBufferPath::GL, HwVideoBufferPath::IOSurface};

} // namespace

const char *HwBuffers::pathName(HwVideoBufferPath path)
{
    switch (path) {
    case HwVideoBufferPath::DMABuf: return "DMABuf";
    case HwVideoBufferPath::GL: return "GL";
    case HwVideoBufferPath::D3D11: return "D3D11";
    case HwVideoBufferPath::D3D12: return "D3D12";
    case HwVideoBufferPath::IOSurface: return "IOSurface";
    case HwVideoBufferPath::AHWBuf: return "AHWBuf";
    case HwVideoBufferPath::Vulkan: return "Vulkan";
    default: return "None";
    }
}

const char *HwBuffers::pathLabel(HwVideoBufferPath path, bool hardware)
{
    if (!hardware) {
        return "CPU";
    }
    switch (path) {
    case HwVideoBufferPath::DMABuf: return "GPU/DmaBuf";
    case HwVideoBufferPath::GL: return "GPU/GlMemory";
    case HwVideoBufferPath::D3D11: return "GPU/D3D11";
    case HwVideoBufferPath::D3D12: return "GPU/D3D12";
    case HwVideoBufferPath::IOSurface: return "GPU/IOSurface";
    case HwVideoBufferPath::AHWBuf: return "GPU/AHardwareBuffer";
    case HwVideoBufferPath::Vulkan: return "GPU/Vulkan";
    default: return "GPU/Unknown";
    }
}

const char *HwBuffers::fallbackReasonText(HwFallbackReason reason)
{
    static const char *const texts[kHwFallbackReasonCount] = {
        "", "no-ext", "modifier", "egl-bad-match", "fence-timeout", "validate",
        "unknown-mem", "null-sample", "map-failed", "vulkan-no-sync", "import-unsupported"};
    const int index = static_cast<int>(reason);
    return index >= 0 && index < kHwFallbackReasonCount ? texts[index] : "";
}

void HwBuffers::runResetCallbacks()
{
    const int resets = GstContextBridgeRegistry::resetCallbackCount();
    for (int i = 0; i < resets; ++i) {
        if (auto callback = GstContextBridgeRegistry::resetCallback(i)) {
            callback();
        }
    }
    const int cacheResets = GstContextBridgeRegistry::cacheResetCount();
    for (int i = 0; i < cacheResets; ++i) {
        if (auto callback = GstContextBridgeRegistry::cacheReset(i)) {
            callback();
        }
    }
}

void HwBuffers::dispatchBusMessage(GstMessage *message)
{
    if (!message || GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR) {
        return;
    }
    GError *error = nullptr;
    gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    const bool lost = mentionsDeviceLoss(error ? error->message : nullptr) || mentionsDeviceLoss(debug);
    g_clear_error(&error);
    g_free(debug);
    if (lost) {
        runResetCallbacks();
    }
}

GstBusSyncReply HwBuffers::onBusSyncMessage(GstBus *, GstMessage *message, gpointer)
{
    const int count = GstContextBridgeRegistry::bridgeHandlerCount();
    for (int i = 0; i < count; ++i) {
        auto handler = GstContextBridgeRegistry::bridgeHandler(i);
        if (handler && handler(message) == GST_BUS_DROP) {
            return GST_BUS_DROP;
        }
    }
    return GST_BUS_PASS;
}

HwVideoBufferContext HwBuffers::makeAdapterContext(bool gpuZeroCopy)
{
    if (gpuZeroCopy) {
        qCInfo(HwBuffersFacadeLog) << "IOSurface zero-copy path available — actual path chosen at caps negotiation";
    }
    return HwVideoBufferContext{gpuZeroCopy};
}

HwBuffers::PathStats HwBuffers::formatPathStats(bool reset)
{
    PathStats stats;
    for (HwVideoBufferPath path : kReportedPaths) {
        auto &counters = GstHwPathTelemetry::counters(path);
        const quint64 frames = reset ? counters.frames.exchange(0) : counters.frames.load();
        const quint64 failures = reset ? counters.failures.exchange(0) : counters.failures.load();
        const QString name = QString::fromLatin1(pathName(path));
        if (reset) {
            stats.text += QStringLiteral(" %1:%2 %1-failures:%3").arg(name).arg(frames).arg(failures);
        } else {
            stats.text += QStringLiteral(" %1:%2/%3").arg(name).arg(frames).arg(failures);
        }
        stats.hwFrames += frames;
    }
    return stats;
}

QString HwBuffers::takeExtraPathStats()
{
    auto &gl = GstHwPathTelemetry::counters(HwVideoBufferPath::GL);
    QString text = QStringLiteral(" GL-reuse:%1 GL-wait[gpu/cpu]:%2/%3")
                       .arg(gl.textureReuses.exchange(0))
                       .arg(gl.glGpuWaits.exchange(0))
                       .arg(gl.glCpuWaits.exchange(0));
    for (HwVideoBufferPath path : kReportedPaths) {
        auto &counters = GstHwPathTelemetry::counters(path);
        const QString name = QString::fromLatin1(pathName(path));
        if (const quint64 micros = counters.mapMicros.load()) {
            text += QStringLiteral(" %1-map-us:%2").arg(name).arg(micros);
        }
        if (const quint64 demotions = counters.demotions.exchange(0)) {
            text += QStringLiteral(" %1-demotions:%2").arg(name).arg(demotions);
        }
        QString list;
        for (int r = 1; r < kHwFallbackReasonCount; ++r) {
            const auto reason = static_cast<HwFallbackReason>(r);
            if (const quint64 count = GstHwPathTelemetry::fallbacks(path, reason).exchange(0)) {
                list += QStringLiteral("%1=%2,").arg(QLatin1String(fallbackReasonText(reason))).arg(count);
            }
        }
        if (!list.isEmpty()) {
            list.chop(1);
            text += QStringLiteral(" %1-fallback[%2]").arg(name, list);
        }
    }
    if (const quint64 unknown =
            GstHwPathTelemetry::fallbacks(HwVideoBufferPath::None, HwFallbackReason::UnknownMem).exchange(0)) {
        text += QStringLiteral(" None-fallback[unknown-mem=%1]").arg(unknown);
    }
    if (const quint64 demotions = GstHwPathTelemetry::counters(HwVideoBufferPath::None).demotions.exchange(0)) {
        text += QStringLiteral(" None-demotions:%1").arg(demotions);
    }
    return text;
}
