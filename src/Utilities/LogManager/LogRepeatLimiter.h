#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QMessageLogContext;

// Keeps a warning that a peer can repeat with every frame from flooding the log: of the
// warnings and criticals of one place in the code, the first of an interval is logged and the
// rest only counted; when the interval ends, one line tells how many were held back. Debug
// and info output asked for by category, and fatal messages, pass untouched; debug and info
// of the default category, where Qt's own modules print unasked, are limited like warnings.
// Not thread-safe: the caller guards it.
class LogRepeatLimiter
{
public:
    static constexpr qint64 kDefaultIntervalMs = 10000;

    // Where the held-back messages came from, kept as copies of the context's texts.
    struct Summary
    {
        QtMsgType type = QtWarningMsg;
        QByteArray category;
        QByteArray file;
        QByteArray function;
        int line = 0;
        QString lastMessage;
        int heldBack = 0;
        qint64 intervalMs = 0;

        // The line logged in their place: "<last message> (repeated 41 more times in the last 10 s)".
        QString text() const;
    };

    explicit LogRepeatLimiter(qint64 intervalMs = kDefaultIntervalMs) : _intervalMs(intervalMs) {}

    // False: the message is counted instead of logged. The summaries of intervals that ended
    // before nowMs come first, in *due.
    bool admit(QtMsgType type, const QMessageLogContext &context, const QString &message, qint64 nowMs,
               QList<Summary> *due);
    // The summaries of the intervals ended by nowMs; their places start afresh.
    QList<Summary> takeDue(qint64 nowMs);
    // Every summary still open, as at the end of the program.
    QList<Summary> takeAll();

    qint64 intervalMs() const { return _intervalMs; }

private:
    struct Place
    {
        qint64 startMs = 0;
        Summary summary;
    };

    qint64 _intervalMs;
    QHash<QByteArray, Place> _places;
};
