#pragma once

#include "GStreamerEnvironment.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>

class QObject;
class QQuickItem;
class QQuickWindow;
class QVideoSink;

// The GStreamer runtime brought up once per process, with the program's sink elements.
namespace GStreamer {

struct VideoSinkConfig
{
    QByteArray conversionElement; // empty: the bin chooses
    bool disablePar = false;
    bool gpuZeroCopy = false;
};

// The required plugins, looked up in this order; the conversion plugins come on top.
const QStringList &requiredPlugins();

// True when the runtime is usable: GStreamer initialised, every required plugin and the
// program's elements present. Runs on the thread pool, once per process.
bool initialize(const QStringList &arguments, const Environment::ValidationResult &environment);
bool completeInit();
// A new floating "zvrvideosinkbin", or null.
void *createVideoSink(const VideoSinkConfig &config);
// Binds the bin's Qt sink to the QVideoSink of a QML VideoOutput through a controller that
// controllerParent owns, replacing the controllers of an earlier attachment.
void attachAppSink(QObject *controllerParent, void *sinkBin, QQuickItem *widget);
bool setupQVideoSinkElement(void *sinkBin, QVideoSink *videoSink, QObject *controllerParent);
void onMainWindowReady(QQuickWindow *window);
// Hardware decoder families (VideoDecoderOptions) whose factories are installed, in the
// order first found.
QList<int> availableDecoderFamilies();
// The family a decoder factory name belongs to, or -1.
int decoderFamilyOf(const QByteArray &factoryName);

} // namespace GStreamer
