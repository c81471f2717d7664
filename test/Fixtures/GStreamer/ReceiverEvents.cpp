#include "ReceiverEvents.h"

#include <QtTest/QTest>

namespace {

// By value: the enumeration's MIN and MAX aliases share their values with real statuses.
QString statusName(VideoReceiver::STATUS status)
{
    switch (status) {
    case VideoReceiver::STATUS_OK:
        return QStringLiteral("OK");
    case VideoReceiver::STATUS_FAIL:
        return QStringLiteral("FAIL");
    case VideoReceiver::STATUS_INVALID_STATE:
        return QStringLiteral("INVALID_STATE");
    case VideoReceiver::STATUS_INVALID_URL:
        return QStringLiteral("INVALID_URL");
    case VideoReceiver::STATUS_NOT_IMPLEMENTED:
        return QStringLiteral("NOT_IMPLEMENTED");
    }
    return QString::number(int(status));
}

} // namespace

ReceiverEvents::ReceiverEvents(VideoReceiver *receiver)
{
    _clock.start();
    auto completion = [this](const char *name) {
        return [this, name](VideoReceiver::STATUS status) {
            _add(QLatin1String(name) + QLatin1Char(':') + statusName(status));
        };
    };
    connect(receiver, &VideoReceiver::onStartComplete, this, completion("start"));
    connect(receiver, &VideoReceiver::onStopComplete, this, completion("stop"));
    connect(receiver, &VideoReceiver::onStartDecodingComplete, this, completion("startDecoding"));
    connect(receiver, &VideoReceiver::onStopDecodingComplete, this, completion("stopDecoding"));
    connect(receiver, &VideoReceiver::onStartRecordingComplete, this, completion("startRecording"));
    connect(receiver, &VideoReceiver::onStopRecordingComplete, this, completion("stopRecording"));
    connect(receiver, &VideoReceiver::onTakeScreenshotComplete, this, completion("screenshot"));
    connect(receiver, &VideoReceiver::streamingChanged, this,
            [this](bool on) { _add(QStringLiteral("streaming:%1").arg(int(on))); });
    connect(receiver, &VideoReceiver::decodingChanged, this,
            [this](bool on) { _add(QStringLiteral("decoding:%1").arg(int(on))); });
    connect(receiver, &VideoReceiver::recordingChanged, this,
            [this](bool on) { _add(QStringLiteral("recording:%1").arg(int(on))); });
    connect(receiver, &VideoReceiver::recordingStarted, this, [this](const QString &) { _add(QStringLiteral("keyframe")); });
    connect(receiver, &VideoReceiver::videoSizeChanged, this, [this](QSize size) {
        _add(QStringLiteral("size:%1x%2").arg(size.width()).arg(size.height()));
    });
    connect(receiver, &VideoReceiver::timeout, this, [this] { _add(QStringLiteral("timeout")); });
}

void ReceiverEvents::_add(const QString &event)
{
    _events.append(event);
    _times.append(_clock.elapsed());
}

bool ReceiverEvents::waitFor(const QString &event, int timeoutMs, int count)
{
    if (QTest::qWaitFor([&] { return this->count(event) >= count; }, timeoutMs)) {
        return true;
    }
    // What came instead, so a failure on a busy machine can be told from a fault.
    QStringList seen;
    for (qsizetype i = 0; i < _events.size(); ++i) {
        seen.append(QStringLiteral("%1 at %2 ms").arg(_events.at(i)).arg(_times.at(i)));
    }
    qWarning().noquote() << QStringLiteral("no %1 (x%2) within %3 ms; seen: %4")
                                .arg(event).arg(count).arg(timeoutMs)
                                .arg(seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QStringLiteral(", ")));
    return false;
}

qint64 ReceiverEvents::firstAt(const QString &event) const
{
    const qsizetype index = _events.indexOf(event);
    return index < 0 ? -1 : _times.at(index);
}

#include "moc_ReceiverEvents.cpp"
