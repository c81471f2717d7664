#include "PlanMasterController.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "GeoFenceManager.h"
#include "GeoFenceController.h"
#include "JsonParsing.h"
#include "KMLPlanDomDocument.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "MissionController.h"
#include "MissionManager.h"
#include "MultiVehicleManager.h"
#include "PlanCreator.h"
#include "QmlObjectListModel.h"
#include "RallyPointController.h"
#include "RallyPointManager.h"
#include "SettingsManager.h"
#include "TerrainPathQuery.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "VisualMissionItem.h"
#include "BrantelModCorePlugin.h"
#include "ZVRCompression.h"
#include "ZVRCompressionJob.h"
#include "ZVRCorePlugin.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTemporaryDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <memory>
#include <utility>

ZVR_LOGGING_CATEGORY(PlanMasterControllerLog, "PlanManager.PlanMasterController")

static int s_planMasterControllerInstances = 0;

PlanMasterController::PlanMasterController(QObject *parent)
    : QObject(parent)
    , _multiVehicleManager(MultiVehicleManager::instance())
    // Firmware 21: the vehicle takes and follows the offline-editing firmware and vehicle class.
    , _controllerVehicle(new Vehicle(static_cast<MAV_AUTOPILOT>(Vehicle::kFollowSettingsFirmwareType),
                                     static_cast<MAV_TYPE>(50), this, _multiVehicleManager->vehicleServices()))
    , _managerVehicle(_controllerVehicle)
{
    ++s_planMasterControllerInstances;
    // The element controllers read the controller vehicle as they are built.
    _missionController = new MissionController(this, this);
    _geoFenceController = new GeoFenceController(this, this);
    _rallyPointController = new RallyPointController(this, this);

    const QList<PlanElementController *> elements = {_missionController, _geoFenceController, _rallyPointController};
    for (PlanElementController *element : elements) {
        connect(element, &PlanElementController::dirtyChanged, this, &PlanMasterController::_updateOverallDirty);
        connect(element, &PlanElementController::containsItemsChanged, this,
                &PlanMasterController::containsItemsChanged);
        connect(element, &PlanElementController::syncInProgressChanged, this,
                &PlanMasterController::syncInProgressChanged);
    }
    connect(this, &PlanMasterController::containsItemsChanged, this,
            &PlanMasterController::_updateShowCreateFromTemplate);
    connect(_controllerVehicle, &Vehicle::vehicleTypeChanged, this, &PlanMasterController::_updatePlanCreatorsList);
}

int PlanMasterController::instanceCount()
{
    return s_planMasterControllerInstances;
}

PlanMasterController::~PlanMasterController()
{
    --s_planMasterControllerInstances;
}

Vehicle *PlanMasterController::managerVehicle() const
{
    return _managerVehicle ? _managerVehicle.data() : _controllerVehicle;
}

void PlanMasterController::setFlyView(bool flyView)
{
    if (_flyView != flyView) {
        _flyView = flyView;
        emit flyViewChanged();
    }
}

void PlanMasterController::setTerrainPathRequester(FlightPathSegment::PathRequestHandler requester)
{
    _terrainPathRequester = std::move(requester);
}

FlightPathSegment::PathRequestHandler PlanMasterController::segmentPathRequester()
{
    return [plan = QPointer<PlanMasterController>(this)](TerrainPathQuery *query, const QGeoCoordinate &from,
                                                         const QGeoCoordinate &to) {
        if (plan && plan->_terrainPathRequester) {
            plan->_terrainPathRequester(query, from, to);
        } else {
            query->requestData(from, to);
        }
    };
}

bool PlanMasterController::containsItems() const
{
    return _missionController->containsItems() || _geoFenceController->containsItems()
           || _rallyPointController->containsItems();
}

bool PlanMasterController::showCreateFromTemplate() const
{
    return !containsItems() && !_userSelectedManualCreation;
}

bool PlanMasterController::syncInProgress() const
{
    return _missionController->syncInProgress() || _geoFenceController->syncInProgress()
           || _rallyPointController->syncInProgress();
}

int PlanMasterController::readyForSaveState() const
{
    QmlObjectListModel *items = _missionController->visualItems();
    for (int i = 0; items && i < items->count(); ++i) {
        if (auto *item = items->value<VisualMissionItem>(i)) {
            if (item->readyForSaveState() != VisualMissionItem::ReadyForSave) {
                return item->readyForSaveState();
            }
        }
    }
    return VisualMissionItem::ReadyForSave;
}

void PlanMasterController::_startElements(bool flyView)
{
    if (std::exchange(_elementsStarted, true)) {
        return;
    }
    _missionController->start(flyView);
    _geoFenceController->start(flyView);
    _rallyPointController->start(flyView);

    // An empty plan follows the offline editing settings; with a vehicle connected the plan is
    // that vehicle's, so a change of those settings (the first-run preferences, say) must not
    // make a plane's plan a multirotor's. Queued: the plan's vehicle takes the setting first.
    AppSettings *settings = SettingsManager::instance()->appSettings();
    for (Fact *fact : {settings->offlineEditingFirmwareClass(), settings->offlineEditingVehicleClass()}) {
        connect(fact, &Fact::rawValueChanged, this, [this] {
            if (!_offline && managerVehicle() && !containsItems()) {
                _takeManagerVehicleTypes();
            }
        }, Qt::QueuedConnection);
    }
}

