#include "GeoFenceController.h"

#include "AppSettings.h"
#include "FactMetaData.h"
#include "GeoFenceManager.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "ParameterManager.h"
#include "PlanMasterController.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtQml/QQmlEngine>

#include <algorithm>

ZVR_LOGGING_CATEGORY(GeoFenceControllerLog, "PlanManager.GeoFenceController")

QMap<QString, FactMetaData *> GeoFenceController::s_geoFenceMetaDataMap;

namespace {

constexpr const char *kGeoFenceVersionKey = "version";
constexpr const char *kGeoFencePolygonsKey = "polygons";
constexpr const char *kGeoFenceCirclesKey = "circles";
constexpr const char *kGeoFenceBreachReturnKey = "breachReturn";
// Shapes added to the view never cover more than this, however far out the map is zoomed.
constexpr double kGeoFenceMaxShapeHalfSize = 1500.0;
constexpr double kGeoFenceShapeViewFraction = 0.75;

const QString kGeoFencePx4CircularFenceParam = QStringLiteral("GF_MAX_HOR_DIST");
const QString kGeoFenceApmRadiusParam = QStringLiteral("FENCE_RADIUS");
const QString kGeoFenceApmEnableParam = QStringLiteral("FENCE_ENABLE");
const QString kGeoFenceApmTypeParam = QStringLiteral("FENCE_TYPE");
// The circle bit of ArduPilot's FENCE_TYPE bitmask.
constexpr unsigned kGeoFenceApmCircleTypeBit = 2;

} // namespace

GeoFenceController::GeoFenceController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
    , _managerVehicle(masterController->managerVehicle())
    , _breachReturnAltitudeFact(0, QStringLiteral("Altitude"), FactMetaData::valueTypeDouble)
{
    _geoFenceManager = _managerVehicle ? _managerVehicle->geoFenceManager() : nullptr;
    QQmlEngine::setObjectOwnership(&_polygons, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&_circles, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&_breachReturnAltitudeFact, QQmlEngine::CppOwnership);

    _breachReturnDefaultAltitude =
        SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue().toDouble();
    if (s_geoFenceMetaDataMap.isEmpty()) {
        s_geoFenceMetaDataMap =
            FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/BreachReturn.FactMetaData.json"), nullptr);
    }
    if (FactMetaData *metaData = s_geoFenceMetaDataMap.value(QStringLiteral("Altitude"))) {
        _breachReturnAltitudeFact.setMetaData(metaData);
    }
    _breachReturnAltitudeFact.setRawValue(_breachReturnDefaultAltitude);

    connect(&_polygons, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged);
    connect(&_circles, &QmlObjectListModel::countChanged, this, &PlanElementController::containsItemsChanged);
    connect(this, &GeoFenceController::breachReturnPointChanged, this, &GeoFenceController::_setDirty);
    connect(&_breachReturnAltitudeFact, &Fact::rawValueChanged, this, &GeoFenceController::_setDirty);
    // A model reports its own state on every shape's change, clean ones included: only an
    // edit marks the fence dirty.
    connect(&_polygons, &QmlObjectListModel::dirtyChanged, this, &GeoFenceController::_polygonDirtyChanged);
    connect(&_circles, &QmlObjectListModel::dirtyChanged, this, &GeoFenceController::_polygonDirtyChanged);
}

GeoFenceController::~GeoFenceController() = default;

void GeoFenceController::start(bool flyView)
{
    qCDebug(GeoFenceControllerLog) << "start flyView" << flyView;
    _managerVehicleChanged(_masterController->managerVehicle());
    connect(_masterController, &PlanMasterController::managerVehicleChanged, this,
            &GeoFenceController::_managerVehicleChanged, Qt::UniqueConnection);
    PlanElementController::start(flyView);
}

