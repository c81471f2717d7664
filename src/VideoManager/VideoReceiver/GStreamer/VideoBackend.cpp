#include "VideoBackend.h"

#include "GStreamer.h"
#include "GStreamerHelpers.h"
#include "SettingsManager.h"
#include "VideoSettings.h"

#include <gst/gst.h>

VideoBackend::EnvPrepResult VideoBackend::prepareEnvironment()
{
    const GStreamer::Environment::ValidationResult result = GStreamer::Environment::prepareEnvironment();
    return { result.valid, result.errorMessage };
}

bool VideoBackend::initialize(const QStringList &arguments, const EnvPrepResult &environment)
{
    GStreamer::Environment::ValidationResult result;
    result.valid = environment.valid;
    result.errorMessage = environment.errorMessage;
    return GStreamer::initialize(arguments, result);
}

void *VideoBackend::createSink(QQuickItem *widget, QObject *parent)
{
    Q_UNUSED(widget)
    Q_UNUSED(parent)
    GStreamer::VideoSinkConfig config;
    if (VideoSettings *settings = SettingsManager::instance() ? SettingsManager::instance()->videoSettings() : nullptr) {
        config.conversionElement = settings->videoConversionElement()->rawValue().toString().toUtf8();
        config.disablePar = settings->disablePixelAspectRatio()->rawValue().toBool();
        const bool forceCpu = settings->forceCpuVideoPath()->rawValue().toBool();
        const int decoder = settings->forceVideoDecoder()->rawValue().toInt();
        config.gpuZeroCopy = !forceCpu && decoder != GStreamer::DecoderSoftware;
    }
    void *sink = GStreamer::createVideoSink(config);
    // Held, not floating: the receiver adds it to a new pipeline at every start.
    return sink ? gst_object_ref_sink(sink) : nullptr;
}

void VideoBackend::releaseSink(void *sink)
{
    if (sink) {
        gst_object_unref(static_cast<GstElement *>(sink));
    }
}