void PlanMasterController::start()
{
    _startElements(_flyView);
    _activeVehicleChanged(_multiVehicleManager->activeVehicle());
    if (!std::exchange(_followingActiveVehicle, true)) {
        connect(_multiVehicleManager, &MultiVehicleManager::activeVehicleChanged, this,
                &PlanMasterController::_activeVehicleChanged);
    }
    _updatePlanCreatorsList();
}

void PlanMasterController::startStaticActiveVehicle(Vehicle *vehicle, bool deleteWhenSendCompleted)
{
    // The view that made the controller decided flyView (true unless it said otherwise).
    _deleteWhenSendCompleted = deleteWhenSendCompleted;
    _startElements(_flyView);
    _activeVehicleChanged(vehicle);
}

void PlanMasterController::_setDirtyForSave(bool dirty)
{
    if (_dirtyForSave != dirty) {
        _dirtyForSave = dirty;
        emit dirtyForSaveChanged(dirty);
    }
}

void PlanMasterController::_setDirtyForUpload(bool dirty)
{
    if (_dirtyForUpload != dirty) {
        _dirtyForUpload = dirty;
        emit dirtyForUploadChanged(dirty);
    }
}

void PlanMasterController::_activeVehicleChanged(Vehicle *activeVehicle)
{
    Vehicle *newManager = activeVehicle ? activeVehicle : _controllerVehicle;
    if (managerVehicle() == newManager) {
        return;
    }
    qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged" << activeVehicle;

    for (const QMetaObject::Connection &connection : std::as_const(_managerConnections)) {
        disconnect(connection);
    }
    _managerConnections.clear();
    // A chain of the old vehicle can no longer finish.
    _loadGeoFence = _loadRallyPoints = _sendGeoFence = _sendRallyPoints = false;
    _waitingForInitialPlan = _awaitingRallyLoad = _awaitingRallySend = false;

    _managerVehicle = newManager;
    if (activeVehicle) {
        const auto keepClasses = [activeVehicle] {
            AppSettings *settings = SettingsManager::instance()->appSettings();
            settings->offlineEditingFirmwareClass()->setRawValue(
                int(ZVRMAVLink::firmwareClassFromAutopilot(activeVehicle->firmwareType())));
            settings->offlineEditingVehicleClass()->setRawValue(
                int(ZVRMAVLink::vehicleClassFromMavType(activeVehicle->vehicleType())));
        };
        // A vehicle heard only as heartbeats may be noise: the user's settings wait for its answer.
        VehicleLinkManager *links = activeVehicle->vehicleLinkManager();
        if (activeVehicle->isOfflineEditingVehicle() || !links || links->hasAnswered()) {
            keepClasses();
        } else {
            _managerConnections.append(connect(links, &VehicleLinkManager::answered, this, keepClasses));
        }

        if (MissionManager *missionManager = activeVehicle->missionManager()) {
            _managerConnections.append(connect(missionManager, &PlanManager::newMissionItemsAvailable, this,
                                               &PlanMasterController::_loadMissionComplete));
            _managerConnections.append(connect(missionManager, &PlanManager::sendComplete, this, [this](bool error) {
                if (_sendGeoFence && error) {
                    _sendError = true;
                }
                _sendMissionComplete();
            }));
        }
        if (GeoFenceManager *geoFenceManager = activeVehicle->geoFenceManager()) {
            _managerConnections.append(connect(geoFenceManager, &GeoFenceManager::loadComplete, this,
                                               &PlanMasterController::_loadGeoFenceComplete));
            _managerConnections.append(
                connect(geoFenceManager, &GeoFenceManager::sendComplete, this, [this](bool error) {
                    if (_sendRallyPoints && error) {
                        _sendError = true;
                    }
                    _sendGeoFenceComplete();
                }));
        }
        if (RallyPointManager *rallyPointManager = activeVehicle->rallyPointManager()) {
            _managerConnections.append(connect(rallyPointManager, &RallyPointManager::loadComplete, this,
                                               &PlanMasterController::_loadRallyPointsComplete));
            _managerConnections.append(
                connect(rallyPointManager, &RallyPointManager::sendComplete, this, [this](bool error) {
                    if (_awaitingRallySend && error) {
                        _sendError = true;
                    }
                    _sendRallyPointsComplete();
                }));
        }
    }

    _offline = !activeVehicle;
    emit offlineChanged(_offline);
    emit managerVehicleChanged(managerVehicle());

    if (_flyView) {
        if (activeVehicle) {
            qCDebug(PlanMasterControllerLog)
                << "_activeVehicleChanged: Fly View - New active vehicle, loading new plan from manager vehicle";
            _showPlanFromManagerVehicleStep();
        } else {
            qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged: Fly View - No active vehicle, clearing stale plan";
            removeAll();
        }
    } else if (!containsItems()) {
        _setDirtyForSave(false);
        _setDirtyForUpload(false);
        if (activeVehicle) {
            qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged: Plan View - No previous plan, new active "
                                                "vehicle, loading from new manager vehicle";
            _showPlanFromManagerVehicleStep();
        } else {
            qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged: Plan View - No previous plan, no longer "
                                                "connected to vehicle, nothing to do";
        }
    } else {
        _setDirtyForUpload(true);
        if (_dirtyForSave) {
            emit promptForPlanUsageOnVehicleChange();
        } else if (activeVehicle) {
            qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged: Plan View - Previous clean plan exists, new "
                                                "active vehicle, loading from new manager vehicle";
            _showPlanFromManagerVehicleStep();
        } else {
            qCDebug(PlanMasterControllerLog) << "_activeVehicleChanged: Plan View - Previous clean plan exists, no new "
                                                "active vehicle, clear stale plan";
            removeAll();
        }
    }

    emit containsItemsChanged();
    emit syncInProgressChanged();
    emit dirtyForSaveChanged(_dirtyForSave);
    emit dirtyForUploadChanged(_dirtyForUpload);
    _updatePlanCreatorsList();
}

