#pragma once

#include "../TestWait.h"
#include "VideoReceiver.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QStringList>

// Records a receiver's signals on the test's thread as short words ("start:OK",
// "streaming:1", "size:320x240" ...), whatever thread emitted them.
class ReceiverEvents : public QObject
{
    Q_OBJECT

public:
    explicit ReceiverEvents(VideoReceiver *receiver);

    const QStringList &events() const { return _events; }
    int count(const QString &event) const { return int(_events.count(event)); }
    void clear()
    {
        _events.clear();
        _times.clear();
    }
    // Runs the event loop until the event has been seen (count times), at most timeoutMs.
    bool waitFor(const QString &event, int timeoutMs = TestWait::kHangGuardMs, int count = 1);
    // Milliseconds since the last clear() or construction when the event first came; -1 if never.
    qint64 firstAt(const QString &event) const;
    void restartClock() { _clock.restart(); }

private:
    void _add(const QString &event);

    QStringList _events;
    QList<qint64> _times;
    QElapsedTimer _clock;
};
