#include "MerovoTerminalModel.h"

#include "Fact.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"

namespace {

// The first of the keys that the object holds (a null value counts), else undefined.
QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString name = QLatin1String(key);
        if (object.contains(name)) {
            return object.value(name);
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

QString text(const QJsonValue &value)
{
    return value.toVariant().toString();
}

QString softwareVersionOf(const QJsonObject &object, bool &present)
{
    QJsonValue version = firstPresent(object, {"software_version", "softwareVersion"});
    if (version.isUndefined()) {
        const QJsonObject software = object.value(QStringLiteral("software")).toObject();
        version = firstPresent(software, {"version"});
    }
    present = !version.isUndefined();
    return text(version);
}

QJsonValue capabilitiesOf(const QJsonObject &object)
{
    if (object.contains(QStringLiteral("capabilities"))) {
        return object.value(QStringLiteral("capabilities"));
    }
    return firstPresent(object.value(QStringLiteral("software")).toObject(), {"capabilities"});
}

QJsonArray additionalStreamsOf(const QJsonObject &object, bool &present)
{
    const QJsonValue settings = object.value(QStringLiteral("settings"));
    const QJsonValue streams = settings.toObject().value(QStringLiteral("additionalVideoStreams"));
    present = settings.isObject() && settings.toObject().contains(QStringLiteral("additionalVideoStreams"));
    return streams.toArray();
}

QDateTime parseDate(const QJsonValue &value)
{
    if (!value.isString()) {
        return {};
    }
    QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!date.isValid()) {
        date = QDateTime::fromString(value.toString(), Qt::ISODate);
    }
    return date;
}

MerovoTerminalModel::TerminalEntry entryFrom(const QJsonObject &object)
{
    MerovoTerminalModel::TerminalEntry entry;
    entry.mongoId = text(object.value(QStringLiteral("_id")));
    entry.towerId = text(object.value(QStringLiteral("id")));
    entry.displayName = text(object.value(QStringLiteral("name")));
    entry.online = object.value(QStringLiteral("is_online")).toBool(false);
    entry.active = firstPresent(object, {"is_active", "active"}).toBool(false);
    entry.disconnectedAt = parseDate(object.value(QStringLiteral("disconnected_at")));
    bool present = false;
    entry.softwareVersion = softwareVersionOf(object, present);
    entry.capabilities = capabilitiesOf(object);
    entry.permissions = object.value(QStringLiteral("permissions"));
    entry.controlState = firstPresent(object, {"userControl", "control_state", "controlState"});
    entry.videoState = firstPresent(object, {"video_state", "videoState", "video"});
    entry.mavlinkState = firstPresent(object, {"mavlink_state", "mavlinkState", "mavlink_port"});
    for (const QJsonValue &team : firstPresent(object, {"team_ids", "teamIds", "teams"}).toArray()) {
        QString id;
        if (team.isObject()) {
            const QJsonObject teamObject = team.toObject();
            id = text(teamObject.contains(QStringLiteral("_id")) ? teamObject.value(QStringLiteral("_id"))
                                                                  : teamObject.value(QStringLiteral("id")));
        } else if (team.isString()) {
            id = team.toString();
        }
        if (!id.isEmpty()) {
            entry.teamIds.append(id);
        }
    }
    entry.additionalVideoStreams = additionalStreamsOf(object, present);
    return entry;
}

} // namespace

MerovoTerminalFilterModel::MerovoTerminalFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void MerovoTerminalFilterModel::setShowOfflineTerminals(bool show)
{
    if (show != _showOfflineTerminals) {
        _showOfflineTerminals = show;
        invalidateRowsFilter();
    }
}

void MerovoTerminalFilterModel::setViewPermission(bool allowed)
{
    if (allowed != _viewPermission) {
        _viewPermission = allowed;
        invalidateRowsFilter();
    }
}

bool MerovoTerminalFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (_showOfflineTerminals && _viewPermission) {
        return true;
    }
    return sourceModel()->index(sourceRow, 0, sourceParent).data(MerovoTerminalModel::OnlineRole).toBool();
}

MerovoTerminalModel::MerovoTerminalModel(QObject *parent)
    : QAbstractListModel(parent)
    , _filterModel(new MerovoTerminalFilterModel(this))
{
    _filterModel->setSourceModel(this);
    if (SettingsManager *settings = SettingsManager::instance()) {
        if (MerovoSettings *merovo = settings->merovoSettings()) {
            Fact *show = merovo->showOfflineTerminals();
            _filterModel->setShowOfflineTerminals(show->rawValue().toBool());
            connect(show, &Fact::rawValueChanged, _filterModel,
                    [filter = _filterModel](const QVariant &value) { filter->setShowOfflineTerminals(value.toBool()); });
        }
    }
}

int MerovoTerminalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _terminals.size();
}

