#include "GimbalController.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <cmath>
#include <limits>

#include "Gimbal.h"
#include "GimbalControllerSettings.h"
#include "LinkInterface.h"
#include "QmlObjectListModel.h"
#include "RequestMessageCoordinator.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleSetpointFactGroup.h"

ZVR_LOGGING_CATEGORY(GimbalControllerLog, "Gimbal.GimbalController")

namespace {

constexpr uint8_t kGcsComponentId = MAV_COMP_ID_MISSIONPLANNER;
constexpr float kDegToRad = 0.017453292f;
constexpr double kRadToDeg = 57.29578;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Shared by every gimbal of every vehicle: status interval requests go out at most once a second.
qint64 lastStatusIntervalRequestMs = 0;

GimbalControllerSettings *settings()
{
    return SettingsManager::instance()->gimbalControllerSettings();
}

// Degrees into (-180, 180]: a tap's yaw plus the heading can pass 540.
float wrapDegrees(float degrees)
{
    const float wrapped = std::remainder(degrees, 360.0f);
    return wrapped <= -180.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

GimbalController::GimbalController(Vehicle *vehicle, const GimbalTimings &timings)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _gimbals(new QmlObjectListModel(this))
{
    setTimings(timings);
    connect(&_rateSenderTimer, &QTimer::timeout, this, &GimbalController::_rateSenderTimeout);
    connect(&_stopRepeatTimer, &QTimer::timeout, this, &GimbalController::_stopRepeatTimeout);
    if (_vehicle) {
        connect(_vehicle, &Vehicle::initialConnectComplete, this, &GimbalController::_initialConnectCompleted,
                Qt::SingleShotConnection);
        for (const int messageId : {MAVLINK_MSG_ID_HEARTBEAT, MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION,
                                    MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS}) {
            _vehicle->subscribeMessage(messageId, this,
                                       [this](const mavlink_message_t &message) { _mavlinkMessageReceived(message); });
        }
    }
}

GimbalController::~GimbalController() = default;

QObject *GimbalController::makeForVehicle(Vehicle *vehicle)
{
    return new GimbalController(vehicle);
}

GimbalController *GimbalController::of(const Vehicle *vehicle)
{
    return vehicle ? qobject_cast<GimbalController *>(vehicle->gimbalController()) : nullptr;
}

void GimbalController::setTimings(const GimbalTimings &timings)
{
    _timings = timings;
    _rateSenderTimer.setInterval(_timings.rateSendInterval);
    _stopRepeatTimer.setInterval(_timings.stopRepeatInterval);
}

void GimbalController::_initialConnectCompleted()
{
    _initialConnectComplete = true;
}

void GimbalController::_mavlinkMessageReceived(const mavlink_message_t &message)
{
    if (!_initialConnectComplete) {
        return;
    }
    switch (message.msgid) {
    case MAVLINK_MSG_ID_HEARTBEAT:
        _handleHeartbeat(message);
        break;
    case MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION:
        _handleGimbalManagerInformation(message);
        break;
    case MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS:
        _handleGimbalManagerStatus(message);
        break;
    case MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS:
        _handleGimbalDeviceAttitudeStatus(message);
        break;
    default:
        break;
    }
}

void GimbalController::_handleHeartbeat(const mavlink_message_t &message)
{
    const uint8_t compId = message.compid;
    if (!_potentialGimbalManagers.contains(compId)) {
        qCDebug(GimbalControllerLog) << "new potential gimbal manager component:" << compId;
        _potentialGimbalManagers.insert(compId, PotentialGimbalManager{_timings.managerInformationRequests});
    }
    PotentialGimbalManager &manager = _potentialGimbalManagers[compId];
    if (!manager.receivedInformation && manager.requestsLeft > 0
        && !_vehicle->requestMessageCoordinator()->isRequestPending(compId, MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION)) {
        _requestGimbalInformation(compId);
        --manager.requestsLeft;
    }
}

void GimbalController::_requestGimbalInformation(uint8_t compId)
{
    qCDebug(GimbalControllerLog) << "_requestGimbalInformation(" << compId << ")";
    const QPointer<GimbalController> self(this);
    _vehicle->requestMessage(compId, MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION,
                             [self, compId](MAV_RESULT result, int failureCode, const mavlink_message_t &) {
                                 // The message itself arrives through the normal intake.
                                 if (result == MAV_RESULT_ACCEPTED) {
                                     return;
                                 }
                                 qCDebug(GimbalControllerLog)
                                     << "MAV_CMD_REQUEST_MESSAGE:GIMBAL_MANAGER_INFORMATION failed."
                                     << "Result:" << result << "FailureCode:"
                                     << RequestMessageCoordinator::failureCodeToString(
                                            static_cast<VehicleTypes::RequestMessageResultHandlerFailureCode_t>(failureCode));
                                 // No answer or "try later" is asked again; a refusal is final.
                                 if (self && (result == MAV_RESULT_UNSUPPORTED || result == MAV_RESULT_DENIED)) {
                                     self->_gimbalInformationRefused(compId);
                                 }
                             });
}

void GimbalController::_gimbalInformationRefused(uint8_t compId)
{
    qCDebug(GimbalControllerLog) << "component" << compId << "refused GIMBAL_MANAGER_INFORMATION; not asking again";
    if (_potentialGimbalManagers.contains(compId)) {
        _potentialGimbalManagers[compId].requestsLeft = 0;
    }
    for (auto it = _gimbalsByPair.cbegin(); it != _gimbalsByPair.cend(); ++it) {
        if (it.key().managerCompid == compId && it.value()) {
            it.value()->informationRequestsLeft = 0;
        }
    }
}

Gimbal *GimbalController::_gimbalFor(GimbalPairId pairId)
{
    if (Gimbal *gimbal = _gimbalsByPair.value(pairId)) {
        return gimbal;
    }
    if (_gimbalsByPair.count() >= kMaxGimbals) {
        if (!std::exchange(_tooManyGimbalsWarned, true)) {
            qCWarning(GimbalControllerLog) << "more than" << kMaxGimbals << "gimbals: the rest are ignored";
        }
        return nullptr;
    }
    auto *gimbal = new Gimbal(this);
    gimbal->informationRequestsLeft = _timings.informationRequests;
    gimbal->statusRequestsLeft = _timings.statusRequests;
    gimbal->attitudeRequestsLeft = _timings.attitudeRequests;
    _gimbalsByPair.insert(pairId, gimbal);
    return gimbal;
}

void GimbalController::_handleGimbalManagerInformation(const mavlink_message_t &message)
{
    mavlink_gimbal_manager_information_t information{};
    mavlink_msg_gimbal_manager_information_decode(&message, &information);
    const uint8_t compId = message.compid;
    if (information.gimbal_device_id == 0) {
        qCWarning(GimbalControllerLog) << "_handleGimbalManagerInformation for invalid gimbal device:"
                                       << information.gimbal_device_id << ", from component id:" << compId;
        return;
    }
    const GimbalPairId pairId{compId, information.gimbal_device_id};
    Gimbal *gimbal = _gimbalFor(pairId);
    if (!gimbal) {
        return;
    }
    gimbal->managerCompid()->setRawValue(compId);
    gimbal->deviceId()->setRawValue(information.gimbal_device_id);
    gimbal->setCapabilityFlags(information.cap_flags);
    if (!gimbal->informationReceived) {
        qCDebug(GimbalControllerLog) << "gimbal manager with compId:" << compId
                                     << " is responsible for gimbal device:" << information.gimbal_device_id;
    }
    gimbal->informationReceived = true;
    _potentialGimbalManagers[compId].receivedInformation = true;
    _checkComplete(*gimbal, pairId);
}

void GimbalController::_handleGimbalManagerStatus(const mavlink_message_t &message)
{
    mavlink_gimbal_manager_status_t status{};
    mavlink_msg_gimbal_manager_status_decode(&message, &status);
    const uint8_t compId = message.compid;
    if (status.gimbal_device_id == 0) {
        qCDebug(GimbalControllerLog) << "gimbal manager with compId:" << compId << "reported status of gimbal device id:"
                                     << status.gimbal_device_id << "which is not a valid gimbal device id";
        return;
    }
    const GimbalPairId pairId{compId, status.gimbal_device_id};
    Gimbal *gimbal = _gimbalFor(pairId);
    if (!gimbal) {
        return;
    }

    const uint deviceId = gimbal->deviceId()->rawValue().toUInt();
    if (deviceId == 0) {
        gimbal->deviceId()->setRawValue(status.gimbal_device_id);
    } else if (deviceId != status.gimbal_device_id) {
        qCWarning(GimbalControllerLog) << "conflicting GIMBAL_MANAGER_STATUS.gimbal_device_id:" << status.gimbal_device_id;
    }
    const uint managerCompid = gimbal->managerCompid()->rawValue().toUInt();
    if (managerCompid == 0) {
        gimbal->managerCompid()->setRawValue(compId);
    } else if (managerCompid != compId) {
        qCWarning(GimbalControllerLog) << "conflicting GIMBAL_MANAGER_STATUS compid:" << compId;
    }

    if (!gimbal->statusReceived) {
        qCDebug(GimbalControllerLog) << "_handleGimbalManagerStatus: gimbal manager with compId" << compId
                                     << "is responsible for gimbal device" << status.gimbal_device_id;
    }
    gimbal->statusReceived = true;

    const bool haveControl =
        status.primary_control_sysid == _vehicle->ourSystemId() && status.primary_control_compid == kGcsComponentId;
    gimbal->setGimbalHaveControl(haveControl);
    gimbal->setGimbalOthersHaveControl(!haveControl && status.primary_control_sysid != 0
                                       && status.primary_control_compid != 0);

    _checkComplete(*gimbal, pairId);
}

void GimbalController::_handleGimbalDeviceAttitudeStatus(const mavlink_message_t &message)
{
    mavlink_gimbal_device_attitude_status_t attitude{};
    mavlink_msg_gimbal_device_attitude_status_decode(&message, &attitude);
    const uint8_t compId = message.compid;

    GimbalPairId pairId;
    if (attitude.gimbal_device_id >= 1 && attitude.gimbal_device_id <= 6) {
        pairId = {compId, attitude.gimbal_device_id};
    } else if (attitude.gimbal_device_id > 6) {
        qCDebug(GimbalControllerLog) << "_handleGimbalDeviceAttitudeStatus for invalid device id: "
                                     << attitude.gimbal_device_id << " from component id: " << compId;
        return;
    } else {
        // The device speaks for itself: the gimbal is whichever manager named it, lowest first.
        bool found = false;
        for (auto it = _gimbalsByPair.cbegin(); it != _gimbalsByPair.cend(); ++it) {
            if (it.value()->deviceId()->rawValue().toUInt() == compId) {
                pairId = {it.key().managerCompid, compId};
                found = true;
                break;
            }
        }
        if (!found) {
            qCDebug(GimbalControllerLog) << "_handleGimbalDeviceAttitudeStatus for unknown device id:" << compId
                                         << "from component id:" << compId;
            return;
        }
    }

    Gimbal *gimbal = _gimbalFor(pairId);
    if (!gimbal) {
        return;
    }
    gimbal->setRetracted((attitude.flags & GIMBAL_DEVICE_FLAGS_RETRACT) != 0);
    gimbal->setYawLock((attitude.flags & GIMBAL_DEVICE_FLAGS_YAW_LOCK) != 0);

    const VehicleSetpointFactGroup::Euler euler = VehicleSetpointFactGroup::quaternionToEuler(attitude.q);
    const double yaw = euler.yaw * kRadToDeg;
    gimbal->absoluteRoll()->setRawValue(euler.roll * kRadToDeg);
    gimbal->absolutePitch()->setRawValue(euler.pitch * kRadToDeg);

    const double heading = _vehicle->heading()->rawValue().toDouble();
    const bool vehicleFrame = (attitude.flags & GIMBAL_DEVICE_FLAGS_YAW_IN_VEHICLE_FRAME)
                              || !(attitude.flags & (GIMBAL_DEVICE_FLAGS_YAW_LOCK | GIMBAL_DEVICE_FLAGS_YAW_IN_EARTH_FRAME));
    if (vehicleFrame) {
        double azimuth = yaw + heading;
        if (azimuth > 180.0) {
            azimuth -= 360.0;
        }
        gimbal->bodyYaw()->setRawValue(yaw);
        gimbal->absoluteYaw()->setRawValue(azimuth);
    } else {
        double bodyYaw = yaw - heading;
        if (bodyYaw < -180.0) {
            bodyYaw += 360.0;
        }
        gimbal->absoluteYaw()->setRawValue(yaw);
        gimbal->bodyYaw()->setRawValue(bodyYaw);
    }

    gimbal->attitudeReceived = true;
    _checkComplete(*gimbal, pairId);
}

void GimbalController::_checkComplete(Gimbal &gimbal, GimbalPairId pairId)
{
    if (gimbal.complete) {
        return;
    }

    if (!gimbal.informationReceived && gimbal.informationRequestsLeft > 0
        && !_vehicle->requestMessageCoordinator()->isRequestPending(pairId.managerCompid,
                                                                    MAVLINK_MSG_ID_GIMBAL_MANAGER_INFORMATION)) {
        _requestGimbalInformation(pairId.managerCompid);
        --gimbal.informationRequestsLeft;
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!gimbal.statusReceived && gimbal.statusRequestsLeft > 0
        && now - lastStatusIntervalRequestMs > _timings.statusRequestGap.count()) {
        lastStatusIntervalRequestMs = now;
        // The last two ask for a slow stream: a manager that ignores the default may honour 0.2 Hz.
        const float interval = gimbal.statusRequestsLeft >= 3 ? 0.0f : 5000000.0f;
        _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
                                  .to(pairId.managerCompid)
                                  .params(MAVLINK_MSG_ID_GIMBAL_MANAGER_STATUS, interval)
                                  .quiet());
        --gimbal.statusRequestsLeft;
        qCDebug(GimbalControllerLog) << "requesting GIMBAL_MANAGER_STATUS from" << pairId.managerCompid
                                     << "interval" << interval;
    }

    if (!gimbal.attitudeReceived) {
        const uint deviceId = gimbal.deviceId()->rawValue().toUInt();
        if (gimbal.attitudeRequestsLeft > 0 && gimbal.informationReceived && deviceId != 0) {
            const int target = deviceId >= 7 ? static_cast<int>(deviceId) : pairId.managerCompid;
            _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
                                      .to(target)
                                      .params(MAVLINK_MSG_ID_GIMBAL_DEVICE_ATTITUDE_STATUS)
                                      .quiet());
            --gimbal.attitudeRequestsLeft;
        }
        return;
    }

