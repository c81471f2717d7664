#include "SurveyComplexItem.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "JsonParsing.h"
#include "MissionItem.h"
#include "SettingsFact.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QRectF>

#include <algorithm>
#include <climits>
#include <cmath>

ZVR_LOGGING_CATEGORY(SurveyComplexItemLog, "Plan.SurveyComplexItem")

namespace {
constexpr const char *kSurveyGridAngleName = "GridAngle";
constexpr const char *kSurveyFlyAlternateTransectsName = "FlyAlternateTransects";
constexpr const char *kSurveySplitConcavePolygonsName = "SplitConcavePolygons";

constexpr const char *kSurveyJsonGridAngleKey = "angle";
constexpr const char *kSurveyJsonEntryPointKey = "entryLocation";
constexpr const char *kSurveyJsonFlyAlternateTransectsKey = "flyAlternateTransects";
constexpr const char *kSurveyJsonSplitConcavePolygonsKey = "splitConcavePolygons";

constexpr const char *kSurveyJsonV3GridObjectKey = "grid";
constexpr const char *kSurveyJsonV3GridAltitudeKey = "altitude";
constexpr const char *kSurveyJsonV3GridAltitudeRelativeKey = "relativeAltitude";
constexpr const char *kSurveyJsonV3GridAngleKey = "angle";
constexpr const char *kSurveyJsonV3GridSpacingKey = "spacing";
constexpr const char *kSurveyJsonV3EntryPointKey = "entryLocation";
constexpr const char *kSurveyJsonV3TurnaroundDistKey = "turnAroundDistance";
constexpr const char *kSurveyJsonV3CameraTriggerDistanceKey = "cameraTriggerDistance";
constexpr const char *kSurveyJsonV3CameraTriggerInTurnaroundKey = "cameraTriggerInTurnaround";
constexpr const char *kSurveyJsonV3HoverAndCaptureKey = "hoverAndCapture";
constexpr const char *kSurveyJsonV3GroundResolutionKey = "groundResolution";
constexpr const char *kSurveyJsonV3FrontalOverlapKey = "imageFrontalOverlap";
constexpr const char *kSurveyJsonV3SideOverlapKey = "imageSideOverlap";
constexpr const char *kSurveyJsonV3CameraSensorWidthKey = "sensorWidth";
constexpr const char *kSurveyJsonV3CameraSensorHeightKey = "sensorHeight";
constexpr const char *kSurveyJsonV3CameraResolutionWidthKey = "resolutionWidth";
constexpr const char *kSurveyJsonV3CameraResolutionHeightKey = "resolutionHeight";
constexpr const char *kSurveyJsonV3CameraFocalLengthKey = "focalLength";
constexpr const char *kSurveyJsonV3CameraMinTriggerIntervalKey = "minTriggerInterval";
constexpr const char *kSurveyJsonV3CameraObjectKey = "camera";
constexpr const char *kSurveyJsonV3CameraNameKey = "name";
constexpr const char *kSurveyJsonV3ManualGridKey = "manualGrid";
constexpr const char *kSurveyJsonV3CameraOrientationLandscapeKey = "orientationLandscape";
constexpr const char *kSurveyJsonV3FixedValueIsAltitudeKey = "fixedValueIsAltitude";
constexpr const char *kSurveyJsonV3Refly90DegreesKey = "refly90Degrees";

// A count from a double, never beyond what an int holds.
int s_surveyClampedCount(double count)
{
    if (!(count > 0)) {
        return 0;
    }
    return count >= double(INT_MAX) ? INT_MAX : int(qint64(count));
}
} // namespace

