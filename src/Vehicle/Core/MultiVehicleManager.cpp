#include "MultiVehicleManager.h"

#include "APMMavlinkStreamRateSettings.h"
#include "AppMessages.h"
#include "BrantelModCorePlugin.h"
#include "FirmwarePluginManager.h"
#include "FirmwareUpgradeSettings.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "MavlinkSettings.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRLoggingCategory.h"
#include "ZVROptions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QTimer>

ZVR_LOGGING_CATEGORY(MultiVehicleManagerLog, "Vehicle.MultiVehicleManager")

namespace {

MultiVehicleManager *s_multiVehicleManager = nullptr;
bool s_staticDestruction = false;
QBasicMutex s_multiVehicleManagerMutex;

// Set once static destruction has begun; instance() then answers null.
struct StaticDestructionMarker
{
    ~StaticDestructionMarker() { s_staticDestruction = true; }
} s_staticDestructionMarker;

} // namespace

MultiVehicleManager *MultiVehicleManager::instance()
{
    QMutexLocker locker(&s_multiVehicleManagerMutex);
    if (s_staticDestruction) {
        return nullptr;
    }
    if (!s_multiVehicleManager) {
        s_multiVehicleManager = new MultiVehicleManager();
        // Goes with the application object, before the objects it refers to.
        qAddPostRoutine([] {
            delete s_multiVehicleManager;
            s_multiVehicleManager = nullptr;
        });
    }
    return s_multiVehicleManager;
}

MultiVehicleManager::MultiVehicleManager(QObject *parent)
    : QObject(parent)
    , _vehicles(new QmlObjectListModel(this))
    , _selectedVehicles(new QmlObjectListModel(this))
{
}

MultiVehicleManager::~MultiVehicleManager()
{
    _stopHeartbeatThread();
    if (_initialized) {
        APMMavlinkStreamRateSettings::setDataStreamRequester({});
    }
    qCDebug(MultiVehicleManagerLog) << "~MultiVehicleManager";
}

void MultiVehicleManager::init()
{
    if (_initialized) {
        return;
    }
    qCDebug(MultiVehicleManagerLog) << "init";

    _offlineEditingVehicle = new Vehicle(static_cast<MAV_AUTOPILOT>(Vehicle::kFollowSettingsFirmwareType),
                                         static_cast<MAV_TYPE>(Vehicle::kFollowSettingsVehicleType), this,
                                         _vehicleServices);

    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::vehicleHeartbeatInfo, this,
            &MultiVehicleManager::_vehicleHeartbeatInfo);

    // A stream rate changed in the settings is asked of the active vehicle at once.
    APMMavlinkStreamRateSettings::setDataStreamRequester([this](int stream, quint16 rate) {
        if (_activeVehicle) {
            _activeVehicle->requestDataStream(static_cast<MAV_DATA_STREAM>(stream), rate, true);
        }
    });

    _startHeartbeatThread();
    _initialized = true;
}

