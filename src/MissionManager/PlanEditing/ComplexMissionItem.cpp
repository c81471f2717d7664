#include "ComplexMissionItem.h"

#include "AppMessages.h"
#include "BrantelModCorePlugin.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "ZVROptions.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

const QString kComplexItemPresetsGroup = QStringLiteral("_presets");

} // namespace

ComplexMissionItem::ComplexMissionItem(PlanMasterController *masterController, bool flyView)
    : VisualMissionItem(masterController, flyView)
{
    QQmlEngine::setObjectOwnership(&_flightPathSegments, QQmlEngine::CppOwnership);

    // A new planned home altitude moves every AMSL figure of the pattern.
    if (_missionController) {
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &ComplexMissionItem::_amslEntryAltChanged);
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &ComplexMissionItem::_amslExitAltChanged);
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &ComplexMissionItem::minAMSLAltitudeChanged);
        connect(_missionController, &MissionController::plannedHomePositionChanged, this,
                &ComplexMissionItem::maxAMSLAltitudeChanged);
    }
}

ComplexMissionItem::~ComplexMissionItem() = default;

ComplexMissionItem *ComplexMissionItem::createFromJson(const QJsonObject &complexObject,
                                                       PlanMasterController *masterController, bool flyView,
                                                       int sequenceNumber, QString &errorString)
{
    const QJsonValue typeValue = complexObject.value(QLatin1String(jsonComplexItemTypeKey));
    if (!typeValue.isString()) {
        errorString = tr("Complex item is missing a string \"%1\"").arg(QLatin1String(jsonComplexItemTypeKey));
        return nullptr;
    }
    const QString complexItemType = typeValue.toString();
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    ComplexMissionItem *item =
        corePlugin ? corePlugin->createComplexMissionItem(complexItemType, masterController, flyView, QString())
                   : nullptr;
    if (!item) {
        errorString = tr("Unsupported complex item type: %1").arg(complexItemType);
        return nullptr;
    }
    if (!item->load(complexObject, sequenceNumber, errorString)) {
        delete item;
        return nullptr;
    }
    return item;
}

void ComplexMissionItem::setIsIncomplete(bool isIncomplete)
{
    if (_isIncomplete != isIncomplete) {
        _isIncomplete = isIncomplete;
        emit isIncompleteChanged();
    }
}

void ComplexMissionItem::loadPreset(const QString &name)
{
    Q_UNUSED(name);
    AppMessages::showAppMessage(tr("This Pattern does not support Presets."));
}

void ComplexMissionItem::savePreset(const QString &name)
{
    Q_UNUSED(name);
    AppMessages::showAppMessage(tr("This Pattern does not support Presets."));
}

bool ComplexMissionItem::validPresetName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString ComplexMissionItem::_presetsGroupPath() const
{
    const QString group = presetsSettingsGroup();
    return group.isEmpty() ? kComplexItemPresetsGroup : group + QLatin1Char('/') + kComplexItemPresetsGroup;
}

QStringList ComplexMissionItem::presetNames()
{
    QSettings settings;
    settings.beginGroup(_presetsGroupPath());
    return settings.childKeys();
}

QStringList ComplexMissionItem::_builtInPresetNames() const
{
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    const ZVROptions *options = corePlugin ? static_cast<const ZVRCorePlugin *>(corePlugin)->options() : nullptr;
    return options ? options->surveyBuiltInPresetNames() : QStringList();
}

void ComplexMissionItem::deletePreset(const QString &name)
{
    if (_builtInPresetNames().contains(name)) {
        AppMessages::showAppMessage(tr("'%1' is a built-in preset which cannot be deleted.").arg(name));
        return;
    }
    // Such a name would remove a whole subgroup; no preset can have it.
    if (validPresetName(name)) {
        QSettings settings;
        settings.beginGroup(_presetsGroupPath());
        settings.remove(name);
    }
    emit presetNamesChanged();
}

bool ComplexMissionItem::_savePresetJson(const QString &name, const QJsonObject &presetObject)
{
    if (!validPresetName(name)) {
        AppMessages::showAppMessage(
            tr("'%1' cannot be a preset name: a name must not be empty or contain '/' or '\\'.").arg(name));
        return false;
    }
    QSettings settings;
    settings.beginGroup(_presetsGroupPath());
    settings.setValue(name, presetObject.toVariantMap());
    emit presetNamesChanged();
    return true;
}