QVariant MerovoTerminalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= _terminals.size()) {
        return {};
    }
    const TerminalEntry &entry = _terminals.at(index.row());
    switch (role) {
    case MongoIdRole:
        return entry.mongoId;
    case TowerIdRole:
        return entry.towerId;
    case DisplayNameRole:
        return entry.displayName;
    case OnlineRole:
        return entry.online;
    case ActiveRole:
        return entry.active;
    case DisconnectedAtRole:
        return entry.disconnectedAt;
    case SoftwareVersionRole:
        return entry.softwareVersion;
    case CapabilitiesRole:
        return entry.capabilities.toVariant();
    case PermissionsRole:
        return entry.permissions.toVariant();
    case ControlStateRole:
        return entry.controlState.toVariant();
    case VideoStateRole:
        return entry.videoState.toVariant();
    case MavlinkStateRole:
        return entry.mavlinkState.toVariant();
    case TeamIdsRole:
        return entry.teamIds;
    default:
        return {};
    }
}

QHash<int, QByteArray> MerovoTerminalModel::roleNames() const
{
    return {
        {MongoIdRole, "mongoId"},
        {TowerIdRole, "towerId"},
        {DisplayNameRole, "displayName"},
        {OnlineRole, "online"},
        {ActiveRole, "active"},
        {DisconnectedAtRole, "disconnectedAt"},
        {SoftwareVersionRole, "softwareVersion"},
        {CapabilitiesRole, "capabilities"},
        {PermissionsRole, "permissions"},
        {ControlStateRole, "controlState"},
        {VideoStateRole, "videoState"},
        {MavlinkStateRole, "mavlinkState"},
        {TeamIdsRole, "teamIds"},
    };
}

void MerovoTerminalModel::populateFromTowers(const QJsonArray &towers)
{
    beginResetModel();
    const qsizetype room = qMax(_terminals.size(), towers.size());
    _terminals.clear();
    _terminals.reserve(room);
    for (const QJsonValue &tower : towers) {
        if (tower.isObject()) {
            _terminals.append(entryFrom(tower.toObject()));
        }
    }
    endResetModel();
}

int MerovoTerminalModel::_rowOf(const QString &towerId) const
{
    if (towerId.isEmpty()) {
        return -1;
    }
    for (int row = 0; row < _terminals.size(); ++row) {
        if (_terminals.at(row).towerId == towerId) {
            return row;
        }
    }
    return -1;
}

std::optional<MerovoTerminalModel::TerminalEntry> MerovoTerminalModel::findTerminal(const QString &towerId) const
{
    const int row = _rowOf(towerId);
    if (row < 0) {
        return std::nullopt;
    }
    return _terminals.at(row);
}

void MerovoTerminalModel::handleTowerNew(const QJsonObject &payload)
{
    const int row = _rowOf(text(payload.value(QStringLiteral("tower_id"))));
    if (row < 0) {
        return;
    }
    TerminalEntry &entry = _terminals[row];
    QList<int> roles;
    if (!entry.online) {
        entry.online = true;
        roles.append(OnlineRole);
    }
    if (entry.disconnectedAt.isValid()) {
        entry.disconnectedAt = QDateTime();
        roles.append(DisconnectedAtRole);
    }
    if (!roles.isEmpty()) {
        emit dataChanged(index(row), index(row), roles);
    }
}

void MerovoTerminalModel::handleTowerDisconnect(const QJsonObject &payload)
{
    const QJsonObject tower = payload.value(QStringLiteral("tower")).toObject();
    const int row = _rowOf(text(tower.value(QStringLiteral("tower_id"))));
    if (row < 0) {
        return;
    }
    TerminalEntry &entry = _terminals[row];
    entry.online = false;
    entry.disconnectedAt = QDateTime::currentDateTimeUtc();
    emit dataChanged(index(row), index(row), {OnlineRole, DisconnectedAtRole});
}

void MerovoTerminalModel::handleTowerUpdated(const QJsonObject &payload)
{
    const int row = _rowOf(text(payload.value(QStringLiteral("tower_id"))));
    if (row < 0) {
        return;
    }
    const QJsonObject tower = payload.value(QStringLiteral("tower")).toObject();
    TerminalEntry &entry = _terminals[row];
    QList<int> roles;
    bool present = false;
    const QString version = softwareVersionOf(tower, present);
    if (present && version != entry.softwareVersion) {
        entry.softwareVersion = version;
        roles.append(SoftwareVersionRole);
    }
    const QJsonValue capabilities = capabilitiesOf(tower);
    if (!capabilities.isUndefined() && capabilities != entry.capabilities) {
        entry.capabilities = capabilities;
        roles.append(CapabilitiesRole);
    }
    const QJsonArray streams = additionalStreamsOf(tower, present);
    if (present) {
        entry.additionalVideoStreams = streams;
    }
    if (!roles.isEmpty()) {
        emit dataChanged(index(row), index(row), roles);
    }
}

void MerovoTerminalModel::setViewPermission(bool allowed)
{
    _filterModel->setViewPermission(allowed);
}

#include "moc_MerovoTerminalModel.cpp"