    if (!gimbal.informationReceived || !gimbal.statusReceived) {
        return;
    }
    gimbal.complete = true;
    if (!_activeGimbal) {
        setActiveGimbal(&gimbal);
    }
    _gimbals->append(&gimbal);
    _vehicle->addTelemetryFactGroup(&gimbal, QStringLiteral("%1%2%3").arg(QStringLiteral("gimbal"))
                                                 .arg(pairId.managerCompid)
                                                 .arg(pairId.deviceId));
}

void GimbalController::setActiveGimbal(Gimbal *gimbal)
{
    if (!gimbal) {
        qCCritical(GimbalControllerLog) << "Set active gimbal: attempted to set a nullptr, returning";
        return;
    }
    if (gimbal == _activeGimbal) {
        return;
    }
    qCDebug(GimbalControllerLog) << "Set active gimbal:" << gimbal;
    _activeGimbal = gimbal;
    emit activeGimbalChanged();
}

bool GimbalController::_tryGetGimbalControl()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "_tryGetGimbalControl: active gimbal is nullptr, returning";
        return false;
    }
    if (_activeGimbal->gimbalOthersHaveControl()) {
        qCDebug(GimbalControllerLog) << "Others in control, showing popup for user to confirm control..";
        emit showAcquireGimbalControlPopup();
        return false;
    }
    if (_activeGimbal->gimbalHaveControl()) {
        return true;
    }
    qCDebug(GimbalControllerLog) << "Nobody in control, acquiring control ourselves..";
    acquireGimbalControl();
    return true;
}

