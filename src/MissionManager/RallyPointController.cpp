#include "RallyPointController.h"

#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "RallyPoint.h"
#include "RallyPointManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtQml/QQmlEngine>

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
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void RallyPointController::removeAll()
{
    _points->clearAndDeleteContents();
    setDirty(true);
}

void RallyPointController::_replacePoints(const QList<QGeoCoordinate> &coordinates)
{
    _points->clearAndDeleteContents();
    QList<QObject *> newPoints;
    newPoints.reserve(coordinates.count());
    for (const QGeoCoordinate &coordinate : coordinates) {
        newPoints.append(new RallyPoint(coordinate, this));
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
    _replacePoints(coordinates);
    setDirty(false);
    return true;
}

void RallyPointController::loadFromVehicle()
{
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::loadFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::loadFromVehicle called while syncInProgress";
        return;
    }
    _loadRequested = true;
    if (_rallyPointManager) {
        _rallyPointManager->loadFromVehicle();
    }
}

void RallyPointController::sendToVehicle()
{
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::sendToVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::sendToVehicle called while syncInProgress";
        return;
    }
    qCDebug(RallyPointControllerLog) << "RallyPointController::sendToVehicle";
    setDirty(false);
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < _points->count(); ++i) {
        if (auto *point = _points->value<RallyPoint>(i)) {
            coordinates.append(point->coordinate());
        }
    }
    if (_rallyPointManager) {
        _rallyPointManager->sendToVehicle(coordinates);
    }
}

void RallyPointController::removeAllFromVehicle()
{
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::removeAllFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(RallyPointControllerLog)
            << "RallyPointController::removeAllFromVehicle called while syncInProgress";
        return;
    }
    if (_rallyPointManager) {
        _rallyPointManager->clearPoints();
        _rallyPointManager->removeAll();
    }
}

bool RallyPointController::showPlanFromManagerVehicle()
{
    qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle _flyView" << _flyView;
    if (_masterController->offline()) {
        qCCritical(RallyPointControllerLog) << "RallyPointController::showPlanFromManagerVehicle called while offline";
        return true;
    }
    if (!_managerVehicle || !_managerVehicle->initialPlanRequestComplete()) {
        qCDebug(RallyPointControllerLog) << "showPlanFromManagerVehicle: !initialPlanRequestComplete, wait for signal";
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
    emit loadComplete();
    _loadRequested = false;
}

void RallyPointController::_managerSendComplete(bool error)
{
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
