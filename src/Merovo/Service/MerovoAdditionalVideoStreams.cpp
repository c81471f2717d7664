#include "MerovoAdditionalVideoStreams.h"

#include "MerovoDiagnostics.h"
#include "MerovoSocketClient.h"
#include "MerovoVideoProvider.h"

#include <QtCore/QSet>

namespace {
const QString kPublishing = QStringLiteral("tower:additional_video_is_publishing");
const QString kStopped = QStringLiteral("tower:additional_video_stopped");
const QString kPlayError = QStringLiteral("towers:additional_video_play_error");
} // namespace

MerovoAdditionalVideoStreams::MerovoAdditionalVideoStreams(MerovoSocketClient *socketClient, QUrl rtspBaseUrl,
                                                           MerovoIdentifier<MerovoTowerIdTag> towerId,
                                                           QObject *parent)
    : QAbstractListModel(parent)
    , _socketClient(socketClient)
    , _rtspBaseUrl(std::move(rtspBaseUrl))
    , _towerId(std::move(towerId))
{
    if (socketClient) {
        _subscribe();
        connect(socketClient, &MerovoSocketClient::eventReceived, this, &MerovoAdditionalVideoStreams::_onEvent);
        connect(socketClient, &MerovoSocketClient::stateChanged, this, [this] {
            if (_socketClient && _socketClient->state() == MerovoSocketClient::State::Connected) {
                _subscribe();
            }
        });
    }
}

int MerovoAdditionalVideoStreams::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_streams.size());
}

QVariant MerovoAdditionalVideoStreams::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= _streams.size()) {
        return {};
    }
    const Entry &entry = _streams.at(index.row());
    switch (role) {
    case StreamIdRole: return entry.streamId;
    case NameRole: return entry.name;
    case EnabledRole: return entry.enabled;
    case RunningRole: return entry.running;
    case MediaUrlRole: return entry.mediaUrl;
    case ErrorMessageRole: return entry.errorMessage;
    default: return {};
    }
}

QHash<int, QByteArray> MerovoAdditionalVideoStreams::roleNames() const
{
    return {
        {StreamIdRole, "streamId"},   {NameRole, "name"},         {EnabledRole, "enabled"},
        {RunningRole, "running"},     {MediaUrlRole, "mediaUrl"}, {ErrorMessageRole, "errorMessage"},
    };
}

void MerovoAdditionalVideoStreams::setTerminalStreams(const QJsonArray &streams)
{
    QList<Entry> fresh;
    QSet<QString> seen;
    for (const QJsonValue &value : streams) {
        const QJsonObject object = value.toObject();
        const QString id = object.value(QStringLiteral("id")).toString();
        if (!value.isObject() || id.isEmpty()) {
            continue;
        }
        if (seen.contains(id)) {
            _log(QStringLiteral("additionalVideo.seed"), id, false, QStringLiteral("duplicate_stream_id"));
            continue;
        }
        seen.insert(id);
        const int row = _rowOf(id);
        Entry entry = row >= 0 ? _streams.at(row) : Entry{};
        entry.streamId = id;
        entry.name = object.value(QStringLiteral("name")).toString();
        entry.enabled = object.value(QStringLiteral("enabled")).toBool();
        fresh.append(entry);
    }
    beginResetModel();
    _streams.swap(fresh);
    endResetModel();
}

void MerovoAdditionalVideoStreams::startStream(const QString &streamId)
{
    _sendStreamCommand(MerovoIdentifier<MerovoStreamSuffixTag>(streamId), Pending::Play);
}

void MerovoAdditionalVideoStreams::stopStream(const QString &streamId)
{
    _sendStreamCommand(MerovoIdentifier<MerovoStreamSuffixTag>(streamId), Pending::Stop);
}

bool MerovoAdditionalVideoStreams::_subscribe()
{
    if (!_socketClient) {
        return false;
    }
    bool accepted = true;
    for (const QString &event : {kPublishing, kStopped, kPlayError}) {
        accepted = _socketClient->subscribe(event) && accepted;
    }
    return accepted;
}