void PlanMasterController::_showPlanFromManagerVehicleStep()
{
    Vehicle *vehicle = managerVehicle();
    // The vehicle's plan replaces the shown one: a save must not write it over the file the
    // previous plan came from.
    if (containsItems()) {
        _clearPlanFileNames();
    }
    // The plan becomes the vehicle's, so it is edited for its firmware and type: a plane's
    // plan lands through a landing pattern even when a multirotor's plan was shown before.
    _takeManagerVehicleTypes();
    if (!vehicle->initialPlanRequestComplete()) {
        // The elements show the vehicle's initial download themselves; its end clears the flags.
        // Each is told it asked for it, or a plan it holds would keep out the vehicle's.
        _waitingForInitialPlan = true;
        _missionController->showPlanFromManagerVehicle();
        _geoFenceController->showPlanFromManagerVehicle();
        _rallyPointController->showPlanFromManagerVehicle();
        return;
    }
    if (!_missionController->showPlanFromManagerVehicle()) {
        if (!_geoFenceController->showPlanFromManagerVehicle()) {
            _rallyPointController->showPlanFromManagerVehicle();
        }
    }
    _missionController->setDirty(false);
    _geoFenceController->setDirty(false);
    _rallyPointController->setDirty(false);
    _setDirtyForSave(false);
    _setDirtyForUpload(false);
}

void PlanMasterController::_takeManagerVehicleTypes()
{
    const Vehicle *vehicle = managerVehicle();
    const int firmwareClass = int(ZVRMAVLink::firmwareClassFromAutopilot(vehicle->firmwareType()));
    const int vehicleClass = int(ZVRMAVLink::vehicleClassFromMavType(vehicle->vehicleType()));
    if (int(ZVRMAVLink::firmwareClassFromAutopilot(_controllerVehicle->firmwareType())) != firmwareClass) {
        _controllerVehicle->_offlineFirmwareTypeSettingChanged(firmwareClass);
    }
    if (int(ZVRMAVLink::vehicleClassFromMavType(_controllerVehicle->vehicleType())) != vehicleClass) {
        _controllerVehicle->_offlineVehicleTypeSettingChanged(vehicleClass);
    }
}

void PlanMasterController::showPlanFromManagerVehicle()
{
    if (_offline) {
        qCDebug(PlanMasterControllerLog)
            << "showPlanFromManagerVehicle: Plan View - No new vehicle, clear any previous plan";
        removeAll();
    } else {
        qCDebug(PlanMasterControllerLog)
            << "showPlanFromManagerVehicle: Plan View - New vehicle available, show plan from new manager vehicle";
        _showPlanFromManagerVehicleStep();
    }
}

bool PlanMasterController::_transferLinkUsable(const QString &highLatencyMessage) const
{
    const std::shared_ptr<LinkInterface> link = managerVehicle()->vehicleLinkManager()
                                                    ? managerVehicle()->vehicleLinkManager()->primaryLink()
                                                    : nullptr;
    if (!link) {
        return false;
    }
    if (link->linkConfiguration() && link->linkConfiguration()->isHighLatency()) {
        AppMessages::showAppMessage(highLatencyMessage, QString());
        return false;
    }
    return true;
}

void PlanMasterController::loadFromVehicle()
{
    if (!_transferLinkUsable(tr("Download not supported on high latency links."))) {
        return;
    }
    if (_offline) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::loadFromVehicle called while offline";
        return;
    }
    if (_flyView) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::loadFromVehicle called from Fly view";
        return;
    }
    if (syncInProgress()) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::loadFromVehicle called while syncInProgress";
        return;
    }
    _loadGeoFence = true;
    qCDebug(PlanMasterControllerLog) << "PlanMasterController::loadFromVehicle calling _missionController.loadFromVehicle";
    _missionController->loadFromVehicle();
}

void PlanMasterController::_loadMissionComplete()
{
    if (_flyView || !_loadGeoFence) {
        return;
    }
    _loadGeoFence = false;
    _loadRallyPoints = true;
    if (_geoFenceController->supported()) {
        qCDebug(PlanMasterControllerLog)
            << "PlanMasterController::_loadMissionComplete calling _geoFenceController.loadFromVehicle";
        _geoFenceController->loadFromVehicle();
    } else {
        qCDebug(PlanMasterControllerLog) << "PlanMasterController::_loadMissionComplete GeoFence not supported skipping";
        _geoFenceController->removeAll();
        _loadGeoFenceComplete();
    }
}

void PlanMasterController::_loadGeoFenceComplete()
{
    if (_flyView || !_loadRallyPoints) {
        return;
    }
    _loadRallyPoints = false;
    _awaitingRallyLoad = true;
    if (_rallyPointController->supported()) {
        qCDebug(PlanMasterControllerLog)
            << "PlanMasterController::_loadGeoFenceComplete calling _rallyPointController.loadFromVehicle";
        _rallyPointController->loadFromVehicle();
    } else {
        _rallyPointController->removeAll();
        _loadRallyPointsComplete();
    }
}

