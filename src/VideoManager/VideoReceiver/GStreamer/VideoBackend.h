#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class QQuickItem;

// What the video manager and the core plugin see of the GStreamer back end.
class VideoBackend
{
public:
    VideoBackend() = delete;

    struct EnvPrepResult
    {
        bool valid = true;
        QString errorMessage;
    };

    // The environment as prepared on the GUI thread; run before initialize().
    static EnvPrepResult prepareEnvironment();
    // The back end's start-up; meant for the thread pool.
    static bool initialize(const QStringList &arguments, const EnvPrepResult &environment);
    // A sink for a QML video item, configured from the video settings: a held reference
    // for releaseSink, or null on failure.
    static void *createSink(QQuickItem *widget, QObject *parent);
    // Drops the reference createSink handed out.
    static void releaseSink(void *sink);
};