void MerovoAdditionalVideoStreams::_sendStreamCommand(const MerovoIdentifier<MerovoStreamSuffixTag> &streamId,
                                                      Pending pending)
{
    if (!_canOperate) {
        return;
    }
    const int row = streamId.isEmpty() ? -1 : _rowOf(streamId.text());
    if (row < 0) {
        _log(QStringLiteral("additionalVideo.command"), streamId.text(), false, QStringLiteral("unknown_stream"));
        return;
    }
    if (!_socketClient) {
        _failEntry(row, tr("Not connected to the Merovo server"), QStringLiteral("socket_unavailable"));
        return;
    }
    if (!_subscribe()) {
        _failEntry(row, tr("Failed to subscribe to additional video stream events"), QStringLiteral("subscribe_failed"));
        return;
    }
    const QString event = pending == Pending::Play ? QStringLiteral("tower:play_additional_video")
                                                   : QStringLiteral("tower:stop_additional_video");
    const QJsonObject payload{{QStringLiteral("tower_id"), _towerId.text()},
                              {QStringLiteral("stream_id"), streamId.text()}};
    if (!_socketClient->emitEvent(event, payload)) {
        _failEntry(row, tr("Failed to send the additional video stream command"), QStringLiteral("emit_failed"));
        return;
    }
    _setErrorMessage(row, QString());
    _log(QStringLiteral("additionalVideo.command"), streamId.text(), true, QString());
}

void MerovoAdditionalVideoStreams::_failEntry(int row, const QString &message, const QString &errorType)
{
    _setErrorMessage(row, message);
    _log(QStringLiteral("additionalVideo.command"), _streams.at(row).streamId, false, errorType);
}

void MerovoAdditionalVideoStreams::_setErrorMessage(int row, const QString &message)
{
    Entry &entry = _streams[row];
    if (entry.errorMessage != message) {
        entry.errorMessage = message;
        emit dataChanged(index(row), index(row), {ErrorMessageRole});
    }
}

void MerovoAdditionalVideoStreams::_onEvent(const QString &eventName, const QJsonArray &arguments)
{
    if (eventName != kPublishing && eventName != kStopped && eventName != kPlayError) {
        return;
    }
    for (const QJsonValue &argument : arguments) {
        if (argument.isObject()) {
            _handleStreamEvent(eventName, argument.toObject());
        }
    }
}

void MerovoAdditionalVideoStreams::_handleStreamEvent(const QString &eventName, const QJsonObject &argument)
{
    const bool errorReport = eventName == kPlayError;
    const QString towerId = argument.value(QStringLiteral("tower_id")).toString();
    const QString streamId = argument.value(QStringLiteral("stream_id")).toString();
    const QString operation = QStringLiteral("additionalVideo.event");
    // An error report may come without the tower; every other event must name ours.
    if (towerId != _towerId.text() && !(errorReport && towerId.isEmpty())) {
        _log(operation, streamId, false, QStringLiteral("tower_mismatch"));
        return;
    }
    const int row = _rowOf(streamId);
    if (row < 0) {
        _log(operation, streamId, false, QStringLiteral("unknown_stream"));
        return;
    }
    Entry &entry = _streams[row];
    const Entry before = entry;
    if (errorReport) {
        entry.errorMessage = argument.value(QStringLiteral("error_message")).toString();
    } else if (eventName == kPublishing) {
        entry.running = true;
        entry.errorMessage.clear();
        const QString token = argument.value(QStringLiteral("stream_video_token")).toString();
        if (!token.isEmpty()) {
            entry.videoToken = token;
        }
        entry.mediaUrl = entry.videoToken.isEmpty()
                             ? QUrl()
                             : MerovoVideoProvider::buildRelayUrl(
                                   _rtspBaseUrl, _towerId.text() + QStringLiteral("_-_-_") + entry.streamId, QString(),
                                   entry.videoToken);
    } else {
        entry.running = false;
        entry.videoToken.clear();
        entry.mediaUrl = QUrl();
    }
    QList<int> roles;
    if (entry.running != before.running) {
        roles.append(RunningRole);
    }
    if (entry.mediaUrl != before.mediaUrl) {
        roles.append(MediaUrlRole);
    }
    if (entry.errorMessage != before.errorMessage) {
        roles.append(ErrorMessageRole);
    }
    if (!roles.isEmpty()) {
        emit dataChanged(index(row), index(row), roles);
    }
    if (errorReport) {
        _log(operation, streamId, false, QStringLiteral("play_error"));
    } else {
        _log(operation, streamId, true, QString());
    }
}

int MerovoAdditionalVideoStreams::_rowOf(const QString &streamId) const
{
    for (qsizetype row = 0; row < _streams.size(); ++row) {
        if (_streams.at(row).streamId == streamId) {
            return int(row);
        }
    }
    return -1;
}

void MerovoAdditionalVideoStreams::_log(const QString &operation, const QString &streamId, bool success,
                                        const QString &errorType) const
{
    MerovoDiagnostics record;
    record.operation = operation;
    record.towerId = _towerId.text();
    record.streamId = streamId;
    record.success = success;
    record.errorType = errorType;
    record.log();
}

#include "moc_MerovoAdditionalVideoStreams.cpp"