void GimbalController::acquireGimbalControl()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "acquireGimbalControl: active gimbal is nullptr, returning";
        return;
    }
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE)
                              .to(_activeGimbal->managerCompid()->rawValue().toInt())
                              .params(_vehicle->ourSystemId(), kGcsComponentId, -1.0f, -1.0f, kNaN, kNaN,
                                      _activeGimbal->deviceId()->rawValue().toFloat()));
}

void GimbalController::releaseGimbalControl()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "releaseGimbalControl: active gimbal is nullptr, returning";
        return;
    }
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE)
                              .to(_activeGimbal->managerCompid()->rawValue().toInt())
                              .params(-3.0f, -3.0f, -1.0f, -1.0f, kNaN, kNaN,
                                      _activeGimbal->deviceId()->rawValue().toFloat()));
}

void GimbalController::_sendAngles(float pitch, float yaw, uint32_t flags, bool showError)
{
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW)
                              .to(_activeGimbal->managerCompid()->rawValue().toInt())
                              .params(pitch, yaw, kNaN, kNaN, flags, 0.0f,
                                      _activeGimbal->deviceId()->rawValue().toFloat())
                              .showingErrors(showError));
}

void GimbalController::sendPitchBodyYaw(float pitch, float yaw, bool showError)
{
    if (!_tryGetGimbalControl()) {
        return;
    }
    _rateSenderTimer.stop();
    _activeGimbal->setPitchRate(0.0f);
    _activeGimbal->setYawRate(0.0f);
    _sendAngles(pitch, yaw, GIMBAL_MANAGER_FLAGS_ROLL_LOCK | GIMBAL_MANAGER_FLAGS_PITCH_LOCK
                                | GIMBAL_MANAGER_FLAGS_YAW_IN_VEHICLE_FRAME, showError);
}