void PlanMasterController::_loadRallyPointsComplete()
{
    // Only the end of this controller's own download, or of the initial download it waits
    // to show: another view's transfer must not mark this plan saved or uploaded.
    if (!_awaitingRallyLoad && !_waitingForInitialPlan) {
        return;
    }
    _awaitingRallyLoad = false;
    _waitingForInitialPlan = false;
    qCDebug(PlanMasterControllerLog) << "PlanMasterController::_loadRallyPointsComplete";
    _setDirtyForSave(false);
    _setDirtyForUpload(false);
}

void PlanMasterController::sendToVehicle()
{
    if (!_transferLinkUsable(tr("Upload not supported on high latency links."))) {
        return;
    }
    if (_offline) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle called while offline";
        return;
    }
    if (syncInProgress()) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle called while syncInProgress";
        return;
    }
    qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle start mission sendToVehicle";
    _sendGeoFence = true;
    _sendError = false;
    _missionController->sendToVehicle();
}

void PlanMasterController::_sendMissionComplete()
{
    if (!_sendGeoFence) {
        return;
    }
    _sendGeoFence = false;
    _sendRallyPoints = true;
    if (_geoFenceController->supported()) {
        qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle start GeoFence sendToVehicle";
        _geoFenceController->sendToVehicle();
    } else {
        qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle GeoFence not supported skipping";
        _sendGeoFenceComplete();
    }
}

void PlanMasterController::_sendGeoFenceComplete()
{
    if (!_sendRallyPoints) {
        return;
    }
    _sendRallyPoints = false;
    _awaitingRallySend = true;
    if (_rallyPointController->supported()) {
        qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle start rally sendToVehicle";
        _rallyPointController->sendToVehicle();
    } else {
        qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle Rally Points not support skipping";
        _sendRallyPointsComplete();
    }
}

void PlanMasterController::_sendRallyPointsComplete()
{
    // Only the end of this controller's own upload chain.
    if (!_awaitingRallySend) {
        return;
    }
    _awaitingRallySend = false;
    qCDebug(PlanMasterControllerLog) << "PlanMasterController::sendToVehicle Rally Point send complete";
    // A plan some element of which the vehicle refused is still not on the vehicle.
    if (!std::exchange(_sendError, false)) {
        _setDirtyForUpload(false);
        // The elements start clean against what the vehicle now holds, so that the next edit
        // raises their dirty flag again and flags the plan for upload (an unsaved plan stays
        // unsaved: that flag is the master's own). The aggregation holds still meanwhile, or the
        // elements not yet cleaned would flag the plan again.
        const QScopedValueRollback<bool> keepFlags(_removingAll, true);
        _missionController->setDirty(false);
        _geoFenceController->setDirty(false);
        _rallyPointController->setDirty(false);
    }
    if (_deleteWhenSendCompleted) {
        deleteLater();
    }
}

void PlanMasterController::removeAll()
{
    _removingAll = true;
    _missionController->removeAll();
    _geoFenceController->removeAll();
    _rallyPointController->removeAll();
    _missionController->setDirty(false);
    _geoFenceController->setDirty(false);
    _rallyPointController->setDirty(false);
    _removingAll = false;

    _setDirtyForSave(false);
    _setDirtyForUpload(false);
    if (_offline) {
        _clearPlanFileNames();
    } else {
        // The next plan is the connected vehicle's, whatever firmware an opened file was for.
        _takeManagerVehicleTypes();
    }
    setUserSelectedManualCreation(false);
}

void PlanMasterController::removeAllFromVehicle()
{
    if (_offline) {
        qCCritical(PlanMasterControllerLog) << "PlanMasterController::removeAllFromVehicle called while offline";
    } else {
        // Once the vehicle's mission is gone the editor holds the empty plan it reloads: nothing
        // of the plan cleared is left unsaved (Open asked about it). A failed removal keeps it.
        if (MissionManager *missionManager = managerVehicle()->missionManager()) {
            auto once = std::make_shared<QMetaObject::Connection>();
            *once = connect(missionManager, &PlanManager::removeAllComplete, this, [this, once](bool error) {
                disconnect(*once);
                if (!error) {
                    _missionController->setDirty(false);
                    _geoFenceController->setDirty(false);
                    _rallyPointController->setDirty(false);
                    _setDirtyForSave(false);
                }
            });
        }
        _missionController->removeAllFromVehicle();
        if (_geoFenceController->supported()) {
            _geoFenceController->removeAllFromVehicle();
        }
        if (_rallyPointController->supported()) {
            _rallyPointController->removeAllFromVehicle();
        }
        _setDirtyForUpload(false);
        _clearPlanFileNames();
        _takeManagerVehicleTypes();
    }
    setUserSelectedManualCreation(false);
}

void PlanMasterController::_updateOverallDirty()
{
    // What a transfer or an emptying does to the elements is not an edit.
    if (syncInProgress() || _removingAll) {
        return;
    }
    if (_missionController->dirty() || _geoFenceController->dirty() || _rallyPointController->dirty()) {
        if (!_dirtyForSave) {
            _setDirtyForSave(true);
        }
        // Also when the plan was already unsaved: an edit after an upload is not on the vehicle.
        if (!_dirtyForUpload) {
            _setDirtyForUpload(true);
        }
    }
}

void PlanMasterController::_announceShowCreateFromTemplate()
{
    const bool show = showCreateFromTemplate();
    if (show != _previousShowCreateFromTemplate) {
        _previousShowCreateFromTemplate = show;
        emit showCreateFromTemplateChanged();
    }
}