SurveyComplexItem::SurveyComplexItem(PlanMasterController *masterController, bool flyView,
                                     const QString &kmlOrShpFile)
    : TransectStyleComplexItem(masterController, flyView, QString::fromLatin1(settingsGroup))
{
    _metaDataMap = FactMetaData::createMapFromJsonFile(QString::fromLatin1(metaDataFile), this);
    const QString group = QString::fromLatin1(settingsGroup);
    _gridAngleFact = new SettingsFact(group, _metaDataMap.value(QLatin1String(kSurveyGridAngleName)), this);
    _flyAlternateTransectsFact =
        new SettingsFact(group, _metaDataMap.value(QLatin1String(kSurveyFlyAlternateTransectsName)), this);
    _splitConcavePolygonsFact =
        new SettingsFact(group, _metaDataMap.value(QLatin1String(kSurveySplitConcavePolygonsName)), this);

    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/SurveyItemEditor.qml");

    // Alternate transects only help vehicles that cannot turn on the spot.
    if (_controllerVehicle) {
        const int type = _controllerVehicle->vehicleType();
        if (type != MAV_TYPE_FIXED_WING && !(type >= 19 && type <= 25)) {
            _flyAlternateTransectsFact->setRawValue(false);
        }
    }

    if (_cameraCalc.isManualCamera() || !_cameraCalc.valueSetIsDistance()->rawValue().toBool()) {
        _cameraCalc.distanceToSurface()->setRawValue(
            SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue());
    }

    for (Fact *fact : {static_cast<Fact *>(_gridAngleFact), static_cast<Fact *>(_flyAlternateTransectsFact),
                       static_cast<Fact *>(_splitConcavePolygonsFact)}) {
        connect(fact, &Fact::valueChanged, this, &SurveyComplexItem::_setDirty);
        connect(fact, &Fact::valueChanged, this, &SurveyComplexItem::_rebuildTransects);
    }
    connect(this, &SurveyComplexItem::refly90DegreesChanged, this, &SurveyComplexItem::_setDirty);
    connect(this, &SurveyComplexItem::refly90DegreesChanged, this, &SurveyComplexItem::_rebuildTransects);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::isValidChanged, this, &SurveyComplexItem::_updateWizardMode);
    connect(&_surveyAreaPolygon, &ZVRMapPolygon::traceModeChanged, this, &SurveyComplexItem::_updateWizardMode);

    if (!kmlOrShpFile.isEmpty()) {
        _surveyAreaPolygon.loadKMLOrSHPFile(kmlOrShpFile);
        _surveyAreaPolygon.setDirty(false);
    }
    setDirty(false);
}

Fact *SurveyComplexItem::gridAngle() const { return _gridAngleFact; }
Fact *SurveyComplexItem::flyAlternateTransects() const { return _flyAlternateTransectsFact; }
Fact *SurveyComplexItem::splitConcavePolygons() const { return _splitConcavePolygonsFact; }

void SurveyComplexItem::rotateEntryPoint()
{
    _entryLocation = _entryLocation >= 3 ? 0 : _entryLocation + 1;
    _rebuildTransects();
    _setDirty();
}

void SurveyComplexItem::_updateWizardMode()
{
    if (_surveyAreaPolygon.count() >= 3 && !_surveyAreaPolygon.traceMode() && _wizardMode) {
        setWizardMode(false);
    }
}

void SurveyComplexItem::applyPreviousAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame, double altitude)
{
    Q_UNUSED(altitude);
    _cameraCalc.setDistanceMode(altitudeFrame);
}

double SurveyComplexItem::timeBetweenShots()
{
    return _vehicleSpeed == 0 ? 0.0 : triggerDistance() / _vehicleSpeed;
}

double SurveyComplexItem::additionalTimeDelay() const
{
    if (!hoverAndCapture()->rawValue().toBool()) {
        return 0.0;
    }
    double points = 0.0;
    for (const QList<CoordInfo> &transect : _transects) {
        points += double(transect.count());
    }
    return 4.0 * points;
}

// --- Plan file --------------------------------------------------------------------------

QJsonObject SurveyComplexItem::_saveObject()
{
    QJsonObject saveObject;
    _save(saveObject);
    saveObject[QLatin1String(JsonParsing::jsonVersionKey)] = jsonVersion;
    saveObject[QStringLiteral("type")] = QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue);
    saveObject[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] = QLatin1String(jsonComplexItemTypeValue);
    saveObject[QLatin1String(kSurveyJsonGridAngleKey)] = _gridAngleFact->rawValue().toDouble();
    saveObject[QLatin1String(kSurveyJsonFlyAlternateTransectsKey)] = _flyAlternateTransectsFact->rawValue().toBool();
    saveObject[QLatin1String(kSurveyJsonSplitConcavePolygonsKey)] = _splitConcavePolygonsFact->rawValue().toBool();
    saveObject[QLatin1String(kSurveyJsonEntryPointKey)] = _entryLocation;
    _surveyAreaPolygon.saveToJson(saveObject);
    return saveObject;
}

void SurveyComplexItem::save(QJsonArray &missionItems)
{
    missionItems.append(_saveObject());
}

void SurveyComplexItem::savePreset(const QString &name)
{
    _savePresetJson(name, _saveObject());
}