void GimbalController::sendPitchAbsoluteYaw(float pitch, float yaw, bool showError)
{
    if (!_tryGetGimbalControl()) {
        return;
    }
    _rateSenderTimer.stop();
    _activeGimbal->setPitchRate(0.0f);
    _activeGimbal->setYawRate(0.0f);
    _sendAngles(pitch, wrapDegrees(yaw), GIMBAL_MANAGER_FLAGS_ROLL_LOCK | GIMBAL_MANAGER_FLAGS_PITCH_LOCK
                                             | GIMBAL_MANAGER_FLAGS_YAW_LOCK | GIMBAL_MANAGER_FLAGS_YAW_IN_EARTH_FRAME,
                showError);
}

void GimbalController::centerGimbal()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "centerGimbal: active gimbal is nullptr, returning";
        return;
    }
    sendPitchBodyYaw(0.0f, 0.0f, true);
}

void GimbalController::sendPitchYawFlags(uint32_t flags)
{
    if (!_activeGimbal) {
        return;
    }
    const bool bodyYaw = (flags & GIMBAL_MANAGER_FLAGS_YAW_IN_VEHICLE_FRAME)
                         || !(flags & (GIMBAL_MANAGER_FLAGS_YAW_LOCK | GIMBAL_MANAGER_FLAGS_YAW_IN_EARTH_FRAME));
    const float yaw = (bodyYaw ? _activeGimbal->bodyYaw() : _activeGimbal->absoluteYaw())->rawValue().toFloat();
    _sendAngles(_activeGimbal->absolutePitch()->rawValue().toFloat(), yaw, flags, true);
}