void PlanMasterController::_updateShowCreateFromTemplate()
{
    // An emptied plan offers the templates again.
    if (!containsItems() && _userSelectedManualCreation) {
        _userSelectedManualCreation = false;
        emit userSelectedManualCreationChanged();
    }
    _announceShowCreateFromTemplate();
}

void PlanMasterController::setUserSelectedManualCreation(bool userSelectedManualCreation)
{
    if (_userSelectedManualCreation == userSelectedManualCreation) {
        return;
    }
    _userSelectedManualCreation = userSelectedManualCreation;
    emit userSelectedManualCreationChanged();
    _announceShowCreateFromTemplate();
}

void PlanMasterController::_updatePlanCreatorsList()
{
    if (_flyView) {
        return;
    }
    const int vehicleClass = ZVRMAVLink::vehicleClassFromMavType(managerVehicle()->vehicleType());
    if (_planCreators) {
        if (_planCreatorsVehicleClass == vehicleClass) {
            return;
        }
        _planCreators->clearAndDeleteContents();
    } else {
        _planCreators = new QmlObjectListModel(this);
        QQmlEngine::setObjectOwnership(_planCreators, QQmlEngine::CppOwnership);
    }
    _planCreatorsVehicleClass = vehicleClass;

    const QList<PlanCreator *> creators = BrantelModCorePlugin::instance()->planCreators(this);
    for (PlanCreator *creator : creators) {
        if (creator->supportedVehicleClasses().contains(vehicleClass)) {
            _planCreators->append(creator);
        } else {
            delete creator;
        }
    }
    emit planCreatorsChanged(_planCreators);
}

bool PlanMasterController::planFileRenamed() const
{
    return !_originalPlanFileName.isEmpty() && _currentPlanFileName != _originalPlanFileName;
}

void PlanMasterController::setCurrentPlanFileName(const QString &name)
{
    static const QRegularExpression s_planFileNameRemovedCharacters(QStringLiteral("[/\\\\:*?\"<>|]"));
    const QString extension = QLatin1Char('.') + fileExtension();
    QString cleaned = name.trimmed();
    if (cleaned.endsWith(extension, Qt::CaseInsensitive)) {
        cleaned.chop(extension.length());
        cleaned = cleaned.trimmed();
    }
    cleaned.remove(s_planFileNameRemovedCharacters);
    if (cleaned == _currentPlanFileName) {
        return;
    }
    const bool wasRenamed = planFileRenamed();
    _currentPlanFileName = cleaned;
    emit currentPlanFileNameChanged();
    if (planFileRenamed() != wasRenamed) {
        emit planFileRenamedChanged();
    }
}

QString PlanMasterController::resolvedPlanFilePath() const
{
    const QString folder = _currentPlanFile.isEmpty()
                               ? SettingsManager::instance()->appSettings()->missionSavePath()
                               : QFileInfo(_currentPlanFile).absolutePath();
    return QStringLiteral("%1/%2.%3").arg(folder, _currentPlanFileName, fileExtension());
}

bool PlanMasterController::resolvedPlanFileExists() const
{
    if (_currentPlanFileName.isEmpty()) {
        return false;
    }
    return QFileInfo::exists(resolvedPlanFilePath());
}

void PlanMasterController::_clearPlanFileNames()
{
    const bool wasRenamed = planFileRenamed();
    const bool hadFile = !_currentPlanFile.isEmpty();
    const bool hadName = !_currentPlanFileName.isEmpty();
    const bool hadOriginal = !_originalPlanFileName.isEmpty();
    _currentPlanFile.clear();
    _currentPlanFileName.clear();
    _originalPlanFileName.clear();
    if (hadFile) {
        emit currentPlanFileChanged();
    }
    if (hadName) {
        emit currentPlanFileNameChanged();
    }
    if (hadOriginal) {
        emit originalPlanFileNameChanged();
    }
    if (wasRenamed) {
        emit planFileRenamedChanged();
    }
}

// ---- Plan files ----

namespace {

constexpr const char *kPlanFileType = "Plan";
constexpr int kPlanFileVersion = 1;
constexpr const char *kPlanFileMissionKey = "mission";
constexpr const char *kPlanFileGeoFenceKey = "geoFence";
constexpr const char *kPlanFileRallyPointsKey = "rallyPoints";

// A file name part without any dot gets the extension; any dot keeps the name as given.
// Any name not ending in the extension gets it: a plan saved as "Track.PLAN" or "v1.2" would be
// missing from the Open dialog, whose filter lists only that extension.
QString s_planFileNameWithExtension(const QString &filename, const QString &extension)
{
    const QString suffix = QLatin1Char('.') + extension;
    if (filename.endsWith(suffix) && !filename.endsWith(QLatin1Char('/') + suffix)) {
        return filename;
    }
    return filename + suffix;
}

// What a refused file must not leave behind: the elements it may already have replaced and
// the settings and vehicle types the mission section writes as it reads.
struct PlanLoadSnapshot
{
    QJsonObject mission;
    QJsonObject geoFence;
    QJsonObject rallyPoints;
    PlanAltitude::AltitudeFrame altitudeFrame = PlanAltitude::AltitudeFrameMixed;
    int firmwareType = 0;
    int vehicleType = 0;
    QVariant firmwareClass;
    QVariant vehicleClass;
    QVariant cruiseSpeed;
    QVariant hoverSpeed;
    bool missionDirty = false;
    bool geoFenceDirty = false;
    bool rallyDirty = false;
    bool dirtyForSave = false;
    bool dirtyForUpload = false;
};

} // namespace

