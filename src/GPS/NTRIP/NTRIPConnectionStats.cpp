#include "NTRIPConnectionStats.h"

#include <algorithm>

NTRIPConnectionStats::NTRIPConnectionStats(QObject *parent)
    : QObject(parent)
{
    _windowStart = _clock.nowMs();
    _updateTimer.setInterval(1000);
    connect(&_updateTimer, &QTimer::timeout, this, &NTRIPConnectionStats::tick);
}

void NTRIPConnectionStats::setClock(ZVRClock clock)
{
    _clock = std::move(clock);
    _windowStart = _clock.nowMs();
}

void NTRIPConnectionStats::recordMessage(int bytes, int messageId)
{
    if (bytes < 1) {
        return;
    }
    _totalBytes += static_cast<quint64>(bytes);
    _windowBytes += static_cast<quint64>(bytes);

    const qint64 now = _clock.nowMs();
    const qint64 elapsed = now - _windowStart;
    _rateUpdated = elapsed >= 1000;
    if (_rateUpdated) {
        _dataRate = static_cast<double>(_windowBytes) / static_cast<double>(elapsed) * 1000.0;
        _windowBytes = 0;
        _windowStart = now;
    }

    ++_messages;
    _lastMessage = now;
    if (_stale) {
        _stale = false;
        emit dataStaleChanged();
    }
    if (_rateUpdated) {
        _announcedBytes = _totalBytes;
        emit dataRateChanged();
        emit bytesReceivedChanged();
    }
    ++_countsById[messageId];
    _countsChanged = true;
}

void NTRIPConnectionStats::_clearBytesAndRate()
{
    _totalBytes = 0;
    _windowBytes = 0;
    _dataRate = 0.0;
    _announcedBytes = 0;
    _rateUpdated = false;
    _windowStart = _clock.nowMs();
}

void NTRIPConnectionStats::reset()
{
    _clearBytesAndRate();
    _messages = 0;
    _lastMessage = -1;
    _countsById.clear();
    _countsChanged = false;
    if (_stale) {
        _stale = false;
        emit dataStaleChanged();
    }
    emit bytesReceivedChanged();
    emit messagesReceivedChanged();
    emit dataRateChanged();
    emit correctionAgeChanged();
    emit messageCountsByIdChanged();
}

void NTRIPConnectionStats::start()
{
    _updateTimer.start();
}

void NTRIPConnectionStats::stop()
{
    _updateTimer.stop();
    if (_dataRate == 0.0) {
        return;
    }
    _clearBytesAndRate();
    emit dataRateChanged();
    emit bytesReceivedChanged();
}

void NTRIPConnectionStats::tick()
{
    if (_totalBytes != _announcedBytes) {
        _announcedBytes = _totalBytes;
        emit bytesReceivedChanged();
        emit dataRateChanged();
    } else if (_dataRate > 0.0) {
        emit dataRateChanged();
    }
    if (_messages != _announcedMessages) {
        _announcedMessages = _messages;
        emit messagesReceivedChanged();
    }
    if (_lastMessage >= 0) {
        emit correctionAgeChanged();
    }
    const bool stale = _lastMessage >= 0 && _clock.nowMs() - _lastMessage >= kStaleMs && _messages != 0;
    if (stale != _stale) {
        _stale = stale;
        emit dataStaleChanged();
    }
    if (_countsChanged) {
        _countsChanged = false;
        emit messageCountsByIdChanged();
    }
}

double NTRIPConnectionStats::correctionAgeSec() const
{
    return _lastMessage < 0 ? -1.0 : static_cast<double>(_clock.nowMs() - _lastMessage) / 1000.0;
}

QVariantList NTRIPConnectionStats::messageCountsById() const
{
    QList<int> ids = _countsById.keys();
    std::sort(ids.begin(), ids.end());
    QVariantList pairs;
    pairs.reserve(ids.size());
    for (const int id : ids) {
        pairs.append(QVariant(QVariantList{id, _countsById.value(id)}));
    }
    return pairs;
}

#include "moc_NTRIPConnectionStats.cpp"