void MultiVehicleManager::_vehicleHeartbeatInfo(LinkInterface *link, int vehicleId, int componentId,
                                                int vehicleFirmwareType, int vehicleType)
{
    const QString linkName = link && link->linkConfiguration() ? link->linkConfiguration()->name() : QString();

    if (componentId != MAV_COMP_ID_AUTOPILOT1) {
        qCDebug(MultiVehicleManagerLog)
            << "Ignoring heartbeat from unknown component port:vehicleId:componentId:fwType:vehicleType" << linkName
            << vehicleId << componentId << vehicleFirmwareType << vehicleType;
        return;
    }
    // Whatever sends on the port can frame a heartbeat: types no firmware has make no vehicle
    // and never reach the settings.
    if (vehicleFirmwareType < 0 || vehicleFirmwareType >= MAV_AUTOPILOT_ENUM_END || vehicleType < 0
        || vehicleType >= MAV_TYPE_ENUM_END) {
        qCDebug(MultiVehicleManagerLog) << "Ignoring heartbeat of unknown firmware or vehicle type" << linkName
                                        << vehicleId << componentId << vehicleFirmwareType << vehicleType;
        return;
    }
    if (vehicleType == MAV_TYPE_GENERIC && vehicleFirmwareType == MAV_AUTOPILOT_ARDUPILOTMEGA) {
        vehicleType = MAV_TYPE_QUADROTOR;
    }
    switch (vehicleType) {
    case MAV_TYPE_GCS:
    case MAV_TYPE_ONBOARD_CONTROLLER:
    case MAV_TYPE_GIMBAL:
    case MAV_TYPE_ADSB:
        return;
    default:
        break;
    }

    // The link stays up while the old vehicle makes way for the new one: its reference may
    // be the link's last.
    SharedLinkInterfacePtr keptLink;
    const auto releaseLink = qScopeGuard([&keptLink] {
        if (keptLink) {
            keptLink->removeVehicleReference();
        }
    });
    if (Vehicle *known = getVehicleById(vehicleId)) {
        if (!_backAsOtherFirmware(known, vehicleFirmwareType, vehicleType)) {
            return;
        }
        qCInfo(MultiVehicleManagerLog) << "Vehicle" << vehicleId << "is back as firmware" << vehicleFirmwareType
                                       << "vehicle type" << vehicleType << "instead of" << known->firmwareType()
                                       << known->vehicleType() << "- made anew";
        keptLink = LinkManager::instance()->sharedLinkInterfacePointerForLink(link);
        if (keptLink) {
            keptLink->addVehicleReference();
        }
        known->vehicleLinkManager()->closeVehicle();
    }
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
    if (_vehicles->count() > 0 && corePlugin && !corePlugin->options()->multiVehicleEnabled()) {
        return;
    }
    if (getVehicleById(vehicleId)) {
        return;
    }
    if (vehicleId == 0) {
        return;
    }

    qCDebug(MultiVehicleManagerLog) << "Adding new vehicle link:vehicleId:componentId:vehicleFirmwareType:vehicleType "
                                    << linkName << vehicleId << componentId << vehicleFirmwareType << vehicleType;

    Vehicle *vehicle = new Vehicle(link, vehicleId, componentId, static_cast<MAV_AUTOPILOT>(vehicleFirmwareType),
                                   static_cast<MAV_TYPE>(vehicleType), this, _vehicleServices);
    // What the user is told of a new vehicle waits until it has said more than its heartbeat:
    // noise on the port framed as heartbeats from random ids would fill a message box.
    QStringList notices;
    // Every vehicle answers alike which id is ours; the offline one is there before any other.
    if (_offlineEditingVehicle && vehicleId == _offlineEditingVehicle->ourSystemId()) {
        notices.append(tr("Warning: A vehicle is using the same system id as %1: %2")
                           .arg(QCoreApplication::applicationName())
                           .arg(vehicleId));
    }
    if (_vehicles->count() >= 1) {
        notices.append(tr("Connected to Vehicle %1").arg(vehicleId));
    }
    if (!notices.isEmpty()) {
        connect(vehicle->vehicleLinkManager(), &VehicleLinkManager::heardBeyondHeartbeat, this,
                [notices] {
                    for (const QString &notice : notices) {
                        AppMessages::showAppMessage(notice);
                    }
                },
                Qt::SingleShotConnection);
    }
    connect(vehicle->vehicleLinkManager(), &VehicleLinkManager::allLinksRemoved, this,
            &MultiVehicleManager::_deleteVehiclePhase1);
    connect(vehicle->parameterManager(), &ParameterManager::parametersReadyChanged, this,
            &MultiVehicleManager::_vehicleParametersReadyChanged);

    _vehicles->insert(_vehicles->count(), vehicle);
    _ownHeartbeats[vehicle].start();

    _sendGCSHeartbeat();

    // Kept for the flashing page once the vehicle has answered: noise framed as heartbeats
    // makes vehicles too, and must leave what the user keeps as it was.
    connect(vehicle->vehicleLinkManager(), &VehicleLinkManager::answered, this,
            [vehicle] {
                SettingsManager::instance()->firmwareUpgradeSettings()->defaultFirmwareType()->setRawValue(
                    int(vehicle->firmwareType()));
            },
            Qt::SingleShotConnection);

    emit vehicleAdded(vehicle);

    if (_vehicles->count() < 2) {
        setActiveVehicle(vehicle);
    }
}

bool MultiVehicleManager::_backAsOtherFirmware(Vehicle *vehicle, int firmwareType, int vehicleType)
{
    QElapsedTimer &ownHeartbeat = _ownHeartbeats[vehicle];
    // A high-latency report names no firmware; a generic or invalid autopilot tells of none.
    const bool namesFirmware = firmwareType != MAV_AUTOPILOT_GENERIC && firmwareType != MAV_AUTOPILOT_INVALID;
    const FirmwarePlugin *plugin = FirmwarePluginManager::instance()->firmwarePluginForAutopilot(
        static_cast<MAV_AUTOPILOT>(firmwareType), static_cast<MAV_TYPE>(vehicleType));
    if (!namesFirmware || plugin == vehicle->firmwarePlugin() || !ownHeartbeat.isValid()) {
        ownHeartbeat.start();
        return false;
    }
    // Over a high-latency link even its own reports come minutes apart.
    const SharedLinkInterfacePtr primary = vehicle->vehicleLinkManager()->primaryLink();
    if (primary && primary->linkConfiguration() && primary->linkConfiguration()->isHighLatency()) {
        return false;
    }
    return ownHeartbeat.elapsed() > vehicle->vehicleLinkManager()->timings().lostTimeout.count();
}

