#include "MissionVehicleSync.h"

#include "FirmwarePlugin.h"
#include "MissionCommandTree.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "MissionManager.h"
#include "MissionSettingsItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "TakeoffMissionItem.h"
#include "Vehicle.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"

#include <utility>

namespace {
// A planned home this close to the vehicle's is the vehicle's (its mission's home item is the
// same point in 1e-7 degree steps).
constexpr double kSameHomeMetres = 0.5;
} // namespace

ZVR_DECLARE_LOGGING_CATEGORY(MissionControllerLog)

MissionVehicleSync::MissionVehicleSync(MissionController *controller, Vehicle *controllerVehicle,
                                       Vehicle *managerVehicle)
    : QObject(controller)
    , _controller(controller)
    , _controllerVehicle(controllerVehicle)
    , _managerVehicle(managerVehicle)
{
}

bool MissionVehicleSync::setManagerVehicle(Vehicle *managerVehicle)
{
    if (_managerVehicle) {
        for (const QMetaObject::Connection &connection : std::as_const(_managerConnections)) {
            disconnect(connection);
        }
        _managerConnections.clear();
        _managerVehicle = nullptr;
        _missionManager = nullptr;
    }

    _managerVehicle = managerVehicle;
    if (!_managerVehicle) {
        qCWarning(MissionControllerLog) << "MissionController::managerVehicleChanged managerVehicle=NULL";
        return false;
    }

    _missionManager = _managerVehicle->missionManager();
    if (_missionManager) {
        _managerConnections = {
            connect(_missionManager, &PlanManager::newMissionItemsAvailable, this,
                    &MissionVehicleSync::_newMissionItemsAvailable),
            connect(_missionManager, &PlanManager::sendComplete, this, &MissionVehicleSync::_sendComplete),
            connect(_missionManager, &PlanManager::removeAllComplete, this, &MissionVehicleSync::_removeAllComplete),
            connect(_missionManager, &PlanManager::inProgressChanged, _controller,
                    &PlanElementController::syncInProgressChanged),
            connect(_missionManager, &PlanManager::progressPctChanged, this, &MissionVehicleSync::_progressPctChanged),
            connect(_missionManager, &PlanManager::currentIndexChanged, this,
                    &MissionVehicleSync::_currentIndexChanged),
            connect(_missionManager, &PlanManager::lastCurrentIndexChanged, _controller,
                    &MissionController::resumeMissionIndexChanged),
            connect(_missionManager, &PlanManager::resumeMissionReady, _controller,
                    &MissionController::resumeMissionReady),
            connect(_missionManager, &PlanManager::resumeMissionUploadFail, _controller,
                    &MissionController::resumeMissionUploadFail),
        };
    }
    _managerConnections.append({
        connect(_managerVehicle, &Vehicle::defaultCruiseSpeedChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection),
        connect(_managerVehicle, &Vehicle::defaultHoverSpeedChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection),
        connect(_managerVehicle, &Vehicle::vehicleTypeChanged, _controller,
                &MissionController::complexMissionItemsChanged),
        connect(_managerVehicle, &Vehicle::homePositionChanged, this, &MissionVehicleSync::_vehicleHomeChanged),
    });
    _lastVehicleHome = _managerVehicle->homePosition();
    return true;
}

int MissionVehicleSync::_vehicleIndexOffset() const
{
    FirmwarePlugin *plugin = _controllerVehicle ? _controllerVehicle->firmwarePlugin() : nullptr;
    return plugin && plugin->sendHomePositionToVehicle() ? 0 : 1;
}

bool MissionVehicleSync::syncInProgress() const
{
    return _missionManager && _missionManager->inProgress();
}

void MissionVehicleSync::_progressPctChanged(double progressPct)
{
    if (!ZVR::fuzzyCompare(progressPct, _progressPct)) {
        _progressPct = progressPct;
        emit progressPctChanged(progressPct);
    }
}