QJsonObject ComplexMissionItem::_loadPresetJson(const QString &name)
{
    if (!validPresetName(name)) {
        return QJsonObject();
    }
    QSettings settings;
    settings.beginGroup(_presetsGroupPath());
    return QJsonObject::fromVariantMap(settings.value(name).toMap());
}

void ComplexMissionItem::addKMLVisuals(KMLPlanDomDocument &domDocument)
{
    Q_UNUSED(domDocument);
}

void ComplexMissionItem::applyPreviousAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame, double altitude)
{
    Q_UNUSED(altitudeFrame);
    Q_UNUSED(altitude);
}

void ComplexMissionItem::_appendFlightPathSegment(FlightPathSegment::SegmentType segmentType,
                                                  const QGeoCoordinate &coord1, double coord1AMSLAlt,
                                                  const QGeoCoordinate &coord2, double coord2AMSLAlt)
{
    auto *segment = new FlightPathSegment(segmentType, coord1, coord1AMSLAlt, coord2, coord2AMSLAlt,
                                          true /* queryTerrainData */, this,
                                          masterController() ? masterController()->segmentPathRequester()
                                                           : FlightPathSegment::PathRequestHandler());

    // Direct, so the summary is current as soon as a segment reports.
    connect(segment, &FlightPathSegment::terrainCollisionChanged, this,
            &ComplexMissionItem::_segmentTerrainCollisionChanged);
    if (_missionController) {
        // Queued, so a burst of answers asks for one profile after the current event.
        connect(segment, &FlightPathSegment::terrainCollisionChanged, _missionController,
                &MissionController::recalcTerrainProfile, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::amslTerrainHeightsChanged, _missionController,
                &MissionController::recalcTerrainProfile, Qt::QueuedConnection);
    }

    _flightPathSegments.append(segment);

    if (segment->terrainCollision()) {
        _segmentTerrainCollisionChanged(true);
    }
    if (!segment->amslTerrainHeights().isEmpty() && _missionController) {
        emit _missionController->recalcTerrainProfile();
    }
}

void ComplexMissionItem::_beginFlightPathSegmentsRebuild()
{
    if (_cTerrainCollisionSegments != 0) {
        _cTerrainCollisionSegments = 0;
        emit terrainCollisionChanged(false);
    }
    _flightPathSegments.beginResetModel();
    // A late answer of an old segment must not move the new summary.
    for (QObject *segment : _flightPathSegments.objectList()) {
        segment->disconnect(this);
        if (_missionController) {
            segment->disconnect(_missionController);
        }
    }
    _flightPathSegments.clearAndDeleteContents();
}

void ComplexMissionItem::_endFlightPathSegmentsRebuild()
{
    _flightPathSegments.endResetModel();
    if (_cTerrainCollisionSegments != 0) {
        emit terrainCollisionChanged(true);
    }
    if (_missionController) {
        emit _missionController->recalcTerrainProfile();
    }
}

void ComplexMissionItem::_segmentTerrainCollisionChanged(bool terrainCollision)
{
    _cTerrainCollisionSegments += terrainCollision ? 1 : -1;
    emit terrainCollisionChanged(_cTerrainCollisionSegments != 0);
}

void ComplexMissionItem::_setBoundingCubeOf(const QList<QGeoCoordinate> &points)
{
    // On latitude + 90 and longitude + 180, so every value is positive.
    double north = 0.0;
    double south = 180.0;
    double east = 0.0;
    double west = 360.0;
    double bottom = 100000.0;
    double top = 0.0;
    for (const QGeoCoordinate &point : points) {
        north = std::max(north, point.latitude() + 90.0);
        south = std::min(south, point.latitude() + 90.0);
        east = std::max(east, point.longitude() + 180.0);
        west = std::min(west, point.longitude() + 180.0);
        if (!std::isnan(point.altitude())) {
            bottom = std::min(bottom, point.altitude());
            top = std::max(top, point.altitude());
        }
    }
    const QGeoCoordinate northWest(north - 90.0, west - 180.0, bottom);
    const QGeoCoordinate southEast(south - 90.0, east - 180.0, top);
    if (_boundingCube->pointNW != northWest || _boundingCube->pointSE != southEast) {
        _boundingCube->pointNW = northWest;
        _boundingCube->pointSE = southEast;
        emit boundingCubeChanged();
    }
}

#include "moc_ComplexMissionItem.cpp"