void MultiVehicleManager::_vehicleParametersReadyChanged(bool parametersReady)
{
    auto *parameterManager = qobject_cast<ParameterManager *>(sender());
    if (!parameterManager || !_activeVehicle || parameterManager->vehicle() != _activeVehicle) {
        return;
    }
    qCDebug(MultiVehicleManagerLog) << Q_FUNC_INFO << parametersReady;
    _setParameterReadyVehicleAvailable(parametersReady);
}

void MultiVehicleManager::_deleteVehiclePhase1(Vehicle *vehicle)
{
    qCDebug(MultiVehicleManagerLog) << Q_FUNC_INFO << vehicle;

    if (!_vehicles->contains(vehicle)) {
        qCWarning(MultiVehicleManagerLog) << "Vehicle not found in map!";
        return;
    }
    _vehicles->removeOne(vehicle);
    _ownHeartbeats.remove(vehicle);
    // Out of the lists, it hears nothing more: a message of its system id meanwhile would
    // bring a link back to it instead of reaching the vehicle that follows.
    MAVLinkProtocol::instance()->removeSystemReceiver(vehicle);
    for (int i = 0; i < _selectedVehicles->count(); ++i) {
        auto *selected = qobject_cast<Vehicle *>(_selectedVehicles->get(i));
        if (selected && selected->id() == vehicle->id()) {
            _selectedVehicles->removeAt(i);
            break;
        }
    }

    _setActiveVehicleAvailable(false);
    _setParameterReadyVehicleAvailable(false);

    emit vehicleRemoved(vehicle);

    QTimer::singleShot(kPhaseDelayMs, this, [this, vehicle] { _deleteVehiclePhase2(vehicle); });
}

void MultiVehicleManager::_deleteVehiclePhase2(Vehicle *vehicle)
{
    qCDebug(MultiVehicleManagerLog) << Q_FUNC_INFO << vehicle;

    // The active vehicle stays when another one goes.
    Vehicle *newActive = _activeVehicle;
    if (_activeVehicle == vehicle || !_vehicles->contains(_activeVehicle)) {
        newActive = _vehicles->count() > 0 ? qobject_cast<Vehicle *>(_vehicles->get(0)) : nullptr;
    }
    if (newActive != _activeVehicle) {
        _activeVehicle = newActive;
        emit activeVehicleChanged(_activeVehicle);
    }
    _raiseAvailability();

    vehicle->deleteLater();
}

void MultiVehicleManager::setActiveVehicle(Vehicle *vehicle)
{
    qCDebug(MultiVehicleManagerLog) << "setActiveVehicle" << vehicle;
    if (vehicle == _activeVehicle) {
        return;
    }
    if (_activeVehicle) {
        _setActiveVehicleAvailable(false);
        _setParameterReadyVehicleAvailable(false);
    }
    // The interface lets go of the old vehicle before it sees the new one.
    QTimer::singleShot(kPhaseDelayMs, this, [this, vehicle] { _setActiveVehiclePhase2(vehicle); });
}

void MultiVehicleManager::_setActiveVehiclePhase2(Vehicle *vehicle)
{
    qCDebug(MultiVehicleManagerLog) << Q_FUNC_INFO << vehicle;
    // A vehicle removed between the phases must not become active.
    if (vehicle && !_vehicles->contains(vehicle)) {
        vehicle = _vehicles->count() > 0 ? qobject_cast<Vehicle *>(_vehicles->get(0)) : nullptr;
    }
    if (vehicle != _activeVehicle) {
        _activeVehicle = vehicle;
        emit activeVehicleChanged(_activeVehicle);
    }
    _raiseAvailability();
}

void MultiVehicleManager::_raiseAvailability()
{
    if (!_activeVehicle) {
        return;
    }
    _setActiveVehicleAvailable(true);
    if (_activeVehicle->parameterManager()->parametersReady()) {
        _setParameterReadyVehicleAvailable(true);
    }
}

void MultiVehicleManager::_setActiveVehicleAvailable(bool available)
{
    if (available != _activeVehicleAvailable) {
        _activeVehicleAvailable = available;
        emit activeVehicleAvailableChanged(available);
    }
}

void MultiVehicleManager::_setParameterReadyVehicleAvailable(bool available)
{
    if (available != _parameterReadyVehicleAvailable) {
        _parameterReadyVehicleAvailable = available;
        emit parameterReadyVehicleAvailableChanged(available);
    }
}

