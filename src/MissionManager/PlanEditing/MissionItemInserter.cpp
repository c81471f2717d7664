#include "MissionItemInserter.h"

#include "BrantelModCorePlugin.h"
#include "CameraSection.h"
#include "ComplexMissionItem.h"
#include "FirmwarePlugin.h"
#include "MissionCommandTree.h"
#include "MissionController.h"
#include "MissionFlightStatusCalculator.h"
#include "MissionSettingsItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "TakeoffMissionItem.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRMAVLink.h"

MissionItemInserter::MissionItemInserter(MissionController *controller)
    : _controller(controller)
{
}

bool MissionItemInserter::_findPreviousAltitude(int newIndex, double *prevAltitude,
                                                PlanAltitude::AltitudeFrame *prevAltitudeFrame)
{
    QmlObjectListModel *visualItems = _controller->visualItems();
    if (newIndex > visualItems->count()) {
        return false;
    }
    for (int i = newIndex - 1; i > 0; --i) {
        auto *simple = visualItems->value<SimpleMissionItem>(i);
        if (simple && simple->specifiesCoordinate() && !simple->isStandaloneCoordinate()) {
            *prevAltitude = simple->altitude()->rawValue().toDouble();
            *prevAltitudeFrame = simple->altitudeFrame();
            return true;
        }
    }
    return false;
}

VisualMissionItem *MissionItemInserter::insertSimple(const QGeoCoordinate &coordinate, int command,
                                                     int visualItemIndex, bool makeCurrentItem)
{
    const int sequenceNumber = _controller->_nextSequenceNumber();
    auto *item = new SimpleMissionItem(_controller->masterController(), _controller->flyView(), false);
    item->setSequenceNumber(sequenceNumber);
    item->setCoordinate(coordinate);
    item->setCommand(command);
    _controller->_initVisualItem(item);

    double prevAltitude = 0.0;
    PlanAltitude::AltitudeFrame prevFrame = PlanAltitude::AltitudeFrameRelative;
    if ((item->specifiesCoordinate() || item->specifiesAltitudeOnly())
        && !MissionCommandTree::instance()->isLandCommand(static_cast<MAV_CMD>(command))
        && _findPreviousAltitude(visualItemIndex, &prevAltitude, &prevFrame)) {
        item->altitude()->setRawValue(prevAltitude);
        if (_controller->globalAltitudeFrame() == PlanAltitude::AltitudeFrameMixed) {
            item->setAltitudeFrame(prevFrame);
        }
    }

    _controller->_placeNewItem(item, visualItemIndex, coordinate, makeCurrentItem);
    return item;
}

VisualMissionItem *MissionItemInserter::insertTakeoff(int visualItemIndex, bool makeCurrentItem)
{
    Vehicle *controllerVehicle = _controller->masterController()->controllerVehicle();
    const int sequenceNumber = _controller->_nextSequenceNumber();
    const MAV_CMD command = MissionFlightStatusCalculator::isVTOLType(controllerVehicle->vehicleType())
        ? MAV_CMD_NAV_VTOL_TAKEOFF
        : MAV_CMD_NAV_TAKEOFF;
    auto *takeoff = new TakeoffMissionItem(command, _controller->masterController(), _controller->flyView(),
                                           _controller->settingsItem());
    takeoff->setSequenceNumber(sequenceNumber);
    _controller->_initVisualItem(takeoff);

    double prevAltitude = 0.0;
    PlanAltitude::AltitudeFrame prevFrame = PlanAltitude::AltitudeFrameRelative;
    if ((takeoff->specifiesCoordinate() || takeoff->specifiesAltitudeOnly())
        && _findPreviousAltitude(visualItemIndex, &prevAltitude, &prevFrame)) {
        takeoff->altitude()->setRawValue(prevAltitude);
        takeoff->setAltitudeFrame(prevFrame);
    }

    _controller->_placeNewItem(takeoff, visualItemIndex, QGeoCoordinate(), makeCurrentItem);
    return takeoff;
}