void GeoFenceController::_managerVehicleChanged(Vehicle *managerVehicle)
{
    for (const QMetaObject::Connection &connection : std::as_const(_managerConnections)) {
        disconnect(connection);
    }
    _managerConnections.clear();
    _managerVehicle = nullptr;
    _geoFenceManager = nullptr;

    _managerVehicle = managerVehicle;
    if (!_managerVehicle) {
        qWarning() << "GeoFenceController::managerVehicleChanged managerVehicle=nullptr";
        return;
    }

    _geoFenceManager = _managerVehicle->geoFenceManager();
    if (_geoFenceManager) {
        _managerConnections = {
            connect(_geoFenceManager, &GeoFenceManager::loadComplete, this, &GeoFenceController::_managerLoadComplete),
            connect(_geoFenceManager, &GeoFenceManager::sendComplete, this, &GeoFenceController::_managerSendComplete),
            connect(_geoFenceManager, &GeoFenceManager::removeAllComplete, this,
                    &GeoFenceController::_managerRemoveAllComplete),
            connect(_geoFenceManager, &GeoFenceManager::inProgressChanged, this,
                    &PlanElementController::syncInProgressChanged),
        };
    }
    _managerConnections.append(connect(_managerVehicle, &Vehicle::capabilityBitsChanged, this,
                                       [this] { emit supportedChanged(supported()); }));
    if (ParameterManager *parameters = _managerVehicle->parameterManager()) {
        _managerConnections.append(connect(parameters, &ParameterManager::parametersReadyChanged, this,
                                           &GeoFenceController::_parametersReady));
    }

    _parametersReady();
    emit supportedChanged(supported());
}

bool GeoFenceController::supported() const
{
    return _managerVehicle && (_managerVehicle->capabilityBits() & MAV_PROTOCOL_CAPABILITY_MISSION_FENCE);
}

void GeoFenceController::_parametersReady()
{
    for (const QMetaObject::Connection &connection : std::as_const(_parameterConnections)) {
        disconnect(connection);
    }
    _parameterConnections.clear();
    _px4ParamCircularFenceFact = nullptr;
    _apmParamCircularFenceRadiusFact = nullptr;
    _apmParamCircularFenceEnabledFact = nullptr;
    _apmParamCircularFenceTypeFact = nullptr;

    ParameterManager *parameters = _managerVehicle ? _managerVehicle->parameterManager() : nullptr;
    if (!parameters || _managerVehicle->isOfflineEditingVehicle()) {
        emit paramCircularFenceChanged();
        return;
    }

    const auto watch = [this](Fact *fact) {
        _parameterConnections.append(
            connect(fact, &Fact::rawValueChanged, this, &GeoFenceController::paramCircularFenceChanged));
    };
    switch (_managerVehicle->firmwareType()) {
    case MAV_AUTOPILOT_ARDUPILOTMEGA:
        if (!parameters->parameterExists(-1, kGeoFenceApmRadiusParam)
            || !parameters->parameterExists(-1, kGeoFenceApmEnableParam)
            || !parameters->parameterExists(-1, kGeoFenceApmTypeParam)) {
            emit paramCircularFenceChanged();
            return;
        }
        _apmParamCircularFenceRadiusFact = parameters->getParameter(-1, kGeoFenceApmRadiusParam);
        _apmParamCircularFenceEnabledFact = parameters->getParameter(-1, kGeoFenceApmEnableParam);
        _apmParamCircularFenceTypeFact = parameters->getParameter(-1, kGeoFenceApmTypeParam);
        watch(_apmParamCircularFenceRadiusFact);
        watch(_apmParamCircularFenceEnabledFact);
        watch(_apmParamCircularFenceTypeFact);
        break;
    case MAV_AUTOPILOT_PX4:
        if (!parameters->parameterExists(-1, kGeoFencePx4CircularFenceParam)) {
            emit paramCircularFenceChanged();
            return;
        }
        _px4ParamCircularFenceFact = parameters->getParameter(-1, kGeoFencePx4CircularFenceParam);
        watch(_px4ParamCircularFenceFact);
        break;
    default:
        break;
    }
    emit paramCircularFenceChanged();
}

double GeoFenceController::paramCircularFence() const
{
    ParameterManager *parameters = _managerVehicle ? _managerVehicle->parameterManager() : nullptr;
    if (!parameters || _managerVehicle->isOfflineEditingVehicle()) {
        return 0;
    }
    switch (_managerVehicle->firmwareType()) {
    case MAV_AUTOPILOT_ARDUPILOTMEGA: {
        if (!parameters->parameterExists(-1, kGeoFenceApmRadiusParam)
            || !parameters->parameterExists(-1, kGeoFenceApmEnableParam)
            || !parameters->parameterExists(-1, kGeoFenceApmTypeParam)) {
            return 0;
        }
        const bool enabled = parameters->getParameter(-1, kGeoFenceApmEnableParam)->rawValue().toBool();
        const unsigned type = parameters->getParameter(-1, kGeoFenceApmTypeParam)->rawValue().toUInt();
        if (enabled && (type & kGeoFenceApmCircleTypeBit)) {
            return parameters->getParameter(-1, kGeoFenceApmRadiusParam)->rawValue().toDouble();
        }
        return 0;
    }
    case MAV_AUTOPILOT_PX4:
        if (!parameters->parameterExists(-1, kGeoFencePx4CircularFenceParam)) {
            return 0;
        }
        return parameters->getParameter(-1, kGeoFencePx4CircularFenceParam)->rawValue().toDouble();
    default:
        return 0;
    }
}