void SurveyComplexItem::loadPreset(const QString &name)
{
    QString errorString;
    if (!_loadV4V5(_loadPresetJson(name), 0, errorString, jsonVersion, true)) {
        AppMessages::showAppMessage(
            QStringLiteral("Internal Error: Preset load failed. Name: %1 Error: %2").arg(name, errorString));
    }
    _rebuildTransects();
}

bool SurveyComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> versionKeyInfo = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(complexObject, versionKeyInfo, errorString)) {
        return false;
    }
    const int version = complexObject.value(QLatin1String(JsonParsing::jsonVersionKey)).toInt();
    if (version < 2 || version > 5) {
        errorString = tr("Survey items do not support version %1").arg(version);
        return false;
    }

    if (version >= 4) {
        if (!_loadV4V5(complexObject, sequenceNumber, errorString, version, false)) {
            return false;
        }
        // The stored mission items describe the item until the next rebuild.
        _recalcComplexDistance();
        if (_cameraShots == 0) {
            _recalcCameraShots();
        }
        return true;
    }

    QJsonObject v3Object = complexObject;
    if (version == 2 && v3Object.value(QStringLiteral("type")).toString() == QLatin1String(jsonComplexItemTypeValue)) {
        v3Object[QStringLiteral("type")] = QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue);
        v3Object[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] = QLatin1String(jsonComplexItemTypeValue);
    }
    if (!_loadV3(v3Object, sequenceNumber, errorString)) {
        return false;
    }
    _rebuildTransects();
    return true;
}

static bool s_surveyTypeIsSurvey(const QJsonObject &object, QString &errorString)
{
    const QString itemType = object.value(QStringLiteral("type")).toString();
    const QString complexType = object.value(QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)).toString();
    if (itemType != QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue)
        || complexType != QLatin1String(SurveyComplexItem::jsonComplexItemTypeValue)) {
        errorString = SurveyComplexItem::tr("%1 does not support loading this complex mission item type: %2:%3")
                          .arg(QCoreApplication::applicationName(), itemType, complexType);
        return false;
    }
    return true;
}

bool SurveyComplexItem::_loadV4V5(const QJsonObject &complexObject, int sequenceNumber, QString &errorString,
                                  int version, bool forPresets)
{
    QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
        {"type", QJsonValue::String, true},
        {ComplexMissionItem::jsonComplexItemTypeKey, QJsonValue::String, true},
        {kSurveyJsonEntryPointKey, QJsonValue::Double, true},
        {kSurveyJsonGridAngleKey, QJsonValue::Double, true},
        {kSurveyJsonFlyAlternateTransectsKey, QJsonValue::Bool, false},
    };
    if (version == 5) {
        keyInfo.append({kSurveyJsonSplitConcavePolygonsKey, QJsonValue::Bool, true});
    }
    if (!JsonParsing::validateKeys(complexObject, keyInfo, errorString)) {
        return false;
    }
    if (!s_surveyTypeIsSurvey(complexObject, errorString)) {
        return false;
    }

    _ignoreRecalc = !forPresets;
    if (!forPresets) {
        setSequenceNumber(sequenceNumber);
        if (!_surveyAreaPolygon.loadFromJson(complexObject, true, errorString)) {
            _surveyAreaPolygon.clear();
            _ignoreRecalc = false;
            return false;
        }
    }
    if (!_load(complexObject, forPresets, errorString)) {
        _ignoreRecalc = false;
        return false;
    }

    _gridAngleFact->setRawValue(complexObject.value(QLatin1String(kSurveyJsonGridAngleKey)).toDouble());
    _flyAlternateTransectsFact->setRawValue(
        complexObject.value(QLatin1String(kSurveyJsonFlyAlternateTransectsKey)).toBool(false));
    if (version == 5) {
        _splitConcavePolygonsFact->setRawValue(
            complexObject.value(QLatin1String(kSurveyJsonSplitConcavePolygonsKey)).toBool());
    }
    // A damaged file may hold any number; only four entry points exist.
    const int entry = complexObject.value(QLatin1String(kSurveyJsonEntryPointKey)).toInt();
    _entryLocation = ((entry % 4) + 4) % 4;

    _ignoreRecalc = false;
    return true;
}

