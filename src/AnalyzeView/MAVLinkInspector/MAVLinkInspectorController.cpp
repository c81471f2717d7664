#include "MAVLinkInspectorController.h"

#include "LinkInterface.h"
#include "MAVLinkChartController.h"
#include "MAVLinkProtocol.h"
#include "MessageIntervalManager.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLinkMessage.h"
#include "ZVRMAVLinkMessageField.h"
#include "ZVRMAVLinkSystem.h"

#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(MAVLinkInspectorControllerLog, "AnalyzeView.MAVLinkInspectorController")

MAVLinkInspectorController::MAVLinkInspectorController(QObject *parent)
    : QObject(parent)
    , _systems(new QmlObjectListModel(this))
    , _refreshTimer(new QTimer(this))
{
    _timeScales = {
        {tr("5 Sec"), 5000},   {tr("10 Sec"), 10000}, {tr("30 Sec"), 30000},
        {tr("60 Sec"), 60000}, {tr("2 Min"), 120000}, {tr("5 Min"), 300000},
    };
    _ranges = {
        {tr("Auto"), 0},    {tr("10,000"), 10000}, {tr("1,000"), 1000},    {tr("100"), 100},       {tr("10"), 10},
        {tr("1"), 1},       {tr("0.1"), 0.1},      {tr("0.01"), 0.01},     {tr("0.001"), 0.001},   {tr("0.0001"), 0.0001},
    };

    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::vehicleAdded, this, &MAVLinkInspectorController::_vehicleAdded);
    connect(manager, &MultiVehicleManager::vehicleRemoved, this, &MAVLinkInspectorController::_vehicleRemoved);
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, &MAVLinkInspectorController::_setActiveVehicle);
    connect(MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, this, &MAVLinkInspectorController::_receiveMessage);
    connect(_refreshTimer, &QTimer::timeout, this, &MAVLinkInspectorController::_refreshFrequency);
    _refreshTimer->start(1000);

    // The page opens after its vehicle connected: the rates that vehicle reports must show too.
    QmlObjectListModel *vehicles = manager->vehicles();
    for (int i = 0; i < vehicles->count(); ++i) {
        if (auto *vehicle = vehicles->value<Vehicle>(i)) {
            _connectRates(vehicle);
        }
    }
}

MAVLinkInspectorController::~MAVLinkInspectorController()
{
    _activeSystem = nullptr;
    _systems->clearAndDeleteContents();
}

void MAVLinkInspectorController::registerQmlType()
{
    qmlRegisterType<MAVLinkInspectorController>("ZVR", 1, 0, "MAVLinkInspectorController");
    qmlRegisterType<MAVLinkChartController>("ZVR", 1, 0, "MAVLinkChartController");
    qmlRegisterUncreatableType<ZVRMAVLinkSystem>("ZVR", 1, 0, "ZVRMAVLinkSystem", QStringLiteral("Made by the message controller"));
    qmlRegisterUncreatableType<ZVRMAVLinkMessage>("ZVR", 1, 0, "ZVRMAVLinkMessage", QStringLiteral("Made by the message controller"));
    qmlRegisterUncreatableType<ZVRMAVLinkMessageField>("ZVR", 1, 0, "ZVRMAVLinkMessageField", QStringLiteral("Made by the message controller"));
}

QStringList MAVLinkInspectorController::timeScales()
{
    if (_timeScaleLabels.isEmpty()) {
        for (const TimeScale &scale : std::as_const(_timeScales)) {
            _timeScaleLabels.append(scale.label);
        }
    }
    return _timeScaleLabels;
}

QStringList MAVLinkInspectorController::rangeList()
{
    if (_rangeLabels.isEmpty()) {
        for (const YRange &range : std::as_const(_ranges)) {
            _rangeLabels.append(range.label);
        }
    }
    return _rangeLabels;
}

QStringList MAVLinkInspectorController::systemNames() const
{
    QStringList names;
    for (QObject *object : _systems->objectList()) {
        names.append(tr("System %1").arg(static_cast<ZVRMAVLinkSystem *>(object)->id()));
    }
    return names;
}

ZVRMAVLinkSystem *MAVLinkInspectorController::_findSystem(int id) const
{
    for (QObject *object : _systems->objectList()) {
        auto *system = static_cast<ZVRMAVLinkSystem *>(object);
        if (system->id() == id) {
            return system;
        }
    }
    return nullptr;
}