void GimbalController::setGimbalRetract(bool set)
{
    if (_tryGetGimbalControl()) {
        sendPitchYawFlags(set ? GIMBAL_MANAGER_FLAGS_RETRACT : 0);
    }
}

void GimbalController::setGimbalYawLock(bool set)
{
    if (_tryGetGimbalControl()) {
        const uint32_t locks = GIMBAL_MANAGER_FLAGS_ROLL_LOCK | GIMBAL_MANAGER_FLAGS_PITCH_LOCK;
        sendPitchYawFlags(set ? locks | GIMBAL_MANAGER_FLAGS_YAW_LOCK : locks);
    }
}

void GimbalController::gimbalYawLock(bool yawLock)
{
    setGimbalYawLock(yawLock);
}

void GimbalController::_sendRatesStep(float pitchRate, float yawRate)
{
    if (!_tryGetGimbalControl()) {
        return;
    }
    _sendGimbalAttitudeRates(pitchRate, yawRate);
    if (pitchRate == 0.0f && yawRate == 0.0f) {
        _rateSenderTimer.stop();
    } else {
        _stopRepeatCount = 0;
        _stopRepeatTimer.stop();
        _rateSenderTimer.start();
    }
}

void GimbalController::sendRate()
{
    if (_activeGimbal) {
        _sendRatesStep(_activeGimbal->pitchRate(), _activeGimbal->yawRate());
    } else {
        (void) _tryGetGimbalControl();
    }
}

void GimbalController::_rateSenderTimeout()
{
    sendRate();
}

void GimbalController::sendGimbalRate(float pitch_rate_deg_s, float yaw_rate_deg_s)
{
    _sendRatesStep(pitch_rate_deg_s, yaw_rate_deg_s);
}

void GimbalController::gimbalPitchStart(int direction)
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalPitchStart: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setPitchRate(static_cast<float>(direction * settings()->joystickButtonsSpeed()->rawValue().toInt()));
    sendRate();
}

void GimbalController::gimbalYawStart(int direction)
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalYawStart: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setYawRate(static_cast<float>(direction * settings()->joystickButtonsSpeed()->rawValue().toInt()));
    sendRate();
}