QStringList PlanMasterController::loadNameFilters() const
{
    return {tr("Supported types (*.%1 *.%2 *.%3)")
                .arg(QLatin1String(kPlanFileExtension), QStringLiteral("waypoints"), QStringLiteral("txt")),
            tr("All Files (*)")};
}

QStringList PlanMasterController::saveNameFilters() const
{
    return {tr("Plan Files (*.%1)").arg(QLatin1String(kPlanFileExtension)), tr("All Files (*)")};
}

QStringList PlanMasterController::openNameFilters() const
{
    QStringList filters = loadNameFilters();
    filters.insert(1, tr("Plan Archives (%1)").arg(ZVRCompression::archiveNamePatterns().join(QLatin1Char(' '))));
    return filters;
}

void PlanMasterController::openFile(const QString &filename)
{
    if (QFileInfo(filename).isFile() && ZVRCompression::isArchiveFormat(ZVRCompression::detectFormat(filename, true))) {
        loadFromArchive(filename);
    } else {
        loadFromFile(filename);
    }
}

bool PlanMasterController::saveToCurrent()
{
    return _currentPlanFile.isEmpty() ? false : saveToFile(_currentPlanFile);
}

bool PlanMasterController::saveWithCurrentName()
{
    return _currentPlanFileName.isEmpty() ? false : saveToFile(resolvedPlanFilePath());
}

QJsonObject PlanMasterController::saveToJson()
{
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    QJsonObject planJson;
    if (corePlugin) {
        corePlugin->preSavePlanJson(this, planJson);
    }
    JsonParsing::saveZVRJsonFileHeader(planJson, QLatin1String(kPlanFileType), kPlanFileVersion);
    QJsonObject missionJson;
    if (corePlugin) {
        corePlugin->preSaveMissionJson(this, missionJson);
    }
    _missionController->save(missionJson);
    if (corePlugin) {
        corePlugin->postSaveMissionJson(this, missionJson);
    }
    QJsonObject fenceJson;
    _geoFenceController->save(fenceJson);
    QJsonObject rallyJson;
    _rallyPointController->save(rallyJson);
    planJson[QLatin1String(kPlanFileMissionKey)] = missionJson;
    planJson[QLatin1String(kPlanFileGeoFenceKey)] = fenceJson;
    planJson[QLatin1String(kPlanFileRallyPointsKey)] = rallyJson;
    if (corePlugin) {
        corePlugin->postSavePlanJson(this, planJson);
    }
    return planJson;
}

bool PlanMasterController::saveToFile(const QString &filename)
{
    if (filename.isEmpty()) {
        return false;
    }
    const QString planFilename = s_planFileNameWithExtension(filename, fileExtension());

    // Written beside the old file and swapped in only when complete, so a failed save keeps it.
    QSaveFile file(planFilename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        AppMessages::showAppMessage(tr("Plan save error %1 : %2").arg(filename, file.errorString()), QString());
        return false;
    }
    const QByteArray bytes = QJsonDocument(saveToJson()).toJson(QJsonDocument::Indented);
    QString why;
    const bool written = ZVRFileHelper::writeAll(file, bytes, &why);
    if (!written || !ZVRFileHelper::commitSaveFile(file, &why)) {
        if (!written) {
            file.cancelWriting();
        }
        AppMessages::showAppMessage(tr("Plan save error %1 : %2").arg(filename, why), QString());
        return false;
    }

    const QFileInfo fileInfo(planFilename);
    const QString baseName = fileInfo.completeBaseName();
    const bool wasRenamed = planFileRenamed();
    if (_currentPlanFile != planFilename) {
        _currentPlanFile = planFilename;
        emit currentPlanFileChanged();
    }
    if (_currentPlanFileName != baseName) {
        _currentPlanFileName = baseName;
        emit currentPlanFileNameChanged();
    }
    if (_originalPlanFileName != baseName) {
        _originalPlanFileName = baseName;
        emit originalPlanFileNameChanged();
    }
    if (wasRenamed != planFileRenamed()) {
        emit planFileRenamedChanged();
    }
    _setDirtyForSave(false);
    return true;
}

void PlanMasterController::saveToKml(const QString &filename)
{
    if (filename.isEmpty()) {
        return;
    }
    const QString kmlFilename = s_planFileNameWithExtension(filename, kmlFileExtension());
    QSaveFile file(kmlFilename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        AppMessages::showAppMessage(tr("KML save error %1 : %2").arg(filename, file.errorString()), QString());
        return;
    }
    KMLPlanDomDocument kmlDoc;
    _missionController->addMissionToKML(kmlDoc);
    const QByteArray bytes = kmlDoc.toString(1).toUtf8();
    QString why;
    const bool written = ZVRFileHelper::writeAll(file, bytes, &why);
    if (!written || !ZVRFileHelper::commitSaveFile(file, &why)) {
        if (!written) {
            file.cancelWriting();
        }
        AppMessages::showAppMessage(tr("KML save error %1 : %2").arg(filename, why), QString());
    }
}

void PlanMasterController::loadFromFile(const QString &filename)
{
    _loadFromFile(filename);
}

bool PlanMasterController::_loadFromJson(const QJsonObject &json, QString &errorString)
{
    int version = 0;
    if (!JsonParsing::validateExternalZVRJsonFile(json, QLatin1String(kPlanFileType), kPlanFileVersion,
                                                  kPlanFileVersion, version, errorString)) {
        return false;
    }
    static const QList<JsonParsing::KeyValidateInfo> s_planFileKeyInfo = {
        {kPlanFileMissionKey, QJsonValue::Object, true},
        {kPlanFileGeoFenceKey, QJsonValue::Object, true},
        {kPlanFileRallyPointsKey, QJsonValue::Object, true},
    };
    return JsonParsing::validateKeys(json, s_planFileKeyInfo, errorString);
}

