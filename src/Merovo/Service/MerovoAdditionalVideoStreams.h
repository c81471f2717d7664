#pragma once

#include "MerovoApiResult.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

class MerovoSocketClient;

// The connected terminal's extra camera streams, one row each. Commands are fire-and-forget
// socket events; rows follow the terminal's events. Tokens stay in memory. Main thread only.
class MerovoAdditionalVideoStreams : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        StreamIdRole = Qt::UserRole + 1,
        NameRole,
        EnabledRole,
        RunningRole,
        MediaUrlRole,
        ErrorMessageRole,
    };

    MerovoAdditionalVideoStreams(MerovoSocketClient *socketClient, QUrl rtspBaseUrl,
                                 MerovoIdentifier<MerovoTowerIdTag> towerId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTerminalStreams(const QJsonArray &streams);
    void setCanOperate(bool canOperate) { _canOperate = canOperate; }

    Q_INVOKABLE void startStream(const QString &streamId);
    Q_INVOKABLE void stopStream(const QString &streamId);

private:
    enum class Pending : quint8 { Play = 1, Stop = 2 };

    struct Entry
    {
        QString streamId;
        QString name;
        QString videoToken;
        QString errorMessage;
        QUrl mediaUrl;
        bool enabled = false;
        bool running = false;
    };

    bool _subscribe();
    void _sendStreamCommand(const MerovoIdentifier<MerovoStreamSuffixTag> &streamId, Pending pending);
    void _failEntry(int row, const QString &message, const QString &errorType);
    void _setErrorMessage(int row, const QString &message);
    void _onEvent(const QString &eventName, const QJsonArray &arguments);
    void _handleStreamEvent(const QString &eventName, const QJsonObject &argument);
    int _rowOf(const QString &streamId) const;
    void _log(const QString &operation, const QString &streamId, bool success, const QString &errorType) const;

    QPointer<MerovoSocketClient> _socketClient;
    QUrl _rtspBaseUrl;
    MerovoIdentifier<MerovoTowerIdTag> _towerId;
    QList<Entry> _streams;
    bool _canOperate = false;
};
