#include "RallyPointController.h"

#include "AppSettings.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "RallyPoint.h"
#include "RallyPointManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtQml/QQmlEngine>

#include <cmath>
#include <utility>

ZVR_LOGGING_CATEGORY(RallyPointControllerLog, "PlanManager.RallyPointController")

namespace {

constexpr const char *kRallyPointControllerVersionKey = "version";
constexpr const char *kRallyPointControllerPointsKey = "points";

} // namespace

RallyPointController::RallyPointController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
    , _managerVehicle(masterController->managerVehicle())
    , _points(new QmlObjectListModel(this))
{
    _rallyPointManager = _managerVehicle ? _managerVehicle->rallyPointManager() : nullptr;
    QQmlEngine::setObjectOwnership(_points, QQmlEngine::CppOwnership);
    connect(_points, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged);
}

void RallyPointController::start(bool flyView)
{
    qCDebug(RallyPointControllerLog) << "start flyView" << flyView;
    _managerVehicleChanged(_masterController->managerVehicle());
    connect(_masterController, &PlanMasterController::managerVehicleChanged, this,
            &RallyPointController::_managerVehicleChanged, Qt::UniqueConnection);
    PlanElementController::start(flyView);
}

void RallyPointController::_managerVehicleChanged(Vehicle *managerVehicle)
{
    for (const QMetaObject::Connection &connection : std::as_const(_managerConnections)) {
        disconnect(connection);
    }
    _managerConnections.clear();
    _managerVehicle = nullptr;
    _rallyPointManager = nullptr;
    _sendPending = false;

    _managerVehicle = managerVehicle;
    if (!_managerVehicle) {
        qCWarning(RallyPointControllerLog) << "RallyPointController::managerVehicleChanged managerVehicle=NULL";
        return;
    }
    _rallyPointManager = _managerVehicle->rallyPointManager();
    if (_rallyPointManager) {
        _managerConnections = {
            connect(_rallyPointManager, &RallyPointManager::loadComplete, this,
                    &RallyPointController::_managerLoadComplete),
            connect(_rallyPointManager, &RallyPointManager::sendComplete, this,
                    &RallyPointController::_managerSendComplete),
            connect(_rallyPointManager, &RallyPointManager::removeAllComplete, this,
                    &RallyPointController::_managerRemoveAllComplete),
            connect(_rallyPointManager, &RallyPointManager::inProgressChanged, this,
                    &PlanElementController::syncInProgressChanged),
        };
    }
    _managerConnections.append(connect(_managerVehicle, &Vehicle::capabilityBitsChanged, this,
                                       [this] { emit supportedChanged(supported()); }));
    emit supportedChanged(supported());
}

bool RallyPointController::supported() const
{
    return _managerVehicle && (_managerVehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_MISSION_RALLY);
}

bool RallyPointController::syncInProgress() const
{
    return _rallyPointManager && _rallyPointManager->inProgress();
}

bool RallyPointController::containsItems() const
{
    return _points->count() > 0;
}

void RallyPointController::setDirty(bool dirty)
{
    if (dirty && _sendPending) {
        _editedWhileSending = true;
    }
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void RallyPointController::removeAll()
{
    _points->clearAndDeleteContents();
    setDirty(true);
    setCurrentRallyPoint(nullptr);
}

void RallyPointController::setCurrentRallyPoint(QObject *rallyPoint)
{
    if (_currentRallyPoint != rallyPoint) {
        _currentRallyPoint = rallyPoint;
        emit currentRallyPointChanged(rallyPoint);
    }
}

void RallyPointController::_setFirstPointCurrent()
{
    setCurrentRallyPoint(_points->count() > 0 ? _points->get(0) : nullptr);
}

RallyPoint *RallyPointController::_newPoint(const QGeoCoordinate &coordinate)
{
    auto *point = new RallyPoint(coordinate, this);
    // A field typed in or a point dragged is an unsaved change of the plan.
    connect(point, &RallyPoint::coordinateChanged, this, [this] { setDirty(true); });
    return point;
}

void RallyPointController::addPoint(QGeoCoordinate point)
{
    // The first point at the mission's default altitude, for every vehicle: at the field's
    // default (0 m above home) a vehicle returning to it would come down onto the ground.
    double altitude = SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue().toDouble();
    if (_points->count() > 0) {
        altitude = _points->value<RallyPoint>(_points->count() - 1)->coordinate().altitude();
    }
    point.setAltitude(altitude);
    RallyPoint *newPoint = _newPoint(point);
    _points->append(newPoint);
    setCurrentRallyPoint(newPoint);
    setDirty(true);
}

void RallyPointController::removePoint(QObject *rallyPoint)
{
    bool removed = false;
    for (int i = _points->count() - 1; i >= 0; --i) {
        if (_points->get(i) == rallyPoint) {
            _points->removeAt(i)->deleteLater();
            removed = true;
        }
    }
    setCurrentRallyPoint(_points->count() > 0 ? _points->get(_points->count() - 1) : nullptr);
    if (removed) {
        setDirty(true);
    }
}

void RallyPointController::_replacePoints(const QList<QGeoCoordinate> &coordinates)
{
    _points->clearAndDeleteContents();
    QList<QObject *> newPoints;
    newPoints.reserve(coordinates.count());
    for (const QGeoCoordinate &coordinate : coordinates) {
        newPoints.append(_newPoint(coordinate));
    }
    // One reset for the whole list, so views rebuild once.
    _points->beginResetModel();
    _points->append(newPoints);
    _points->endResetModel();
}

void RallyPointController::save(QJsonObject &json)
{
    json[QLatin1String(kRallyPointControllerVersionKey)] = kJsonCurrentVersion;
    QJsonArray points;
    for (int i = 0; i < _points->count(); ++i) {
        if (auto *point = _points->value<RallyPoint>(i)) {
            QJsonValue value;
            GeoJsonHelper::saveGeoCoordinate(point->coordinate(), true /* writeAltitude */, value);
            points.append(value);
        }
    }
    json[QLatin1String(kRallyPointControllerPointsKey)] = points;
}

bool RallyPointController::load(const QJsonObject &json, QString &errorString)
{
    removeAll();
    errorString.clear();

    // Version 1 rally points never carried anything usable; they load as none.
    if (json.contains(QLatin1String(kRallyPointControllerVersionKey))
        && json.value(QLatin1String(kRallyPointControllerVersionKey)).toInt() == 1) {
        return true;
    }

    const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {kRallyPointControllerVersionKey, QJsonValue::Double, true},
        {kRallyPointControllerPointsKey, QJsonValue::Array, true},
    };
    if (!JsonParsing::validateKeys(json, keyInfo, errorString)) {
        return false;
    }
    if (json.value(QLatin1String(kRallyPointControllerVersionKey)).toInt() != kJsonCurrentVersion) {
        errorString = tr("Rally Points supports version %1").arg(kJsonCurrentVersion);
        return false;
    }

    QList<QGeoCoordinate> coordinates;
    QString pointsError;
    if (!GeoJsonHelper::loadGeoCoordinateArray(json.value(QLatin1String(kRallyPointControllerPointsKey)),
                                               true /* altitudeRequired */, coordinates, pointsError)) {
        errorString = tr("Rally: %1").arg(pointsError);
        return false;
    }
    // A null in the file reads as NaN, which would go to the vehicle as is.
    for (int i = 0; i < coordinates.count(); ++i) {
        const QGeoCoordinate &c = coordinates.at(i);
        if (!std::isfinite(c.latitude()) || !std::isfinite(c.longitude()) || !std::isfinite(c.altitude())
            || !c.isValid()) {
            errorString = tr("Rally: %1").arg(tr("point %1 has no valid latitude, longitude and altitude").arg(i + 1));
            return false;
        }
    }
    _replacePoints(coordinates);
    setDirty(false);
    _setFirstPointCurrent();
    return true;
}

