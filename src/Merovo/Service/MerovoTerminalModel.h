#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QSortFilterProxyModel>

#include <optional>

// Hides offline terminals unless offline ones may be shown and the user may view them.
class MerovoTerminalFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MerovoTerminalFilterModel(QObject *parent = nullptr);

    void setShowOfflineTerminals(bool show);
    void setViewPermission(bool allowed);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool _showOfflineTerminals = true;
    bool _viewPermission = true;
};

// The organization's terminals ("towers"), from the REST inventory and the socket events.
class MerovoTerminalModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *filteredModel READ filteredModel CONSTANT)

public:
    enum Role {
        MongoIdRole = Qt::UserRole + 1,
        TowerIdRole,
        DisplayNameRole,
        OnlineRole,
        ActiveRole,
        DisconnectedAtRole,
        SoftwareVersionRole,
        CapabilitiesRole,
        PermissionsRole,
        ControlStateRole,
        VideoStateRole,
        MavlinkStateRole,
        TeamIdsRole,
    };

    struct TerminalEntry
    {
        QString mongoId;
        QString towerId;
        QString displayName;
        bool online = false;
        bool active = false;
        QDateTime disconnectedAt;
        QString softwareVersion;
        QJsonValue capabilities = QJsonValue(QJsonValue::Undefined);
        QJsonValue permissions = QJsonValue(QJsonValue::Undefined);
        QJsonValue controlState = QJsonValue(QJsonValue::Undefined);
        QJsonValue videoState = QJsonValue(QJsonValue::Undefined);
        QJsonValue mavlinkState = QJsonValue(QJsonValue::Undefined);
        QStringList teamIds;
        QJsonArray additionalVideoStreams;
    };

    explicit MerovoTerminalModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QAbstractItemModel *filteredModel() const { return _filterModel; }

    void populateFromTowers(const QJsonArray &towers);
    void handleTowerNew(const QJsonObject &payload);
    void handleTowerDisconnect(const QJsonObject &payload);
    void handleTowerUpdated(const QJsonObject &payload);
    void setViewPermission(bool allowed);
    std::optional<TerminalEntry> findTerminal(const QString &towerId) const;

private:
    int _rowOf(const QString &towerId) const;

    QList<TerminalEntry> _terminals;
    MerovoTerminalFilterModel *_filterModel = nullptr;
};
