#include "StandardModes.h"

#include "RequestMessageCoordinator.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(StandardModesLog, "Vehicle.StandardModes")

StandardModes::StandardModes(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
}

StandardModes::~StandardModes() = default;

const char *StandardModes::_standardModeName(uint8_t standardMode)
{
    switch (standardMode) {
    case MAV_STANDARD_MODE_POSITION_HOLD:
        return QT_TR_NOOP("Position");
    case MAV_STANDARD_MODE_ORBIT:
        return QT_TR_NOOP("Orbit");
    case MAV_STANDARD_MODE_CRUISE:
        return QT_TR_NOOP("Cruise");
    case MAV_STANDARD_MODE_ALTITUDE_HOLD:
        return QT_TR_NOOP("Altitude");
    case MAV_STANDARD_MODE_SAFE_RECOVERY:
        return QT_TR_NOOP("Safe Recovery");
    case MAV_STANDARD_MODE_MISSION:
        return QT_TR_NOOP("Mission");
    case MAV_STANDARD_MODE_LAND:
        return QT_TR_NOOP("Land");
    case MAV_STANDARD_MODE_TAKEOFF:
        return QT_TR_NOOP("Takeoff");
    default:
        return nullptr;
    }
}

void StandardModes::request()
{
    if (_requestActive) {
        // Restarted when the outstanding reply arrives.
        _wantReset = true;
        return;
    }
    qCDebug(StandardModesLog) << "Requesting available modes";
    _modeList.clear();
    _repliesThisReading = 0;
    _requestIndex(1);
}

void StandardModes::_requestIndex(int modeIndex)
{
    _requestActive = true;
    _vehicle->requestMessageCoordinator()->requestMessage(&StandardModes::_requestResultHandler, this,
                                                          MAV_COMP_ID_AUTOPILOT1, MAVLINK_MSG_ID_AVAILABLE_MODES,
                                                          static_cast<float>(modeIndex));
}

void StandardModes::_requestResultHandler(void *resultHandlerData, MAV_RESULT commandResult,
                                          VehicleTypes::RequestMessageResultHandlerFailureCode_t failureCode,
                                          const mavlink_message_t &message)
{
    Q_UNUSED(failureCode);
    static_cast<StandardModes *>(resultHandlerData)->gotMessage(commandResult, message);
}

void StandardModes::gotMessage(MAV_RESULT result, const mavlink_message_t &message)
{
    _requestActive = false;
    if (_wantReset) {
        _wantReset = false;
        request();
        return;
    }

    if (result != MAV_RESULT_ACCEPTED) {
        qCDebug(StandardModesLog) << "Failed to retrieve available modes - REQUEST_MESSAGE:MAV_RESULT"
                                  << static_cast<int>(result);
        emit requestCompleted();
        return;
    }

    mavlink_available_modes_t availableModes{};
    mavlink_msg_available_modes_decode(&message, &availableModes);
    availableModes.mode_name[sizeof(availableModes.mode_name) - 1] = '\0';

    FirmwareFlightMode mode;
    if (const char *name = _standardModeName(availableModes.standard_mode)) {
        mode.modeName = tr(name);
        mode.untranslatedName = QString::fromLatin1(name);
    } else {
        mode.modeName = QString::fromUtf8(availableModes.mode_name);
    }
    mode.standardMode = availableModes.standard_mode;
    mode.customMode = availableModes.custom_mode;
    const bool cannotBeSet = (availableModes.properties & MAV_MODE_PROPERTY_NOT_USER_SELECTABLE)
                             || availableModes.standard_mode == MAV_STANDARD_MODE_ORBIT;
    mode.canBeSet = !cannotBeSet;
    mode.advanced = availableModes.properties & MAV_MODE_PROPERTY_ADVANCED;
    mode.fixedWing = true;
    mode.multiRotor = true;

    qCDebug(StandardModesLog) << "Available mode received - name:" << mode.modeName
                              << "index:" << availableModes.mode_index
                              << "standard_mode:" << availableModes.standard_mode
                              << "advanced:" << mode.advanced << "cannotBeSet:" << cannotBeSet
                              << "custom_mode:" << availableModes.custom_mode;
    _modeList.append(mode);
    _repliesThisReading++;

    // A vehicle that never reports the last index (or repeats one) would otherwise keep us
    // asking forever: a reading never takes more requests than the modes it announced.
    if (availableModes.mode_index < availableModes.number_modes && _repliesThisReading < availableModes.number_modes) {
        _requestIndex(availableModes.mode_index + 1);
        return;
    }

    qCDebug(StandardModesLog) << "Completed, num modes:" << availableModes.number_modes;

    // Alike names get " (1)", " (2)" ... so every mode can be told apart.
    for (int i = 0; i < _modeList.count(); i++) {
        const QString name = _modeList[i].modeName;
        int count = 1;
        for (int j = i + 1; j < _modeList.count(); j++) {
            if (_modeList[j].modeName == name) {
                const QString suffix = QStringLiteral(" (%1)").arg(count++);
                _modeList[j].modeName += suffix;
                if (!_modeList[j].untranslatedName.isEmpty()) {
                    _modeList[j].untranslatedName += suffix;
                }
            }
        }
    }

    if (FirmwarePlugin *plugin = _vehicle->firmwarePlugin()) {
        plugin->updateAvailableFlightModes(_modeList);
    }
    emit modesUpdated();
    emit requestCompleted();
}

void StandardModes::availableModesMonitorReceived(uint8_t seq)
{
    if (seq == _lastSeq) {
        return;
    }
    qCDebug(StandardModesLog) << "Available modes changed, re-requesting";
    _lastSeq = seq;
    request();
}

#include "moc_StandardModes.cpp"