bool PlanMasterController::_loadFromFile(const QString &filename)
{
    if (filename.isEmpty()) {
        return false;
    }
    // Both at once, so a "%2" in the file name is not taken for the reason.
    const auto showError = [&filename](const QString &reason) {
        AppMessages::showAppMessage(tr("Error loading Plan file (%1). %2").arg(filename, reason), QString());
    };

    // Not in text mode: that would drop carriage-return bytes from a compressed plan.
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(file.errorString() + QLatin1Char(' ') + filename);
        return false;
    }

    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    PlanLoadSnapshot snapshot;
    _missionController->save(snapshot.mission);
    _geoFenceController->save(snapshot.geoFence);
    _rallyPointController->save(snapshot.rallyPoints);
    snapshot.altitudeFrame = _missionController->globalAltitudeFrame();
    snapshot.firmwareType = int(_controllerVehicle->firmwareType());
    snapshot.vehicleType = int(_controllerVehicle->vehicleType());
    snapshot.firmwareClass = appSettings->offlineEditingFirmwareClass()->rawValue();
    snapshot.vehicleClass = appSettings->offlineEditingVehicleClass()->rawValue();
    snapshot.cruiseSpeed = appSettings->offlineEditingCruiseSpeed()->rawValue();
    snapshot.hoverSpeed = appSettings->offlineEditingHoverSpeed()->rawValue();
    snapshot.missionDirty = _missionController->dirty();
    snapshot.geoFenceDirty = _geoFenceController->dirty();
    snapshot.rallyDirty = _rallyPointController->dirty();
    snapshot.dirtyForSave = _dirtyForSave;
    snapshot.dirtyForUpload = _dirtyForUpload;

    // A section loader empties its element before it reads; those reached are put back on failure.
    enum class Reached { Nothing, Mission, Fence, Rally };
    Reached reached = Reached::Nothing;
    QString errorString;
    bool success = false;

    const QString suffix = QFileInfo(filename).suffix();
    if (suffix == QLatin1String("waypoints") || suffix == QLatin1String("txt")) {
        success = _missionController->loadTextFile(file, errorString);
        if (success) {
            // The file holds a mission alone: the plan it replaces leaves no fence or rally
            // point behind to be uploaded with it.
            _geoFenceController->removeAll();
            _rallyPointController->removeAll();
            _geoFenceController->setDirty(false);
            _rallyPointController->setDirty(false);
        }
    } else {
        // Refused by its size before anything is read: a large file of any kind would be taken
        // into memory whole. One byte past the limit tells a file that grows from one that fits.
        const QByteArray bytes = file.size() > JsonParsing::maxJsonBytes ? QByteArray()
                                                                         : file.read(JsonParsing::maxJsonBytes + 1);
        if (file.size() > JsonParsing::maxJsonBytes || bytes.size() > JsonParsing::maxJsonBytes) {
            showError(tr("The file is larger than %1 MB: this is not a plan file.")
                          .arg(JsonParsing::maxJsonBytes / (1024 * 1024)));
            return false;
        }
        QJsonDocument jsonDoc;
        if (!JsonParsing::isJsonFile(bytes, jsonDoc, errorString)) {
            showError(errorString);
            return false;
        }
        const QJsonObject json = jsonDoc.object();
        ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
        if (corePlugin) {
            corePlugin->preLoadPlanJson(this, json);
        }
        if (!_loadFromJson(json, errorString)) {
            showError(errorString);
            return false;
        }
        if (_missionController->load(json.value(QLatin1String(kPlanFileMissionKey)).toObject(), errorString)) {
            reached = Reached::Fence;
            if (_geoFenceController->load(json.value(QLatin1String(kPlanFileGeoFenceKey)).toObject(), errorString)) {
                reached = Reached::Rally;
                success = _rallyPointController->load(json.value(QLatin1String(kPlanFileRallyPointsKey)).toObject(),
                                                      errorString);
            }
        }
        if (success && corePlugin) {
            corePlugin->postLoadPlanJson(this, json);
        }
    }

    if (!success) {
        showError(errorString);
        // The plan on screen is put back as it was, as are the settings the file wrote.
        QString restoreError;
        if (reached >= Reached::Fence) {
            _missionController->load(snapshot.mission, restoreError);
            _geoFenceController->load(snapshot.geoFence, restoreError);
        }
        if (reached == Reached::Rally) {
            _rallyPointController->load(snapshot.rallyPoints, restoreError);
        }
        appSettings->offlineEditingFirmwareClass()->setRawValue(snapshot.firmwareClass);
        appSettings->offlineEditingVehicleClass()->setRawValue(snapshot.vehicleClass);
        appSettings->offlineEditingCruiseSpeed()->setRawValue(snapshot.cruiseSpeed);
        appSettings->offlineEditingHoverSpeed()->setRawValue(snapshot.hoverSpeed);
        if (int(_controllerVehicle->firmwareType()) != snapshot.firmwareType) {
            _controllerVehicle->_offlineFirmwareTypeSettingChanged(snapshot.firmwareType);
        }
        if (int(_controllerVehicle->vehicleType()) != snapshot.vehicleType) {
            _controllerVehicle->_offlineVehicleTypeSettingChanged(snapshot.vehicleType);
        }
        if (!_missionController->containsItems()) {
            _controllerVehicle->trackFirmwareVehicleTypeChanges();
        }
        _missionController->setGlobalAltitudeFrame(snapshot.altitudeFrame);
        _missionController->setDirty(snapshot.missionDirty);
        _geoFenceController->setDirty(snapshot.geoFenceDirty);
        _rallyPointController->setDirty(snapshot.rallyDirty);
        _setDirtyForSave(snapshot.dirtyForSave);
        _setDirtyForUpload(snapshot.dirtyForUpload);
        return false;
    }

    _setPlanFileNamesAfterLoad(filename);
    return true;
}