bool MissionVehicleSync::sendToVehicle()
{
    if (_controller->masterController()->offline()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::sendToVehicle called while offline";
        return false;
    }
    if (syncInProgress()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::sendToVehicle called while syncInProgress";
        return false;
    }
    qCDebug(MissionControllerLog) << "MissionControllerLog::sendToVehicle";

    if (_managerVehicle && _missionManager) {
        QList<MissionItem *> missionItems;
        QmlObjectListModel *visualItems = _controller->visualItems();
        if (visualItems->count() == 1) {
            // Only the settings item: the vehicle's mission becomes empty.
            QmlObjectListModel emptyList;
            MissionController::_convertToMissionItems(&emptyList, missionItems, _managerVehicle);
        } else {
            MissionController::_convertToMissionItems(visualItems, missionItems, _managerVehicle);
        }
        _missionManager->writeMissionItems(missionItems);
    }
    return true;
}

void MissionVehicleSync::loadFromVehicle()
{
    if (_controller->masterController()->offline()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::loadFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::loadFromVehicle called while syncInProgress";
        return;
    }
    _itemsRequested = true;
    if (_missionManager) {
        _missionManager->loadFromVehicle();
    }
}

void MissionVehicleSync::removeAllFromVehicle()
{
    if (_controller->masterController()->offline()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::removeAllFromVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(MissionControllerLog) << "MissionControllerLog::removeAllFromVehicle called while syncInProgress";
        return;
    }
    _itemsRequested = true;
    if (_missionManager) {
        _missionManager->removeAll();
    }
}

bool MissionVehicleSync::showPlanFromManagerVehicle()
{
    qCDebug(MissionControllerLog) << "showPlanFromManagerVehicle _flyView" << _controller->flyView();
    if (_controller->masterController()->offline()) {
        qCCritical(MissionControllerLog) << "MissionController::showPlanFromManagerVehicle called while offline";
        return true;
    }
    if (!_managerVehicle || !_managerVehicle->initialPlanRequestComplete()) {
        qCDebug(MissionControllerLog) << "showPlanFromManagerVehicle: !initialPlanRequestComplete, wait for signal";
        // The initial download is the one asked for: it replaces what the editor holds.
        _itemsRequested = _managerVehicle != nullptr;
        return true;
    }
    if (syncInProgress()) {
        qCDebug(MissionControllerLog) << "showPlanFromManagerVehicle: syncInProgress wait for signal";
        return true;
    }
    qCDebug(MissionControllerLog) << "showPlanFromManagerVehicle: sync complete simulate signal";
    _itemsRequested = true;
    _newMissionItemsAvailable(false);
    return false;
}

void MissionVehicleSync::_takeVehicleHomeIfUnset()
{
    // A vehicle without a mission (or one just cleared) sends no home item: the plan starts
    // where the vehicle is, not where the next click on the map happens to be.
    MissionSettingsItem *settingsItem = _controller->settingsItem();
    if (_controller->flyView() || _controller->masterController()->offline() || !_managerVehicle || !settingsItem
        || settingsItem->coordinate().isValid() || !_managerVehicle->homePosition().isValid()) {
        return;
    }
    settingsItem->setCoordinate(_managerVehicle->homePosition());
}

void MissionVehicleSync::_vehicleHomeChanged(const QGeoCoordinate &home)
{
    const QGeoCoordinate previous = std::exchange(_lastVehicleHome, home);
    MissionSettingsItem *settingsItem = _controller->settingsItem();
    if (!_controller->flyView() && !_controller->masterController()->offline() && settingsItem && home.isValid()
        && previous.isValid() && settingsItem->coordinate().isValid()
        && settingsItem->coordinate().distanceTo(previous) < kSameHomeMetres) {
        settingsItem->setCoordinate(home);
        return;
    }
    _takeVehicleHomeIfUnset();
}

void MissionVehicleSync::_sendComplete(bool error)
{
    // The fly view always shows what the vehicle now holds.
    if (_controller->flyView() && !error) {
        showPlanFromManagerVehicle();
    }
}

void MissionVehicleSync::_removeAllComplete(bool error)
{
    if (!error) {
        showPlanFromManagerVehicle();
    }
}