void GeoFenceController::setBreachReturnPoint(const QGeoCoordinate &breachReturnPoint)
{
    if (breachReturnPoint == _breachReturnPoint) {
        return;
    }
    _breachReturnPoint = breachReturnPoint;
    _setDirty();
    emit breachReturnPointChanged(breachReturnPoint);
}

GeoFenceController::ShapeArea GeoFenceController::_shapeArea(const QGeoCoordinate &topLeft,
                                                             const QGeoCoordinate &bottomRight)
{
    const QGeoCoordinate topRight(topLeft.latitude(), bottomRight.longitude());
    const QGeoCoordinate bottomLeft(bottomRight.latitude(), topLeft.longitude());
    ShapeArea area;
    area.halfWidth = topLeft.distanceTo(topRight) / 2.0;
    area.halfHeight = topLeft.distanceTo(bottomLeft) / 2.0;
    area.center = QGeoCoordinate(topLeft.atDistanceAndAzimuth(area.halfHeight, 180).latitude(),
                                 topLeft.atDistanceAndAzimuth(area.halfWidth, 90).longitude());
    return area;
}

void GeoFenceController::addInclusionPolygon(QGeoCoordinate topLeft, QGeoCoordinate bottomRight)
{
    const ShapeArea area = _shapeArea(topLeft, bottomRight);
    const double w = std::min(area.halfWidth * kGeoFenceShapeViewFraction, kGeoFenceMaxShapeHalfSize);
    const double h = std::min(area.halfHeight * kGeoFenceShapeViewFraction, kGeoFenceMaxShapeHalfSize);

    auto *polygon = new ZVRFencePolygon(true /* inclusion */, this);
    polygon->appendVertex(area.center.atDistanceAndAzimuth(w, -90).atDistanceAndAzimuth(h, 0));
    polygon->appendVertex(area.center.atDistanceAndAzimuth(w, 90).atDistanceAndAzimuth(h, 0));
    polygon->appendVertex(area.center.atDistanceAndAzimuth(w, 90).atDistanceAndAzimuth(h, 180));
    polygon->appendVertex(area.center.atDistanceAndAzimuth(w, -90).atDistanceAndAzimuth(h, 180));
    _polygons.insert(_polygons.count(), polygon);

    clearAllInteractive();
    polygon->setInteractive(true);
}

void GeoFenceController::addInclusionCircle(QGeoCoordinate topLeft, QGeoCoordinate bottomRight)
{
    const ShapeArea area = _shapeArea(topLeft, bottomRight);
    const double radius = std::min(std::min(area.halfWidth, area.halfHeight) * kGeoFenceShapeViewFraction,
                                   kGeoFenceMaxShapeHalfSize);

    auto *circle = new ZVRFenceCircle(area.center, radius, true /* inclusion */, this);
    _circles.insert(_circles.count(), circle);

    clearAllInteractive();
    circle->setInteractive(true);
}

void GeoFenceController::deletePolygon(int index)
{
    if (index < 0 || index >= _polygons.count()) {
        return;
    }
    _polygons.removeAt(index)->deleteLater();
}

void GeoFenceController::deleteCircle(int index)
{
    if (index < 0 || index >= _circles.count()) {
        return;
    }
    _circles.removeAt(index)->deleteLater();
}

void GeoFenceController::clearAllInteractive()
{
    for (int i = 0; i < _polygons.count(); ++i) {
        _polygons.value<ZVRFencePolygon>(i)->setInteractive(false);
    }
    for (int i = 0; i < _circles.count(); ++i) {
        _circles.value<ZVRFenceCircle>(i)->setInteractive(false);
    }
}

void GeoFenceController::removeAll()
{
    setBreachReturnPoint(QGeoCoordinate());
    _polygons.clearAndDeleteContents();
    _circles.clearAndDeleteContents();
}

bool GeoFenceController::containsItems() const
{
    return _polygons.count() > 0 || _circles.count() > 0;
}

bool GeoFenceController::syncInProgress() const
{
    return _geoFenceManager && _geoFenceManager->inProgress();
}