bool SurveyComplexItem::_loadV3(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> mainKeyInfo = {
        {"type", QJsonValue::String, true},
        {ComplexMissionItem::jsonComplexItemTypeKey, QJsonValue::String, true},
        {ZVRMapPolygon::jsonPolygonKey, QJsonValue::Array, true},
        {kSurveyJsonV3GridObjectKey, QJsonValue::Object, true},
        {kSurveyJsonV3CameraObjectKey, QJsonValue::Object, false},
        {kSurveyJsonV3CameraTriggerDistanceKey, QJsonValue::Double, true},
        {kSurveyJsonV3ManualGridKey, QJsonValue::Bool, true},
        {kSurveyJsonV3FixedValueIsAltitudeKey, QJsonValue::Bool, true},
        {kSurveyJsonV3HoverAndCaptureKey, QJsonValue::Bool, false},
        {kSurveyJsonV3Refly90DegreesKey, QJsonValue::Bool, false},
        {kSurveyJsonV3CameraTriggerInTurnaroundKey, QJsonValue::Bool, false},
    };
    if (!JsonParsing::validateKeys(complexObject, mainKeyInfo, errorString)) {
        return false;
    }
    if (!s_surveyTypeIsSurvey(complexObject, errorString)) {
        return false;
    }

    _ignoreRecalc = true;
    setSequenceNumber(sequenceNumber);

    hoverAndCapture()->setRawValue(complexObject.value(QLatin1String(kSurveyJsonV3HoverAndCaptureKey)).toBool(false));
    refly90Degrees()->setRawValue(complexObject.value(QLatin1String(kSurveyJsonV3Refly90DegreesKey)).toBool(false));
    cameraTriggerInTurnAround()->setRawValue(
        complexObject.value(QLatin1String(kSurveyJsonV3CameraTriggerInTurnaroundKey)).toBool(true));
    _cameraCalc.valueSetIsDistance()->setRawValue(
        complexObject.value(QLatin1String(kSurveyJsonV3FixedValueIsAltitudeKey)).toBool(true));
    const bool manualGrid = complexObject.value(QLatin1String(kSurveyJsonV3ManualGridKey)).toBool(true);

    const QJsonObject gridObject = complexObject.value(QLatin1String(kSurveyJsonV3GridObjectKey)).toObject();
    const QList<JsonParsing::KeyValidateInfo> gridKeyInfo = {
        {kSurveyJsonV3GridAltitudeKey, QJsonValue::Double, true},
        {kSurveyJsonV3GridAltitudeRelativeKey, QJsonValue::Bool, true},
        {kSurveyJsonV3GridAngleKey, QJsonValue::Double, true},
        {kSurveyJsonV3GridSpacingKey, QJsonValue::Double, true},
        {kSurveyJsonV3EntryPointKey, QJsonValue::Double, false},
        {kSurveyJsonV3TurnaroundDistKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(gridObject, gridKeyInfo, errorString)) {
        _ignoreRecalc = false;
        return false;
    }

    _cameraCalc.setDistanceMode(gridObject.value(QLatin1String(kSurveyJsonV3GridAltitudeRelativeKey)).toBool(true)
                                    ? PlanAltitude::AltitudeFrameRelative
                                    : PlanAltitude::AltitudeFrameAbsolute);
    _gridAngleFact->setRawValue(gridObject.value(QLatin1String(kSurveyJsonV3GridAngleKey)).toDouble());
    turnAroundDistance()->setRawValue(gridObject.value(QLatin1String(kSurveyJsonV3TurnaroundDistKey)).toDouble());
    const int entry = gridObject.contains(QLatin1String(kSurveyJsonV3EntryPointKey))
                          ? gridObject.value(QLatin1String(kSurveyJsonV3EntryPointKey)).toInt()
                          : 1;
    _entryLocation = ((entry % 4) + 4) % 4;
    _cameraCalc.distanceToSurface()->setRawValue(gridObject.value(QLatin1String(kSurveyJsonV3GridAltitudeKey)).toDouble());
    _cameraCalc.adjustedFootprintSide()->setRawValue(
        gridObject.value(QLatin1String(kSurveyJsonV3GridSpacingKey)).toDouble());
    _cameraCalc.adjustedFootprintFrontal()->setRawValue(
        complexObject.value(QLatin1String(kSurveyJsonV3CameraTriggerDistanceKey)).toDouble());

    if (manualGrid) {
        _cameraCalc.setCameraBrand(CameraCalc::xlatManualCameraName());
    } else {
        if (!complexObject.contains(QLatin1String(kSurveyJsonV3CameraObjectKey))) {
            errorString = tr("%1 but %2 object is missing").arg(QStringLiteral("manualGrid = false"),
                                                              QStringLiteral("camera"));
            _ignoreRecalc = false;
            return false;
        }
        QJsonObject cameraObject = complexObject.value(QLatin1String(kSurveyJsonV3CameraObjectKey)).toObject();
        // Older files misspelt the side overlap.
        if (cameraObject.contains(QStringLiteral("imageSizeOverlap"))) {
            cameraObject[QLatin1String(kSurveyJsonV3SideOverlapKey)] = cameraObject.value(QStringLiteral("imageSizeOverlap"));
            cameraObject.remove(QStringLiteral("imageSizeOverlap"));
        }
        const QList<JsonParsing::KeyValidateInfo> cameraKeyInfo = {
            {kSurveyJsonV3GroundResolutionKey, QJsonValue::Double, true},
            {kSurveyJsonV3FrontalOverlapKey, QJsonValue::Double, true},
            {kSurveyJsonV3SideOverlapKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraSensorWidthKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraSensorHeightKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraResolutionWidthKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraResolutionHeightKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraFocalLengthKey, QJsonValue::Double, true},
            {kSurveyJsonV3CameraNameKey, QJsonValue::String, true},
            {kSurveyJsonV3CameraOrientationLandscapeKey, QJsonValue::Bool, true},
            {kSurveyJsonV3CameraMinTriggerIntervalKey, QJsonValue::Double, false},
        };
        if (!JsonParsing::validateKeys(cameraObject, cameraKeyInfo, errorString)) {
            _ignoreRecalc = false;
            return false;
        }
        const auto number = [&cameraObject](const char *key) { return cameraObject.value(QLatin1String(key)).toDouble(); };
        _cameraCalc.imageDensity()->setRawValue(number(kSurveyJsonV3GroundResolutionKey));
        _cameraCalc.frontalOverlap()->setRawValue(int(number(kSurveyJsonV3FrontalOverlapKey)));
        _cameraCalc.sideOverlap()->setRawValue(int(number(kSurveyJsonV3SideOverlapKey)));
        _cameraCalc.sensorWidth()->setRawValue(number(kSurveyJsonV3CameraSensorWidthKey));
        _cameraCalc.sensorHeight()->setRawValue(number(kSurveyJsonV3CameraSensorHeightKey));
        _cameraCalc.focalLength()->setRawValue(number(kSurveyJsonV3CameraFocalLengthKey));
        _cameraCalc.imageWidth()->setRawValue(int(number(kSurveyJsonV3CameraResolutionWidthKey)));
        _cameraCalc.imageHeight()->setRawValue(int(number(kSurveyJsonV3CameraResolutionHeightKey)));
        _cameraCalc.landscape()->setRawValue(
            cameraObject.value(QLatin1String(kSurveyJsonV3CameraOrientationLandscapeKey)).toBool(true));
        _cameraCalc.fixedOrientation()->setRawValue(false);
        _cameraCalc.minTriggerInterval()->setRawValue(number(kSurveyJsonV3CameraMinTriggerIntervalKey));
        _cameraCalc._setCameraNameFromV3TransectLoad(
            cameraObject.value(QLatin1String(kSurveyJsonV3CameraNameKey)).toString());
    }

    if (!_surveyAreaPolygon.loadFromJson(complexObject, true, errorString)) {
        _surveyAreaPolygon.clear();
        _ignoreRecalc = false;
        return false;
    }
    _ignoreRecalc = false;
    return true;
}

// --- Grid -------------------------------------------------------------------------------

QPointF SurveyComplexItem::_rotatePoint(const QPointF &point, const QPointF &origin, double angle)
{
    const double radians = -angle * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = point.x() - origin.x();
    const double dy = point.y() - origin.y();
    return {origin.x() + dx * c - dy * s, origin.y() + dx * s + dy * c};
}

bool SurveyComplexItem::_clipLineToPolygon(const QLineF &line, const QList<QPointF> &polygon, QLineF &clipped)
{
    QList<QPointF> intersections;
    for (qsizetype i = 0; i + 1 < polygon.count(); ++i) {
        QPointF point;
        if (line.intersects(QLineF(polygon[i], polygon[i + 1]), &point) == QLineF::BoundedIntersection) {
            if (!intersections.contains(point)) {
                intersections.append(point);
            }
        }
    }
    if (intersections.count() < 2) {
        return false;
    }
    // A line crossing a concave notch spans it: the two points farthest apart win.
    double best = -1.0;
    for (qsizetype i = 0; i < intersections.count(); ++i) {
        for (qsizetype j = 0; j < intersections.count(); ++j) {
            const double length = QLineF(intersections[i], intersections[j]).length();
            if (length > best) {
                best = length;
                clipped = QLineF(intersections[i], intersections[j]);
            }
        }
    }
    return true;
}

void SurveyComplexItem::_reverseTransectOrder(QList<QList<QGeoCoordinate>> &transects)
{
    std::reverse(transects.begin(), transects.end());
}

void SurveyComplexItem::_reverseInternalTransectPoints(QList<QList<QGeoCoordinate>> &transects)
{
    for (QList<QGeoCoordinate> &transect : transects) {
        std::reverse(transect.begin(), transect.end());
    }
}

void SurveyComplexItem::_adjustTransectsToEntryPointLocation(QList<QList<QGeoCoordinate>> &transects) const
{
    if (transects.isEmpty()) {
        return;
    }
    if (_entryLocation == 2 || _entryLocation == 3) {
        qCDebug(SurveyComplexItemLog) << "_adjustTransectsToEntryPointLocation Reverse Points";
        _reverseInternalTransectPoints(transects);
    }
    if (_entryLocation == 1 || _entryLocation == 3) {
        qCDebug(SurveyComplexItemLog) << "_adjustTransectsToEntryPointLocation Reverse Transects";
        _reverseTransectOrder(transects);
    }
    qCDebug(SurveyComplexItemLog) << "_adjustTransectsToEntryPointLocation Modified entry point:entryLocation"
                                  << transects.first().first() << _entryLocation;
}

void SurveyComplexItem::_rebuildTransectsPhase1()
{
    _rebuildTransectsPhase1WorkerSinglePolygon(false);
    if (refly90Degrees()->rawValue().toBool()) {
        _rebuildTransectsPhase1WorkerSinglePolygon(true);
    }
}

void SurveyComplexItem::_rebuildTransectsPhase1WorkerSinglePolygon(bool refly)
{
    if (_ignoreRecalc) {
        return;
    }
    _discardLoadedMissionItems();
    if (_surveyAreaPolygon.count() < 3) {
        return;
    }

    const QList<QGeoCoordinate> vertices = _surveyAreaPolygon.coordinateList();
    const QGeoCoordinate tangentOrigin = vertices.first();
    qCDebug(SurveyComplexItemLog) << "_rebuildTransectsPhase1 Convert polygon to NED - _surveyAreaPolygon.count():tangentOrigin"
                                  << vertices.count() << tangentOrigin;

    QList<QPointF> polygon;
    for (qsizetype i = 0; i < vertices.count(); ++i) {
        double north = 0.0;
        double east = 0.0;
        double down = 0.0;
        if (i != 0) {
            ZVRGeo::convertGeoToNed(vertices[i], tangentOrigin, north, east, down);
        }
        polygon << QPointF(east, north);
        qCDebug(SurveyComplexItemLog) << "_rebuildTransectsPhase1 vertex:x:y" << east << north;
    }

    double gridAngle = _gridAngleFact->rawValue().toDouble();
    double gridSpacing = _cameraCalc.adjustedFootprintSide()->rawValue().toDouble();
    if (gridAngle > 90.0) {
        gridAngle -= 180.0;
    } else if (gridAngle < -90.0) {
        gridAngle += 180.0;
    }
    if (refly) {
        gridAngle += 90.0;
    }
    qCDebug(SurveyComplexItemLog) << "_rebuildTransectsPhase1 Clamped grid angle" << gridAngle;
    qCDebug(SurveyComplexItemLog) << "_rebuildTransectsPhase1 gridSpacing:gridAngle:refly" << gridSpacing << gridAngle
                                  << (refly ? "true" : "false");

    polygon << polygon.first();
    double left = polygon.first().x();
    double right = left;
    double bottom = polygon.first().y();
    double top = bottom;
    for (const QPointF &point : std::as_const(polygon)) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        bottom = std::min(bottom, point.y());
        top = std::max(top, point.y());
    }
    const QRectF boundingRect(left, bottom, right - left, top - bottom);
    qCDebug(SurveyComplexItemLog) << "Bounding rect" << boundingRect.left() << boundingRect.top()
                                  << boundingRect.right() << boundingRect.bottom();
    const double diagonal = std::sqrt(boundingRect.width() * boundingRect.width()
                                      + boundingRect.height() * boundingRect.height());
    const double lineLength = 1.5 * diagonal;
    if (!(lineLength > 0.0)) {
        qCWarning(SurveyComplexItemLog)
            << "Degenerate polygon bounding rect (all vertices coincident or collinear), aborting transect rebuild";
        return;
    }
    const QPointF center = boundingRect.center();
    const double halfLength = lineLength / 2.0;

    QList<QLineF> lines;
    if (gridSpacing <= 0.0) {
        qCWarning(SurveyComplexItemLog) << "Grid spacing" << gridSpacing
                                        << "is invalid, falling back to single center transect";
        lines << QLineF(_rotatePoint(QPointF(center.x(), center.y() - halfLength), center, gridAngle),
                        _rotatePoint(QPointF(center.x(), center.y() + halfLength), center, gridAngle));
    } else {
        const double floor = diagonal / kMaxTransects;
        if (gridSpacing < floor) {
            qCWarning(SurveyComplexItemLog) << "Transect spacing" << gridSpacing << "raised to" << floor
                                            << "to limit transect count to" << kMaxTransects;
            gridSpacing = floor;
        }
        double x = center.x() - halfLength;
        const double end = x + lineLength;
        while (x < end) {
            lines << QLineF(_rotatePoint(QPointF(x, center.y() - halfLength), center, gridAngle),
                            _rotatePoint(QPointF(x, center.y() + halfLength), center, gridAngle));
            x += gridSpacing;
        }
    }

    QList<QLineF> segments;
    for (const QLineF &line : std::as_const(lines)) {
        QLineF clipped;
        if (_clipLineToPolygon(line, polygon, clipped)) {
            segments << clipped;
        }
    }
    // A polygon narrower than the spacing still gets one transect through its centre.
    if (segments.count() < 2 && !lines.isEmpty()) {
        QLineF centred = lines.first();
        centred.translate(center - centred.center());
        segments.clear();
        QLineF clipped;
        if (_clipLineToPolygon(centred, polygon, clipped)) {
            segments << clipped;
        }
    }
    if (segments.isEmpty()) {
        return;
    }

    const double firstAngle = segments.first().angle();
    for (QLineF &segment : segments) {
        if (std::fabs(segment.angle() - firstAngle) > 1.0) {
            segment = QLineF(segment.p2(), segment.p1());
        }
    }

    QList<QList<QGeoCoordinate>> transects;
    for (const QLineF &segment : std::as_const(segments)) {
        QGeoCoordinate start;
        QGeoCoordinate end;
        ZVRGeo::convertNedToGeo(segment.p1().y(), segment.p1().x(), 0, tangentOrigin, start);
        ZVRGeo::convertNedToGeo(segment.p2().y(), segment.p2().x(), 0, tangentOrigin, end);
        transects << QList<QGeoCoordinate>{start, end};
    }

    _adjustTransectsToEntryPointLocation(transects);

    // The crossing pass starts from whichever of its ends lies nearest to where the first ended.
    if (refly && !transects.isEmpty() && !_transects.isEmpty() && !_transects.last().isEmpty()) {
        const QGeoCoordinate last = _transects.last().last().coord;
        const double distances[4] = {last.distanceTo(transects.first().first()),
                                     last.distanceTo(transects.first().last()),
                                     last.distanceTo(transects.last().first()),
                                     last.distanceTo(transects.last().last())};
        int nearest = 0;
        for (int i = 1; i < 4; ++i) {
            if (distances[i] < distances[nearest]) {
                nearest = i;
            }
        }
        if (nearest == 1 || nearest == 3) {
            _reverseInternalTransectPoints(transects);
        }
        if (nearest == 2 || nearest == 3) {
            _reverseTransectOrder(transects);
        }
    }

    if (_flyAlternateTransectsFact->rawValue().toBool()) {
        QList<QList<QGeoCoordinate>> alternating;
        for (qsizetype i = 0; i < transects.count(); i += 2) {
            alternating << transects[i];
        }
        for (qsizetype i = transects.count() - 1; i >= 0; --i) {
            if (i % 2 == 1) {
                alternating << transects[i];
            }
        }
        transects = alternating;
    }

    for (qsizetype i = 1; i < transects.count(); i += 2) {
        std::reverse(transects[i].begin(), transects[i].end());
    }

    const double triggerDistance = this->triggerDistance();
    const bool hover = hoverAndCapture()->rawValue().toBool();
    const double turnaround = turnAroundDistance()->rawValue().toDouble();
    for (const QList<QGeoCoordinate> &transect : std::as_const(transects)) {
        const QGeoCoordinate &a = transect.first();
        const QGeoCoordinate &b = transect.last();
        QList<CoordInfo> infos{{a, CoordKindEntry}, {b, CoordKindExit}};

        if (triggerDistance != 0.0 && hover) {
            const double length = a.distanceTo(b);
            const double azimuth = a.azimuthTo(b);
            double spacing = triggerDistance;
            bool capped = false;
            if (spacing > 0.0 && spacing < length / kMaxHoverPointsPerTransect) {
                capped = true;
                qCWarning(SurveyComplexItemLog) << "Hover spacing" << spacing << "raised to"
                                                << length / kMaxHoverPointsPerTransect << "to limit hover points to"
                                                << kMaxHoverPointsPerTransect;
                spacing = length / kMaxHoverPointsPerTransect;
            }
            if (spacing > 0.0 && spacing < length) {
                const int count = capped ? kMaxHoverPointsPerTransect : int(std::floor(length / spacing));
                qCDebug(SurveyComplexItemLog) << "cInnerHoverPoints" << count;
                for (int k = 1; k <= count; ++k) {
                    infos.insert(k, {a.atDistanceAndAzimuth(k * spacing, azimuth), CoordKindHoverTrigger});
                }
            }
        }

        if (turnaround > 0.0) {
            QGeoCoordinate before = a.atDistanceAndAzimuth(-turnaround, a.azimuthTo(b));
            QGeoCoordinate after = b.atDistanceAndAzimuth(-turnaround, b.azimuthTo(a));
            before.setAltitude(qQNaN());
            after.setAltitude(qQNaN());
            infos.prepend({before, CoordKindTurnaround});
            infos.append({after, CoordKindTurnaround});
        }
        _transects.append(infos);
    }
}