void MissionVehicleSync::_newMissionItemsAvailable(bool removeAllRequested)
{
    const bool flyView = _controller->flyView();
    const QList<MissionItem *> newMissionItems =
        _missionManager ? _missionManager->missionItems() : QList<MissionItem *>();
    qCDebug(MissionControllerLog) << "_newMissionItemsAvailableFromVehicle flyView:count" << flyView
                                  << newMissionItems.count();

    // A plan being edited is never overwritten by a download nobody asked for.
    if (!removeAllRequested && !flyView && !_itemsRequested && _controller->visualItems()->count() > 1) {
        _itemsRequested = false;
        return;
    }

    _controller->_setupNewVisualItems(nullptr);
    qCDebug(MissionControllerLog) << "loading from vehicle: count" << newMissionItems.count();

    MissionSettingsItem *settingsItem = _controller->settingsItem();
    int i = 0;
    if (_controllerVehicle->firmwarePlugin() && _controllerVehicle->firmwarePlugin()->sendHomePositionToVehicle()
        && !newMissionItems.isEmpty()) {
        const MissionItem *home = newMissionItems.first();
        // A home at 0,0 is one the vehicle does not know yet.
        if (home->param5() != 0.0 || home->param6() != 0.0) {
            settingsItem->setCoordinate(home->coordinate());
        }
        // The items may have been read before the vehicle's home was set anew ("Set home
        // here" while the plan view was not yet shown): the home the vehicle reports now wins.
        const QGeoCoordinate vehicleHome = _managerVehicle ? _managerVehicle->homePosition() : QGeoCoordinate();
        if (!flyView && vehicleHome.isValid() && settingsItem->coordinate().isValid()
            && settingsItem->coordinate().distanceTo(vehicleHome) >= kSameHomeMetres) {
            settingsItem->setCoordinate(vehicleHome);
        }
        i = 1;
    }

    _takeVehicleHomeIfUnset();

    QmlObjectListModel *visualItems = _controller->visualItems();
    PlanMasterController *masterController = _controller->masterController();
    if (i >= newMissionItems.count()) {
        _controller->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameRelative);
    } else {
        for (; i < newMissionItems.count(); ++i) {
            const MissionItem *missionItem = newMissionItems[i];
            auto *simpleItem = new SimpleMissionItem(masterController, flyView, *missionItem);
            VisualMissionItem *item = simpleItem;
            if (MissionCommandTree::instance()->isTakeoffCommand(missionItem->command())) {
                auto *takeoffItem = new TakeoffMissionItem(*missionItem, masterController, flyView, settingsItem);
                takeoffItem->setWizardMode(false);
                item = takeoffItem;
                simpleItem->deleteLater();
            }
            visualItems->append(item);
        }
        _controller->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);
    }

    MissionController::_scanForAdditionalSettings(visualItems, masterController);
    _controller->_initAllVisualItems();
    emit newItemsFromVehicle();
    _itemsRequested = false;
}

void MissionVehicleSync::_currentIndexChanged(int sequenceNumber)
{
    if (!_controller->flyView()) {
        return;
    }
    const int planSequenceNumber = sequenceNumber + _vehicleIndexOffset();
    QmlObjectListModel *visualItems = _controller->visualItems();
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        item->setIsCurrentItem(item->sequenceNumber() == planSequenceNumber);
    }
    emit currentMissionIndexChanged(currentMissionIndex());
}

int MissionVehicleSync::currentMissionIndex() const
{
    if (!_controller->flyView() || !_missionManager) {
        return -1;
    }
    return _missionManager->currentIndex() + _vehicleIndexOffset();
}

int MissionVehicleSync::resumeMissionIndex() const
{
    QmlObjectListModel *visualItems = _controller->visualItems();
    if (!_controller->flyView() || !_missionManager || visualItems->count() == 0) {
        return 0;
    }
    const int resumeIndex = _missionManager->lastCurrentIndex() + _vehicleIndexOffset();
    const int lastSequenceNumber =
        visualItems->value<VisualMissionItem>(visualItems->count() - 1)->lastSequenceNumber();
    if (resumeIndex <= 1 || resumeIndex == lastSequenceNumber) {
        return 0;
    }
    // Resume at the item before the one the vehicle was heading to.
    return resumeIndex - 1;
}

bool MissionVehicleSync::resumeMission(int resumeIndex)
{
    if (!_missionManager || _controller->masterController()->offline()) {
        return false;
    }
    _missionManager->generateResumeMission(resumeIndex - _vehicleIndexOffset());
    return true;
}

#include "moc_MissionVehicleSync.cpp"