void GimbalController::gimbalPitchStop()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalPitchStop: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setPitchRate(0.0f);
    sendRate();
}

void GimbalController::gimbalYawStop()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalYawStop: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setYawRate(0.0f);
    sendRate();
}

void GimbalController::setRates(float pitchRate, float yawRate)
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "setRates: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setPitchRate(pitchRate);
    _activeGimbal->setYawRate(yawRate);
    sendRate();
}

void GimbalController::gimbalOnScreenControlStop()
{
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalOnScreenControlStop: active gimbal is nullptr, returning";
        return;
    }
    _activeGimbal->setPitchRate(0.0f);
    _activeGimbal->setYawRate(0.0f);
    sendRate();
    // Rate messages can be lost; a gimbal that misses the stop would keep turning.
    _stopRepeatCount = _timings.stopRepeats;
    _stopRepeatTimer.start();
}

void GimbalController::_stopRepeatTimeout()
{
    if (!_activeGimbal) {
        _stopRepeatCount = 0;
        _stopRepeatTimer.stop();
        return;
    }
    _sendGimbalAttitudeRates(0.0f, 0.0f);
    if (_stopRepeatCount-- <= 1) {
        _stopRepeatTimer.stop();
    }
}

void GimbalController::_sendGimbalAttitudeRates(float pitch_rate_deg_s, float yaw_rate_deg_s)
{
    if (!_vehicle->primaryLinkFacts().present) {
        qCDebug(GimbalControllerLog) << "_sendGimbalAttitudeRates: primary link gone!";
        return;
    }
    uint32_t flags = GIMBAL_MANAGER_FLAGS_ROLL_LOCK | GIMBAL_MANAGER_FLAGS_PITCH_LOCK
                     | GIMBAL_MANAGER_FLAGS_YAW_IN_VEHICLE_FRAME;
    if (_activeGimbal->yawLock()) {
        flags |= GIMBAL_MANAGER_FLAGS_YAW_LOCK;
    }
    const float q[4] = {kNaN, kNaN, kNaN, kNaN};
    _vehicle->sendMessage([&](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
        mavlink_msg_gimbal_manager_set_attitude_pack_chan(
            systemId, kGcsComponentId, channel, out, static_cast<uint8_t>(_vehicle->id()),
            static_cast<uint8_t>(_activeGimbal->managerCompid()->rawValue().toUInt()), flags,
            static_cast<uint8_t>(_activeGimbal->deviceId()->rawValue().toUInt()), q, kNaN,
            pitch_rate_deg_s * kDegToRad, yaw_rate_deg_s * kDegToRad);
    });
}

void GimbalController::gimbalOnScreenControl(float panpct, float tiltpct, bool clickAndPoint, bool clickAndDrag,
                                             bool retract, bool neutral, bool yawlock)
{
    Q_UNUSED(retract)
    Q_UNUSED(neutral)
    Q_UNUSED(yawlock)
    if (!_activeGimbal) {
        qCCritical(GimbalControllerLog) << "gimbalOnScreenControl: active gimbal is nullptr, returning";
        return;
    }
    if (clickAndPoint) {
        const float pitch = _activeGimbal->absolutePitch()->rawValue().toFloat()
                            + tiltpct * settings()->cameraVFov()->rawValue().toFloat() / 2.0f;
        const float yaw = _activeGimbal->bodyYaw()->rawValue().toFloat()
                          + panpct * settings()->cameraHFov()->rawValue().toFloat() / 2.0f;
        if (_activeGimbal->yawLock()) {
            sendPitchAbsoluteYaw(pitch, yaw + _vehicle->heading()->rawValue().toFloat(), false);
        } else {
            sendPitchBodyYaw(pitch, yaw, false);
        }
        return;
    }
    if (!clickAndDrag) {
        return;
    }
    const float speed = settings()->cameraSlideSpeed()->rawValue().toFloat();
    const float deadzone = settings()->onScreenControlDeadzone()->rawValue().toFloat() / 100.0f;
    const auto rate = [speed, deadzone](float v) {
        if (std::fabs(v) <= deadzone) {
            return 0.0f;
        }
        return std::copysign(speed * std::min((std::fabs(v) - deadzone) / (1.0f - deadzone), 1.0f), v);
    };
    _stopRepeatTimer.stop();
    _activeGimbal->setYawRate(rate(panpct));
    _activeGimbal->setPitchRate(rate(tiltpct));
    sendRate();
}

#include "moc_GimbalController.cpp"