void GeoFenceController::_setDirty()
{
    if (!_dirty && !_clearingDirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void GeoFenceController::_polygonDirtyChanged(bool dirty)
{
    if (dirty) {
        _setDirty();
    }
}

void GeoFenceController::setDirty(bool dirty)
{
    if (dirty == _dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        // Each shape's clean signal reaches the models and comes back here; it is not an edit.
        _clearingDirty = true;
        for (int i = 0; i < _polygons.count(); ++i) {
            auto *polygon = _polygons.value<ZVRFencePolygon>(i);
            if (polygon->dirty()) {
                polygon->setDirty(false);
            }
        }
        for (int i = 0; i < _circles.count(); ++i) {
            auto *circle = _circles.value<ZVRFenceCircle>(i);
            if (circle->dirty()) {
                circle->setDirty(false);
            }
        }
        _polygons.setDirty(false);
        _circles.setDirty(false);
        _clearingDirty = false;
    }
    emit dirtyChanged(dirty);
}

QGeoCoordinate GeoFenceController::_breachReturnPointWithEditedAltitude() const
{
    QGeoCoordinate point = _breachReturnPoint;
    if (point.isValid()) {
        point.setAltitude(_breachReturnAltitudeFact.rawValue().toDouble());
    }
    return point;
}

void GeoFenceController::save(QJsonObject &json)
{
    json[QLatin1String(kGeoFenceVersionKey)] = kJsonCurrentVersion;

    QJsonArray polygons;
    for (int i = 0; i < _polygons.count(); ++i) {
        QJsonObject polygon;
        _polygons.value<ZVRFencePolygon>(i)->saveToJson(polygon);
        polygons.append(polygon);
    }
    json[QLatin1String(kGeoFencePolygonsKey)] = polygons;

    QJsonArray circles;
    for (int i = 0; i < _circles.count(); ++i) {
        QJsonObject circle;
        _circles.value<ZVRFenceCircle>(i)->saveToJson(circle);
        circles.append(circle);
    }
    json[QLatin1String(kGeoFenceCirclesKey)] = circles;

    if (_breachReturnPoint.isValid()) {
        // Stored without a change signal: the point itself did not move.
        _breachReturnPoint = _breachReturnPointWithEditedAltitude();
        QJsonValue point;
        GeoJsonHelper::saveGeoCoordinate(_breachReturnPoint, true /* writeAltitude */, point);
        json[QLatin1String(kGeoFenceBreachReturnKey)] = point;
    }
}

bool GeoFenceController::load(const QJsonObject &json, QString &errorString)
{
    setBreachReturnPoint(QGeoCoordinate());
    _polygons.clearAndDeleteContents();
    _circles.clearAndDeleteContents();
    errorString.clear();

    // Fences before version 2 were kept elsewhere; such a section loads as no fence.
    const QJsonValue version = json.value(QLatin1String(kGeoFenceVersionKey));
    if (version.isUndefined() || (version.isDouble() && version.toDouble() == 1.0)) {
        return true;
    }

    const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {kGeoFenceVersionKey, QJsonValue::Double, true},
        {kGeoFenceCirclesKey, QJsonValue::Array, true},
        {kGeoFencePolygonsKey, QJsonValue::Array, true},
        {kGeoFenceBreachReturnKey, QJsonValue::Array, false},
    };
    if (!JsonParsing::validateKeys(json, keyInfo, errorString)) {
        return false;
    }
    if (version.toInt() != kJsonCurrentVersion) {
        errorString = tr("GeoFence supports version %1").arg(kJsonCurrentVersion);
        return false;
    }

    const QJsonArray polygons = json.value(QLatin1String(kGeoFencePolygonsKey)).toArray();
    for (const QJsonValue &value : polygons) {
        if (!value.isObject()) {
            errorString = tr("GeoFence polygon not stored as object");
            return false;
        }
        auto *polygon = new ZVRFencePolygon(false /* inclusion */, this);
        if (!polygon->loadFromJson(value.toObject(), true /* required */, errorString)) {
            delete polygon;
            return false;
        }
        _polygons.insert(_polygons.count(), polygon);
    }

    const QJsonArray circles = json.value(QLatin1String(kGeoFenceCirclesKey)).toArray();
    for (const QJsonValue &value : circles) {
        if (!value.isObject()) {
            errorString = tr("GeoFence circle not stored as object");
            return false;
        }
        auto *circle = new ZVRFenceCircle(this);
        if (!circle->loadFromJson(value.toObject(), errorString)) {
            delete circle;
            return false;
        }
        _circles.insert(_circles.count(), circle);
    }

    if (json.contains(QLatin1String(kGeoFenceBreachReturnKey))) {
        if (!GeoJsonHelper::loadGeoCoordinate(json.value(QLatin1String(kGeoFenceBreachReturnKey)),
                                              true /* altitudeRequired */, _breachReturnPoint, errorString)) {
            return false;
        }
        _breachReturnAltitudeFact.setRawValue(_breachReturnPoint.altitude());
    } else {
        _breachReturnPoint = QGeoCoordinate();
        _breachReturnAltitudeFact.setRawValue(_breachReturnDefaultAltitude);
    }

    emit breachReturnPointChanged(_breachReturnPoint);
    setDirty(false);
    return true;
}

void GeoFenceController::sendToVehicle()
{
    if (_masterController->offline()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::sendToVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::sendToVehicle called while syncInProgress";
        return;
    }
    if (!_geoFenceManager) {
        return;
    }
    qCDebug(GeoFenceControllerLog) << "GeoFenceController::sendToVehicle";
    // The edited return altitude travels with the point, as it does into a saved plan.
    _geoFenceManager->sendToVehicle(_breachReturnPointWithEditedAltitude(), _polygons, _circles);
    setDirty(false);
}

void GeoFenceController::loadFromVehicle()
{
    if (_masterController->offline()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::loadFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::loadFromVehicle called while syncInProgress";
        return;
    }
    if (!_geoFenceManager) {
        return;
    }
    _itemsRequested = true;
    _geoFenceManager->loadFromVehicle();
}

void GeoFenceController::removeAllFromVehicle()
{
    if (_masterController->offline()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::removeAllFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::removeAllFromVehicle called while syncInProgress";
        return;
    }
    if (!_geoFenceManager) {
        return;
    }
    _geoFenceManager->removeAll();
}

bool GeoFenceController::showPlanFromManagerVehicle()
{
    qCDebug(GeoFenceControllerLog) << "showPlanFromManagerVehicle _flyView" << _flyView;
    if (_masterController->offline()) {
        qCCritical(GeoFenceControllerLog) << "GeoFenceController::showPlanFromManagerVehicle called while offline";
        return true;
    }
    _itemsRequested = true;
    if (!_managerVehicle->initialPlanRequestComplete()) {
        qCDebug(GeoFenceControllerLog) << "showPlanFromManagerVehicle: !initialPlanRequestComplete, wait for signal";
        return true;
    }
    if (syncInProgress()) {
        qCDebug(GeoFenceControllerLog) << "showPlanFromManagerVehicle: syncInProgress wait for signal";
        return true;
    }
    qCDebug(GeoFenceControllerLog) << "showPlanFromManagerVehicle: sync complete simulate signal";
    _managerLoadComplete();
    return false;
}

void GeoFenceController::_managerLoadComplete()
{
    if (!_geoFenceManager) {
        return;
    }
    const bool editorHoldsFence = _polygons.count() > 0 || _circles.count() > 0 || _breachReturnPoint.isValid();
    // A download nobody asked for does not overwrite a fence being edited.
    if (_flyView || _itemsRequested || !editorHoldsFence) {
        _setReturnPointFromManager(_geoFenceManager->breachReturnPoint());
        _setFenceFromManager(_geoFenceManager->polygons(), _geoFenceManager->circles());
        setDirty(false);
        emit loadComplete();
    }
    _itemsRequested = false;
}

void GeoFenceController::_setReturnPointFromManager(QGeoCoordinate breachReturnPoint)
{
    _breachReturnPoint = breachReturnPoint;
    emit breachReturnPointChanged(breachReturnPoint);
    _breachReturnAltitudeFact.setRawValue(breachReturnPoint.isValid() ? breachReturnPoint.altitude()
                                                                      : _breachReturnDefaultAltitude);
}

void GeoFenceController::_setFenceFromManager(const QList<ZVRFencePolygon> &polygons,
                                              const QList<ZVRFenceCircle> &circles)
{
    _polygons.clearAndDeleteContents();
    _circles.clearAndDeleteContents();
    for (const ZVRFencePolygon &polygon : polygons) {
        _polygons.insert(_polygons.count(), new ZVRFencePolygon(polygon, this));
    }
    for (const ZVRFenceCircle &circle : circles) {
        _circles.insert(_circles.count(), new ZVRFenceCircle(circle, this));
    }
    setDirty(false);
}

void GeoFenceController::_managerSendComplete(bool error)
{
    if (_flyView && !error) {
        showPlanFromManagerVehicle();
    }
}

void GeoFenceController::_managerRemoveAllComplete(bool error)
{
    if (!error) {
        showPlanFromManagerVehicle();
    }
}

#include "moc_GeoFenceController.cpp"