void SurveyComplexItem::_recalcCameraShots()
{
    const double triggerDistance = this->triggerDistance();
    int shots = 0;
    if (triggerDistance == 0.0) {
        shots = 0;
    } else if (cameraTriggerInTurnAround()->rawValue().toBool()) {
        shots = s_surveyClampedCount(std::ceil(_complexDistance / triggerDistance));
    } else if (_loadedMissionItemsParent) {
        if (hoverAndCapture()->rawValue().toBool()) {
            for (const MissionItem *item : std::as_const(_loadedMissionItems)) {
                if (item->command() == MAV_CMD_IMAGE_START_CAPTURE) {
                    ++shots;
                }
            }
        } else {
            bool waitingForTriggerStop = false;
            QGeoCoordinate start;
            QGeoCoordinate end;
            double count = 0.0;
            for (const MissionItem *item : std::as_const(_loadedMissionItems)) {
                if (item->command() == MAV_CMD_NAV_WAYPOINT) {
                    (waitingForTriggerStop ? end : start) = QGeoCoordinate(item->param5(), item->param6());
                } else if (item->command() == MAV_CMD_DO_SET_CAM_TRIGG_DIST) {
                    if (item->param1() > 0) {
                        waitingForTriggerStop = true;
                    } else {
                        if (start.isValid() && end.isValid()) {
                            count += std::ceil(end.distanceTo(start) / triggerDistance);
                        }
                        start = QGeoCoordinate();
                        end = QGeoCoordinate();
                        waitingForTriggerStop = false;
                    }
                }
            }
            shots = s_surveyClampedCount(count);
        }
    } else {
        const bool spanInner = turnAroundDistance()->rawValue().toDouble() > 0.0 && !hoverAndCapture()->rawValue().toBool();
        double count = 0.0;
        for (const QList<CoordInfo> &transect : std::as_const(_transects)) {
            const qsizetype first = spanInner ? 1 : 0;
            const qsizetype last = spanInner ? transect.count() - 2 : transect.count() - 1;
            if (first < 0 || last < first || last >= transect.count()) {
                continue;
            }
            count += std::ceil(transect[first].coord.distanceTo(transect[last].coord) / triggerDistance);
        }
        shots = s_surveyClampedCount(count);
    }
    if (shots != _cameraShots) {
        _cameraShots = shots;
    }
    emit cameraShotsChanged();
}

#include "moc_SurveyComplexItem.cpp"