bool RallyPointController::_refuseSync(const char *operation) const
{
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog).noquote()
            << QStringLiteral("RallyPointController::%1 called while offline").arg(QLatin1String(operation));
        return true;
    }
    if (!_rallyPointManager) {
        qCWarning(RallyPointControllerLog).noquote()
            << QStringLiteral("RallyPointController::%1 called without a manager vehicle").arg(QLatin1String(operation));
        return true;
    }
    if (syncInProgress()) {
        qCCritical(RallyPointControllerLog).noquote()
            << QStringLiteral("RallyPointController::%1 called while syncInProgress").arg(QLatin1String(operation));
        return true;
    }
    return false;
}

void RallyPointController::loadFromVehicle()
{
    if (_refuseSync("loadFromVehicle")) {
        return;
    }
    _loadRequested = true;
    _rallyPointManager->loadFromVehicle();
}

void RallyPointController::sendToVehicle()
{
    if (_refuseSync("sendToVehicle")) {
        return;
    }
    qCDebug(RallyPointControllerLog) << "RallyPointController::sendToVehicle";
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < _points->count(); ++i) {
        if (auto *point = _points->value<RallyPoint>(i)) {
            coordinates.append(point->coordinate());
        }
    }
    // The plan counts as saved on the vehicle only once the upload has succeeded.
    _sendPending = true;
    _editedWhileSending = false;
    _rallyPointManager->sendToVehicle(coordinates);
}

void RallyPointController::removeAllFromVehicle()
{
    if (_refuseSync("removeAllFromVehicle")) {
        return;
    }
    _rallyPointManager->clearPoints();
    _rallyPointManager->removeAll();
}

bool RallyPointController::showPlanFromManagerVehicle()
{
    qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle _flyView" << _flyView;
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::showPlanFromManagerVehicle called while offline";
        return true;
    }
    if (!_managerVehicle || !_rallyPointManager) {
        qCWarning(RallyPointControllerLog) << "RallyPointController::showPlanFromManagerVehicle called without a manager vehicle";
        return true;
    }
    if (!_managerVehicle->initialPlanRequestComplete()) {
        qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle: !initialPlanRequestComplete, wait for signal";
        // The initial download is the one asked for: it replaces the points held.
        _loadRequested = true;
        return true;
    }
    if (syncInProgress()) {
        qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle: syncInProgress wait for signal";
        return true;
    }
    qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle: sync complete";
    _loadRequested = true;
    _managerLoadComplete();
    return false;
}

void RallyPointController::_managerLoadComplete()
{
    // Points being edited are not overwritten by a download nobody asked for.
    if (!_flyView && !_loadRequested && containsItems()) {
        _loadRequested = false;
        return;
    }
    _replacePoints(_rallyPointManager ? _rallyPointManager->points() : QList<QGeoCoordinate>());
    setDirty(false);
    _setFirstPointCurrent();
    emit loadComplete();
    _loadRequested = false;
}

void RallyPointController::_managerSendComplete(bool error)
{
    if (std::exchange(_sendPending, false) && !error && !_editedWhileSending) {
        setDirty(false);
    }
    if (!error && _flyView) {
        showPlanFromManagerVehicle();
    }
}

void RallyPointController::_managerRemoveAllComplete(bool error)
{
    if (!error) {
        showPlanFromManagerVehicle();
    }
}

#include "moc_RallyPointController.cpp"
