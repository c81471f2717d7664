#include "MissionSettingsItem.h"

#include "FactMetaData.h"
#include "MissionItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cmath>

ZVR_LOGGING_CATEGORY(MissionSettingsItemLog, "Plan.MissionSettingsItem")

QMap<QString, FactMetaData *> MissionSettingsItem::s_missionSettingsMetaDataMap;

namespace {

const QString kMissionSettingsPlannedHomeAltitudeName = QStringLiteral("PlannedHomePositionAltitude");

} // namespace

MissionSettingsItem::MissionSettingsItem(PlanMasterController *masterController, bool flyView)
    : ComplexMissionItem(masterController, flyView)
    , _managerVehicle(masterController->managerVehicle())
    , _plannedHomePositionAltitudeFact(0, kMissionSettingsPlannedHomeAltitudeName, FactMetaData::valueTypeDouble)
    , _cameraSection(masterController)
    , _speedSection(masterController)
{
    if (s_missionSettingsMetaDataMap.isEmpty()) {
        s_missionSettingsMetaDataMap = FactMetaData::createMapFromJsonFile(
            QStringLiteral(":/json/MissionSettings.FactMetaData.json"), nullptr);
    }
    if (FactMetaData *metaData = s_missionSettingsMetaDataMap.value(kMissionSettingsPlannedHomeAltitudeName)) {
        _plannedHomePositionAltitudeFact.setMetaData(metaData, true);
    }

    _isIncomplete = false;
    _homePosition = true;
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/MissionSettingsEditor.qml");

    _cameraSection.setAvailable(true);
    _speedSection.setAvailable(true);

    connect(&_cameraSection, &Section::itemCountChanged, this,
            &MissionSettingsItem::_setDirtyAndUpdateLastSequenceNumber);
    connect(&_speedSection, &Section::itemCountChanged, this,
            &MissionSettingsItem::_setDirtyAndUpdateLastSequenceNumber);
    connect(this, &VisualMissionItem::terrainAltitudeChanged, this, &MissionSettingsItem::_setHomeAltFromTerrain);
    connect(&_cameraSection, &Section::dirtyChanged, this, &MissionSettingsItem::_sectionDirtyChanged);
    connect(&_speedSection, &Section::dirtyChanged, this, &MissionSettingsItem::_sectionDirtyChanged);
    connect(&_cameraSection, &CameraSection::specifiedGimbalYawChanged, this,
            &VisualMissionItem::specifiedGimbalYawChanged);
    connect(&_cameraSection, &CameraSection::specifiedGimbalPitchChanged, this,
            &VisualMissionItem::specifiedGimbalPitchChanged);
    connect(&_speedSection, &SpeedSection::specifiedFlightSpeedChanged, this,
            &VisualMissionItem::specifiedFlightSpeedChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::entryCoordinateChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &VisualMissionItem::exitCoordinateChanged);
    connect(this, &VisualMissionItem::coordinateChanged, this, &MissionSettingsItem::_amslEntryAltChanged);
    connect(this, &VisualMissionItem::amslEntryAltChanged, this, &VisualMissionItem::amslExitAltChanged);
    connect(this, &VisualMissionItem::amslEntryAltChanged, this, &ComplexMissionItem::minAMSLAltitudeChanged);
    connect(this, &VisualMissionItem::amslEntryAltChanged, this, &ComplexMissionItem::maxAMSLAltitudeChanged);
    connect(&_plannedHomePositionAltitudeFact, &Fact::rawValueChanged, this,
            &MissionSettingsItem::_updateAltitudeInCoordinate);
    if (_managerVehicle) {
        connect(_managerVehicle, &Vehicle::homePositionChanged, this,
                &MissionSettingsItem::_updateFlyViewHomePosition);
        _updateFlyViewHomePosition(_managerVehicle->homePosition());
    }
}

MissionSettingsItem::~MissionSettingsItem() = default;

double MissionSettingsItem::editableAlt() const
{
    return _plannedHomePositionAltitudeFact.rawValue().toDouble();
}

void MissionSettingsItem::setDirty(bool dirty)
{
    if (_dirty == dirty) {
        return;
    }
    _dirty = dirty;
    if (!dirty) {
        _cameraSection.setDirty(false);
        _speedSection.setDirty(false);
    }
    emit dirtyChanged(dirty);
}

void MissionSettingsItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    // The altitude Fact stays: the home item takes its altitude from there.
    if (_plannedHomePositionCoordinate.latitude() != coordinate.latitude()
        || _plannedHomePositionCoordinate.longitude() != coordinate.longitude()) {
        _altitudeGiven = false;
    }
    // A move given without altitude (a map click) keeps the known one: the ground's height at the
    // new place, when it equals the Fact's, changes nothing, and the home was left without one.
    QGeoCoordinate stored = coordinate;
    if (std::isnan(stored.altitude()) && _plannedHomePositionCoordinate.isValid()
        && !std::isnan(_plannedHomePositionCoordinate.altitude())) {
        stored.setAltitude(_plannedHomePositionCoordinate.altitude());
    }
    if (_plannedHomePositionCoordinate != stored) {
        _plannedHomePositionCoordinate = stored;
        emit coordinateChanged(stored);
    }
}

void MissionSettingsItem::setGivenAltitude(double altitude)
{
    _plannedHomePositionAltitudeFact.setRawValue(altitude);
    _altitudeGiven = !qIsNaN(altitude);
}

void MissionSettingsItem::setSequenceNumber(int sequenceNumber)
{
    if (_sequenceNumber != sequenceNumber) {
        _sequenceNumber = sequenceNumber;
        emit sequenceNumberChanged(sequenceNumber);
        emit lastSequenceNumberChanged(lastSequenceNumber());
    }
}

int MissionSettingsItem::lastSequenceNumber() const
{
    return _sequenceNumber + _cameraSection.itemCount() + _speedSection.itemCount();
}

void MissionSettingsItem::appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent)
{
    items.append(new MissionItem(_sequenceNumber, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0,
                                 _plannedHomePositionCoordinate.latitude(), _plannedHomePositionCoordinate.longitude(),
                                 _plannedHomePositionAltitudeFact.rawValue().toDouble(), true, false,
                                 missionItemParent));
    int nextSequenceNumber = _sequenceNumber + 1;
    _cameraSection.appendSectionItems(items, missionItemParent, nextSequenceNumber);
    _speedSection.appendSectionItems(items, missionItemParent, nextSequenceNumber);
}

void MissionSettingsItem::save(QJsonArray &missionItems)
{
    QList<MissionItem *> items;
    appendMissionItems(items, this);
    // The plan file stores the home position separately; only the section commands go here.
    for (qsizetype i = 0; i < items.count(); i++) {
        if (i > 0) {
            QJsonObject json;
            items[i]->save(json);
            missionItems.append(json);
        }
        items[i]->deleteLater();
    }
}

bool MissionSettingsItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    Q_UNUSED(complexObject);
    Q_UNUSED(sequenceNumber);
    Q_UNUSED(errorString);
    return true;
}

double MissionSettingsItem::greatestDistanceTo(const QGeoCoordinate &other) const
{
    Q_UNUSED(other);
    return 0.0;
}

bool MissionSettingsItem::scanForMissionSettings(QmlObjectListModel *visualItems, int scanIndex)
{
    qCDebug(MissionSettingsItemLog) << "MissionSettingsItem::scanForMissionSettings count:scanIndex"
                                    << visualItems->count() << scanIndex;
    // Both sections always look, each taking over what it recognises.
    const bool foundCamera = _cameraSection.scanForSection(visualItems, scanIndex);
    const bool foundSpeed = _speedSection.scanForSection(visualItems, scanIndex);
    return foundCamera || foundSpeed;
}

void MissionSettingsItem::_setDirtyAndUpdateLastSequenceNumber()
{
    emit lastSequenceNumberChanged(lastSequenceNumber());
    _setDirty();
}

void MissionSettingsItem::_setDirty()
{
    if (!_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void MissionSettingsItem::_sectionDirtyChanged(bool dirty)
{
    if (dirty) {
        _setDirty();
    }
}

void MissionSettingsItem::_updateAltitudeInCoordinate(QVariant value)
{
    const double newAltitude = value.toDouble();
    if (ZVR::fuzzyCompare(_plannedHomePositionCoordinate.altitude(), newAltitude)) {
        return;
    }
    qCDebug(MissionSettingsItemLog) << "MissionSettingsItem::_updateAltitudeInCoordinate" << value;
    _plannedHomePositionCoordinate.setAltitude(newAltitude);
    emit coordinateChanged(_plannedHomePositionCoordinate);
}

void MissionSettingsItem::_setHomeAltFromTerrain(double terrainAltitude)
{
    if (qIsNaN(terrainAltitude) || _altitudeGiven) {
        return;
    }
    qCDebug(MissionSettingsItemLog) << "MissionSettingsItem::_setHomeAltFromTerrain" << terrainAltitude;
    _plannedHomePositionAltitudeFact.setRawValue(terrainAltitude);
}

void MissionSettingsItem::_updateFlyViewHomePosition(QGeoCoordinate homePosition)
{
    if (_flyView && homePosition != _plannedHomePositionCoordinate) {
        _plannedHomePositionCoordinate = homePosition;
        emit coordinateChanged(homePosition);
    }
}

#include "moc_MissionSettingsItem.cpp"