VisualMissionItem *MissionItemInserter::insertLand(const QGeoCoordinate &coordinate, int visualItemIndex,
                                                   bool makeCurrentItem)
{
    const int type = _controller->masterController()->controllerVehicle()->vehicleType();
    // The landing patterns sit above plan editing: made by name, checked by class name.
    const auto pattern = [&](const QString &name, const char *className) -> VisualMissionItem * {
        VisualMissionItem *item = insertComplex(name, coordinate, visualItemIndex, makeCurrentItem);
        return item && item->inherits(className) ? item : nullptr;
    };
    if (type == MAV_TYPE_FIXED_WING) {
        return pattern(QStringLiteral("Fixed Wing Landing"), "FixedWingLandingComplexItem");
    }
    if (MissionFlightStatusCalculator::isVTOLType(type)) {
        return pattern(QStringLiteral("VTOL Landing"), "VTOLLandingComplexItem");
    }
    return insertSimple(coordinate, MAV_CMD_NAV_RETURN_TO_LAUNCH, visualItemIndex, makeCurrentItem);
}

bool MissionItemInserter::_firmwareSupportsCommand(int command) const
{
    FirmwarePlugin *plugin = _controller->masterController()->controllerVehicle()->firmwarePlugin();
    return plugin
        && plugin->supportedMissionCommands(ZVRMAVLink::VehicleClassGeneric).contains(static_cast<MAV_CMD>(command));
}

void MissionItemInserter::_applyROIFallback(VisualMissionItem *item, int preferredCommand, int roiMode)
{
    auto *simple = qobject_cast<SimpleMissionItem *>(item);
    if (!simple || _firmwareSupportsCommand(preferredCommand)) {
        return;
    }
    // The command change resets the altitude to the command's default; the region keeps the
    // altitude and frame the insert took from the item before it.
    const QVariant altitude = simple->altitude()->rawValue();
    const PlanAltitude::AltitudeFrame frame = simple->altitudeFrame();
    simple->setCommand(MAV_CMD_DO_SET_ROI);
    simple->missionItem().setParam1(roiMode);
    if (simple->specifiesCoordinate()) {
        simple->setAltitudeFrame(frame);
        simple->altitude()->setRawValue(altitude);
    }
}

VisualMissionItem *MissionItemInserter::insertROI(const QGeoCoordinate &coordinate, int visualItemIndex,
                                                  bool makeCurrentItem)
{
    VisualMissionItem *item =
        insertSimple(coordinate, MAV_CMD_DO_SET_ROI_LOCATION, visualItemIndex, makeCurrentItem);
    _applyROIFallback(item, MAV_CMD_DO_SET_ROI_LOCATION, MAV_ROI_LOCATION);
    return item;
}

VisualMissionItem *MissionItemInserter::insertCancelROI(int visualItemIndex, bool makeCurrentItem)
{
    VisualMissionItem *item = insertSimple(QGeoCoordinate(), MAV_CMD_DO_SET_ROI_NONE, visualItemIndex, makeCurrentItem);
    _applyROIFallback(item, MAV_CMD_DO_SET_ROI_NONE, MAV_ROI_NONE);
    return item;
}

VisualMissionItem *MissionItemInserter::insertComplex(const QString &itemName,
                                                      const QGeoCoordinate &mapCenterCoordinate, int visualItemIndex,
                                                      bool makeCurrentItem)
{
    ComplexMissionItem *item = BrantelModCorePlugin::instance()->createComplexMissionItem(
        itemName, _controller->masterController(), _controller->flyView(), QString());
    if (!item) {
        return nullptr;
    }
    item->setCoordinate(mapCenterCoordinate);
    double prevAltitude = 0.0;
    PlanAltitude::AltitudeFrame prevFrame = PlanAltitude::AltitudeFrameRelative;
    if (_controller->globalAltitudeFrame() == PlanAltitude::AltitudeFrameMixed
        && _findPreviousAltitude(visualItemIndex, &prevAltitude, &prevFrame)) {
        item->applyPreviousAltitudeFrame(prevFrame, prevAltitude);
    }
    return _insertComplexWorker(mapCenterCoordinate, item, visualItemIndex, makeCurrentItem);
}