Vehicle *MultiVehicleManager::getVehicleById(int vehicleId) const
{
    for (int i = 0; i < _vehicles->count(); ++i) {
        auto *vehicle = qobject_cast<Vehicle *>(_vehicles->get(i));
        if (vehicle && vehicle->id() == vehicleId) {
            return vehicle;
        }
    }
    return nullptr;
}

void MultiVehicleManager::selectVehicle(int vehicleId)
{
    for (int i = 0; i < _selectedVehicles->count(); ++i) {
        auto *selected = qobject_cast<Vehicle *>(_selectedVehicles->get(i));
        if (selected && selected->id() == vehicleId) {
            return;
        }
    }
    if (Vehicle *vehicle = getVehicleById(vehicleId)) {
        _selectedVehicles->insert(_selectedVehicles->count(), vehicle);
    }
}

void MultiVehicleManager::deselectVehicle(int vehicleId)
{
    for (int i = 0; i < _selectedVehicles->count(); ++i) {
        auto *selected = qobject_cast<Vehicle *>(_selectedVehicles->get(i));
        if (selected && selected->id() == vehicleId) {
            _selectedVehicles->removeAt(i);
            return;
        }
    }
}

void MultiVehicleManager::deselectAllVehicles()
{
    _selectedVehicles->clear();
}

void MultiVehicleManager::_stopHeartbeatThread()
{
    if (_heartbeatThread) {
        _heartbeatThread->quit();
        _heartbeatThread->wait();
        delete _heartbeatThread;
        _heartbeatThread = nullptr;
        _heartbeatRunning = false;
        // The last rounds' copies of the links wait in the main thread's queue: released now.
        // Left there, the application's end deletes them with its event lock held, and a link
        // they held last locks it again in its destructor: the program hung at its exit.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
}

void MultiVehicleManager::_startHeartbeatThread()
{
    // The settings are read here, on the main thread, and copied for the heartbeat thread.
    MavlinkSettings *settings = SettingsManager::instance()->mavlinkSettings();
    Fact *enabled = settings->sendGCSHeartbeat();
    _heartbeatEnabled = enabled->rawValue().toBool();
    connect(enabled, &Fact::rawValueChanged, this, [this](const QVariant &value) { _heartbeatEnabled = value.toBool(); });

    _heartbeatThread = new QThread(this);
    _heartbeatThread->setObjectName(QStringLiteral("ZVRHeartbeat"));
    auto *timer = new QTimer;
    timer->setInterval(kGcsHeartbeatIntervalMs);
    timer->setTimerType(Qt::PreciseTimer);
    timer->moveToThread(_heartbeatThread);
    connect(timer, &QTimer::timeout, timer, [this] { _sendGCSHeartbeat(); }, Qt::DirectConnection);
    connect(_heartbeatThread, &QThread::started, timer, qOverload<>(&QTimer::start));
    connect(_heartbeatThread, &QThread::finished, timer, &QObject::deleteLater);
    _heartbeatThread->start();
    _heartbeatRunning = true;
    // The links go at shutdown, possibly before this manager: the heartbeat stops first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &MultiVehicleManager::_stopHeartbeatThread);
}

void MultiVehicleManager::_sendGCSHeartbeat()
{
    ++_heartbeatTicks;
    if (!_heartbeatEnabled.load()) {
        return;
    }
    // A copy: the link manager's lock is not held while writing.
    LinkManager *linkManager = LinkManager::instance();
    if (!linkManager) {
        return;
    }
    QList<SharedLinkInterfacePtr> links = linkManager->links();
    ++_heartbeatRounds;
    // Links are main-thread objects: the copy is released there, so a link removed
    // meanwhile is never deleted on the heartbeat thread.
    const auto releaseOnMainThread = qScopeGuard([&links] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [held = std::move(links)] { Q_UNUSED(held) }, Qt::QueuedConnection);
        }
    });
    for (const SharedLinkInterfacePtr &link : links) {
        if (!link->isConnected()) {
            continue;
        }
        const SharedLinkConfigurationPtr config = link->linkConfiguration();
        if (config && config->isHighLatency()) {
            continue;
        }
        mavlink_message_t message = MAVLinkProtocol::instance()->packOwnMessage(
            *link, [](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *out) {
                mavlink_msg_heartbeat_pack_chan(systemId, componentId, channel, out, MAV_TYPE_GCS, MAV_AUTOPILOT_INVALID,
                                                MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_MANUAL_INPUT_ENABLED, 0,
                                                MAV_STATE_ACTIVE);
            });
        link->sendMessageThreadSafe(message);
    }
}

#include "moc_MultiVehicleManager.cpp"