void PlanMasterController::_setPlanFileNamesAfterLoad(const QString &loadedFile)
{
    // Saving after a waypoint file writes a plan file beside it.
    const QFileInfo fileInfo(loadedFile);
    const QString baseName = fileInfo.completeBaseName();
    const bool wasRenamed = planFileRenamed();
    _currentPlanFile = fileInfo.absolutePath() + QLatin1Char('/') + baseName + QLatin1Char('.') + fileExtension();
    const bool nameChanged = _currentPlanFileName != baseName;
    const bool originalChanged = _originalPlanFileName != baseName;
    _currentPlanFileName = baseName;
    _originalPlanFileName = baseName;
    _setDirtyForSave(false);
    _setDirtyForUpload(true);
    emit currentPlanFileChanged();
    if (nameChanged) {
        emit currentPlanFileNameChanged();
    }
    if (originalChanged) {
        emit originalPlanFileNameChanged();
    }
    if (wasRenamed != planFileRenamed()) {
        emit planFileRenamedChanged();
    }
}

void PlanMasterController::loadFromArchive(const QString &archivePath)
{
    if (archivePath.isEmpty()) {
        return;
    }
    if (!QFileInfo::exists(archivePath)) {
        AppMessages::showAppMessage(tr("Archive file not found: %1").arg(archivePath), QString());
        return;
    }
    const ZVRCompression::Format format = ZVRCompression::detectFormat(archivePath, true);
    if (!ZVRCompression::isArchiveFormat(format)) {
        AppMessages::showAppMessage(tr("Not a supported archive format: %1").arg(archivePath), QString());
        return;
    }
    // Random and owner-only: a fixed name could be planted by another local user first.
    auto outputDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zvr_plan_XXXXXX"));
    if (!outputDir->isValid()) {
        AppMessages::showAppMessage(tr("Could not create temporary directory"), QString());
        return;
    }
    auto *job = new ZVRCompressionJob(this);
    connect(job, &ZVRCompressionJob::finished, this, &PlanMasterController::_handleExtractionFinished);
    const QString outputPath = outputDir->path();
    _extractions[job] = std::move(outputDir);
    // Links and special files are left out (and said so): real archives carry them.
    job->extractArchive(archivePath, outputPath, _archiveMaxBytes, ZVRCompression::UnsafeEntries::SkipLinks);
}

void PlanMasterController::_handleExtractionFinished(bool success)
{
    auto *job = qobject_cast<ZVRCompressionJob *>(sender());
    const auto found = _extractions.find(job);
    if (found == _extractions.end()) {
        return;
    }
    std::unique_ptr<QTemporaryDir> outputDir = std::move(found->second);
    _extractions.erase(found);
    job->deleteLater();

    if (!success) {
        const QString reason = job->errorString().isEmpty() ? tr("Extraction failed") : job->errorString();
        AppMessages::showAppMessage(tr("Failed to extract plan archive: %1").arg(reason), QString());
        return;
    }

    // An archived link or a name bent outside the folder could point at any readable file.
    const QString root = QFileInfo(outputDir->path()).canonicalFilePath() + QLatin1Char('/');
    QStringList planFiles;
    QDirIterator it(outputDir->path(), {QStringLiteral("*.") + fileExtension()},
                    QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink() || !info.isFile()) {
            continue;
        }
        if (!info.canonicalFilePath().startsWith(root)) {
            continue;
        }
        planFiles.append(info.filePath());
    }
    // One message: what was left out may be why no plan was found.
    const QString notice = job->notice();
    if (planFiles.isEmpty()) {
        const QString text = tr("No plan file found in archive");
        AppMessages::showAppMessage(notice.isEmpty() ? text : text + QLatin1Char('\n') + notice, QString());
        return;
    }
    if (!notice.isEmpty()) {
        AppMessages::showAppMessage(notice, QString());
    }
    std::sort(planFiles.begin(), planFiles.end());
    qCDebug(PlanMasterControllerLog) << "Found plan file in archive:" << planFiles.first();
    if (_loadFromFile(planFiles.first())) {
        // The extracted file goes with its folder; a save must ask for a new place.
        if (!_currentPlanFile.isEmpty()) {
            _currentPlanFile.clear();
            emit currentPlanFileChanged();
        }
    }
}

void PlanMasterController::sendPlanToVehicle(Vehicle *vehicle, const QString &filename)
{
    auto *controller = new PlanMasterController();
    controller->setFlyView(true);
    controller->startStaticActiveVehicle(vehicle, true /* deleteWhenSendCompleted */);
    // A file that does not load must not replace what the vehicle has.
    if (!controller->_loadFromFile(filename)) {
        controller->deleteLater();
        return;
    }
    controller->sendToVehicle();
    if (!controller->syncInProgress()) {
        controller->deleteLater();
    }
}

#include "moc_PlanMasterController.cpp"