VisualMissionItem *MissionItemInserter::insertComplexFromFile(const QString &itemName, const QString &file,
                                                              int visualItemIndex, bool makeCurrentItem)
{
    ComplexMissionItem *item = BrantelModCorePlugin::instance()->createComplexMissionItem(
        itemName, _controller->masterController(), _controller->flyView(), file);
    if (!item) {
        return nullptr;
    }
    return _insertComplexWorker(QGeoCoordinate(), item, visualItemIndex, makeCurrentItem);
}

bool MissionItemInserter::_vehicleHasPitchGimbal() const
{
    Vehicle *controllerVehicle = _controller->masterController()->controllerVehicle();
    bool roll = false;
    bool pitch = false;
    bool yaw = false;
    FirmwarePlugin *plugin = controllerVehicle->firmwarePlugin();
    return plugin && plugin->hasGimbal(controllerVehicle, roll, pitch, yaw) && pitch;
}

VisualMissionItem *MissionItemInserter::_insertComplexWorker(const QGeoCoordinate &mapCenterCoordinate,
                                                             ComplexMissionItem *item, int visualItemIndex,
                                                             bool makeCurrentItem)
{
    const int sequenceNumber = _controller->_nextSequenceNumber();

    MissionSettingsItem *settingsItem = _controller->settingsItem();
    if (item->isMappingPattern() && settingsItem) {
        CameraSection *cameraSection = settingsItem->cameraSection();
        if (!cameraSection->specifyCameraMode() && _firmwareSupportsCommand(MAV_CMD_SET_CAMERA_MODE)) {
            cameraSection->setSpecifyCameraMode(true);
            cameraSection->cameraMode()->setRawValue(CAMERA_MODE_IMAGE_SURVEY);
        }
        if (_vehicleHasPitchGimbal() && !cameraSection->specifyGimbal()) {
            cameraSection->setSpecifyGimbal(true);
            cameraSection->gimbalPitch()->setRawValue(-90.0);
        }
    }

    item->setSequenceNumber(sequenceNumber);
    if (item->opensInWizardWhenInserted()) {
        item->setWizardMode(true);
    }
    _controller->_initVisualItem(item);
    _controller->_placeNewItem(item, visualItemIndex, mapCenterCoordinate, makeCurrentItem);
    return item;
}

bool MissionItemInserter::isRemovableMappingItem(QObject *item)
{
    auto *visualItem = qobject_cast<VisualMissionItem *>(item);
    return visualItem && visualItem->keepsMappingCameraSettings();
}

void MissionItemInserter::dropUnusedMappingCameraSettings()
{
    MissionSettingsItem *settingsItem = _controller->settingsItem();
    QmlObjectListModel *visualItems = _controller->visualItems();
    if (!settingsItem) {
        return;
    }
    for (int i = 1; i < visualItems->count(); ++i) {
        if (isRemovableMappingItem(visualItems->get(i))) {
            return;
        }
    }
    CameraSection *cameraSection = settingsItem->cameraSection();
    if (_vehicleHasPitchGimbal() && cameraSection->specifyGimbal()
        && ZVR::fuzzyCompare(cameraSection->gimbalPitch()->rawValue().toDouble(), -90.0)
        && ZVR::fuzzyCompare(cameraSection->gimbalYaw()->rawValue().toDouble(), 0.0)) {
        cameraSection->setSpecifyGimbal(false);
    }
    if (cameraSection->specifyCameraMode() && cameraSection->cameraMode()->rawValue().toInt() == 0) {
        cameraSection->setSpecifyCameraMode(false);
    }
}