void MAVLinkInspectorController::setActiveSystem(int systemId)
{
    ZVRMAVLinkSystem *system = _findSystem(static_cast<quint8>(systemId));
    if (system != _activeSystem) {
        _activeSystem = system;
        emit activeSystemChanged();
    }
}

void MAVLinkInspectorController::setMessageInterval(int32_t rate) const
{
    if (!_activeSystem || _activeSystem->id() == 0) {
        return;
    }
    Vehicle *vehicle = MultiVehicleManager::instance()->getVehicleById(_activeSystem->id());
    if (!vehicle || _activeSystem->messageCount() == 0) {
        return;
    }
    const ZVRMAVLinkMessage *message = _activeSystem->messageAt(_activeSystem->selected());
    if (!message || message->compId() == 0) {
        return;
    }
    vehicle->messageIntervalManager()->setMessageRate(static_cast<uint8_t>(message->compId()),
                                                      static_cast<uint16_t>(message->id()), rate);
}

void MAVLinkInspectorController::_receiveMessage(LinkInterface *link, const mavlink_message_t &message)
{
    Q_UNUSED(link);
    ZVRMAVLinkSystem *system = _findSystem(message.sysid);
    if (!system) {
        system = new ZVRMAVLinkSystem(message.sysid, this);
        _systems->append(system);
        emit systemsChanged();
        if (!_activeSystem) {
            _activeSystem = system;
            emit activeSystemChanged();
        }
    }

    const QString instanceValue = ZVRMAVLinkMessage::extractInstanceValue(message);
    if (ZVRMAVLinkMessage *entry = system->findMessage(message.msgid, message.compid, instanceValue)) {
        entry->update(message);
        return;
    }
    if (system->messageCount() >= kMaxEntriesPerSystem) {
        if (system->noteCapReached()) {
            qCWarning(MAVLinkInspectorControllerLog) << "System" << system->id() << "sends more than"
                                                     << kMaxEntriesPerSystem << "kinds of message; further kinds are not listed";
        }
        return;
    }
    system->append(new ZVRMAVLinkMessage(message, instanceValue, this));
}

void MAVLinkInspectorController::_refreshFrequency()
{
    for (QObject *object : _systems->objectList()) {
        auto *system = static_cast<ZVRMAVLinkSystem *>(object);
        for (QObject *entry : system->messages()->objectList()) {
            static_cast<ZVRMAVLinkMessage *>(entry)->updateFreq();
        }
    }
}

void MAVLinkInspectorController::_connectRates(Vehicle *vehicle)
{
    const int id = vehicle->id();
    connect(vehicle, &Vehicle::mavlinkMsgIntervalsChanged, this, [this, id](uint8_t compId, uint16_t msgId, int32_t rate) {
        ZVRMAVLinkSystem *system = _findSystem(id);
        if (ZVRMAVLinkMessage *message = system ? system->findMessage(msgId, compId) : nullptr) {
            message->setTargetRateHz(rate);
        }
    });
}

void MAVLinkInspectorController::_vehicleAdded(Vehicle *vehicle)
{
    ZVRMAVLinkSystem *system = _findSystem(vehicle->id());
    if (system) {
        system->clearMessages();
    } else {
        system = new ZVRMAVLinkSystem(static_cast<quint8>(vehicle->id()), this);
        _systems->append(system);
    }
    _connectRates(vehicle);
    emit systemsChanged();
}

void MAVLinkInspectorController::_vehicleRemoved(const Vehicle *vehicle)
{
    ZVRMAVLinkSystem *system = _findSystem(vehicle->id());
    if (!system) {
        return;
    }
    _systems->removeOne(system);
    // The page must not keep showing a system that is gone.
    if (system == _activeSystem) {
        _activeSystem = nullptr;
        emit activeSystemChanged();
    }
    system->deleteLater();
    emit systemsChanged();
}

void MAVLinkInspectorController::_setActiveVehicle(Vehicle *vehicle)
{
    _activeSystem = vehicle ? _findSystem(vehicle->id()) : nullptr;
    emit activeSystemChanged();
}

#include "moc_MAVLinkInspectorController.cpp"
