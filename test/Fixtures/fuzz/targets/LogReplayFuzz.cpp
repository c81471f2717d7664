// Telemetry logs opened for replay: the loader's walk over the records, seeking, and
// playing the log through to its end at a speed where every frame is due at once.
#include "FuzzEnvironment.h"
#include "LogReplayWorker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "LogReplay");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The worker's queued calls that suspend the link manager are main-thread business
    // with no place here: they are dropped before each turn of the event loop.
    const auto dropSuspensions = [] {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    };

    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.tlog"));
    LogReplayWorker worker;
    bool atEnd = false;
    bool connected = false;
    QObject::connect(&worker, &LogReplayWorker::playbackAtEnd, [&atEnd] { atEnd = true; });
    QObject::connect(&worker, &LogReplayWorker::connected, [&connected] { connected = true; });
    worker.setPlaybackSpeed(1e9);
    worker.connectToLog(path);
    dropSuspensions();
    if (!connected) {
        return 0;
    }
    for (const double percent : { 50.0, 0.0, 99.9, 100.0, 12.5 }) {
        worker.movePlayhead(percent);
    }
    worker.play();
    // play() waits a millisecond before its first pass; every frame is due at once here, so
    // the pass starts on the next turn: waiting would leave the core idle for each input.
    if (auto *pacing = worker.findChild<QTimer *>(); pacing && pacing->isActive()) {
        pacing->start(0);
    }
    QElapsedTimer clock;
    clock.start();
    while (!atEnd && clock.elapsed() < 5000) {
        dropSuspensions();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    dropSuspensions();
    if (!atEnd) {
        // Every frame is due at once: a log that does not end here stalls the replay.
        fprintf(stderr, "replay did not reach the end of the log\n");
        abort();
    }
    worker.disconnectFromLog();
    dropSuspensions();
    return 0;
}
