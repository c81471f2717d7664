#include "LogRepeatLimiter.h"

#include <QtCore/QLoggingCategory>

#include <cstring>

namespace {

// Debug and info of the default category are chatter no rule asked for: Qt's own modules
// print there, some once per failed request (a host lookup that failed, for one).
bool limited(QtMsgType type, const char *category)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        return true;
    }
    return (type == QtDebugMsg || type == QtInfoMsg) && category && std::strcmp(category, "default") == 0;
}

// One place in the code; without a file and line the text tells messages apart.
QByteArray placeKey(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QByteArray key = QByteArray::number(int(type));
    key += '\0';
    key += context.category;
    key += '\0';
    if (context.file && context.line > 0) {
        key += context.file;
        key += ':';
        key += QByteArray::number(context.line);
    } else {
        key += message.toUtf8();
    }
    return key;
}

} // namespace

QString LogRepeatLimiter::Summary::text() const
{
    return QStringLiteral("%1 (repeated %2 more %3 in the last %4 s)")
        .arg(lastMessage)
        .arg(heldBack)
        .arg(heldBack == 1 ? QStringLiteral("time") : QStringLiteral("times"))
        .arg(intervalMs / 1000.0);
}

bool LogRepeatLimiter::admit(QtMsgType type, const QMessageLogContext &context, const QString &message, qint64 nowMs,
                             QList<Summary> *due)
{
    if (!limited(type, context.category)) {
        return true;
    }
    const QByteArray key = placeKey(type, context, message);
    const auto known = _places.find(key);
    if (known != _places.end()) {
        if (nowMs - known->startMs < _intervalMs) {
            known->summary.lastMessage = message;
            ++known->summary.heldBack;
            return false;
        }
        if (known->summary.heldBack > 0 && due) {
            due->append(known->summary);
        }
        _places.erase(known);
    }
    Place place;
    place.startMs = nowMs;
    place.summary.type = type;
    place.summary.category = context.category;
    place.summary.file = context.file;
    place.summary.function = context.function;
    place.summary.line = context.line;
    place.summary.intervalMs = _intervalMs;
    _places.insert(key, place);
    return true;
}

QList<LogRepeatLimiter::Summary> LogRepeatLimiter::takeDue(qint64 nowMs)
{
    QList<Summary> due;
    for (auto it = _places.begin(); it != _places.end();) {
        if (nowMs - it->startMs < _intervalMs) {
            ++it;
            continue;
        }
        if (it->summary.heldBack > 0) {
            due.append(it->summary);
        }
        it = _places.erase(it);
    }
    return due;
}

QList<LogRepeatLimiter::Summary> LogRepeatLimiter::takeAll()
{
    QList<Summary> open;
    for (const Place &place : std::as_const(_places)) {
        if (place.summary.heldBack > 0) {
            open.append(place.summary);
        }
    }
    _places.clear();
    return open;
}
