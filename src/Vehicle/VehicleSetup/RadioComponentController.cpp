#include "RadioComponentController.h"

#include "AppMessages.h"
#include "Fact.h"
#include "MavCommandQueue.h"
#include "ParameterManager.h"
#include "Vehicle.h"

#include <QtQml/qqml.h>

ZVR_LOGGING_CATEGORY(RadioComponentControllerLog, "AutoPilotPlugins.RadioComponentController")

namespace {

const QString kMinFormat = QStringLiteral("RC%1_MIN");
const QString kMaxFormat = QStringLiteral("RC%1_MAX");
const QString kTrimFormat = QStringLiteral("RC%1_TRIM");

bool multiRotorOrHeli(MAV_TYPE type)
{
    return Vehicle::isMultiRotorType(type);
}

} // namespace

RadioComponentController::RadioComponentController(QObject *parent)
    : RemoteControlCalibrationController(parent)
{
    _setConstants({1300, 1700, 1500, 1000, 2000, 300, 20, 1000});

    if (vehicle() && parameterExists(-1, QStringLiteral("RC1_REVERSED"))) {
        _revParamFormat = QStringLiteral("RC%1_REVERSED");
        _revParamIsBool = true;
    } else {
        _revParamFormat = QStringLiteral("RC%1_REV");
        _revParamIsBool = false;
    }
    if (vehicle()) {
        vehicle()->startCalibration(ZVRMAVLink::CalibrationRadio);
    }

    // The sticks' values come from the vehicle: once it is silent the steps can never end.
    connect(this, &RemoteControlCalibrationController::calibratingChanged, this, [this] {
        if (calibrating()) {
            _watch.begin(vehicle());
            _watch.started();
        } else {
            _watch.end();
        }
    });
    connect(&_watch, &CalibrationWatch::expired, this, [this](CalibrationWatch::Reason reason) {
        qCWarning(RadioComponentControllerLog) << "Calibration ended:" << reason;
        _stopCalibration();
        (void) AppMessages::showAppMessage(CalibrationWatch::message(reason));
    });
}

RadioComponentController::~RadioComponentController()
{
    if (Vehicle *v = vehicle()) {
        // The vehicle stays in radio calibration until told otherwise.
        v->sendCommand(VehicleCommand::commandLong(MAV_CMD_PREFLIGHT_CALIBRATION).showingErrors(_px4Vehicle()));
    }
}

void RadioComponentController::registerQmlType()
{
    qmlRegisterType<RadioComponentController>("ZVR", 1, 0, "RadioComponentController");
}

bool RadioComponentController::_px4Vehicle() const
{
    return vehicle() && vehicle()->firmwareType() == MAV_AUTOPILOT_PX4;
}

bool RadioComponentController::_reversalWritten() const
{
    return _px4Vehicle() || (vehicle() && multiRotorOrHeli(vehicle()->vehicleType()));
}

QString RadioComponentController::_functionParameterName(StickFunction function) const
{
    static const QStringList px4{QStringLiteral("RC_MAP_ROLL"), QStringLiteral("RC_MAP_PITCH"), QStringLiteral("RC_MAP_YAW"),
                                 QStringLiteral("RC_MAP_THROTTLE")};
    static const QStringList apm{QStringLiteral("RCMAP_ROLL"), QStringLiteral("RCMAP_PITCH"), QStringLiteral("RCMAP_YAW"),
                                 QStringLiteral("RCMAP_THROTTLE")};
    if (function < StickRoll || function > StickThrottle) {
        qCWarning(RadioComponentControllerLog) << "Internal Error: Invalid stick function";
        return QString();
    }
    return (_px4Vehicle() ? px4 : apm).at(function);
}

void RadioComponentController::start()
{
    RemoteControlCalibrationController::start();
    if (vehicle()) {
        // The page calls this once; a second call must not double every value.
        connect(vehicle(), &Vehicle::rcChannelsClampedChanged, this,
                &RadioComponentController::_clampedChannelValuesChanged, Qt::UniqueConnection);
    }
}

void RadioComponentController::spektrumBindMode(int mode)
{
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_START_RX_PAIR).params(0.0f, mode));
    }
}

void RadioComponentController::crsfBindMode()
{
    if (vehicle()) {
        vehicle()->sendCommand(VehicleCommand::commandLong(MAV_CMD_START_RX_PAIR).params(1.0f));
    }
}

void RadioComponentController::_readStoredCalibrationValues()
{
    for (ChannelInfo &channel : _channels) {
        channel.function = StickFunctionMax;
    }
    for (int &channel : _functionChannel) {
        channel = kChannelNotMapped;
    }

    for (int i = 0; i < kChannelMax; ++i) {
        ChannelInfo &channel = _channels[i];
        const int number = i + 1;
        if (!parameterExists(-1, kMinFormat.arg(number))) {
            channel.rcMin = 1100;
            channel.rcMax = 1900;
            channel.rcTrim = 1500;
            channel.reversed = false;
            continue;
        }
        channel.rcTrim = getParameterFact(-1, kTrimFormat.arg(number))->rawValue().toInt();
        channel.rcMin = getParameterFact(-1, kMinFormat.arg(number))->rawValue().toInt();
        channel.rcMax = getParameterFact(-1, kMaxFormat.arg(number))->rawValue().toInt();
        Fact *reversal = getParameterFact(-1, _revParamFormat.arg(number));
        if (!reversal) {
            channel.reversed = false;
        } else if (_revParamIsBool) {
            channel.reversed = reversal->rawValue().toBool();
        } else {
            bool ok = false;
            const double value = reversal->rawValue().toDouble(&ok);
            channel.reversed = ok && value == -1.0;
        }
    }

    // A radio's parameters map the four sticks only.
    for (int function = StickRoll; function <= StickThrottle; ++function) {
        Fact *mapping = getParameterFact(-1, _functionParameterName(static_cast<StickFunction>(function)));
        if (!mapping) {
            continue;
        }
        const int channel = mapping->rawValue().toInt();
        if (channel >= 1 && channel <= kChannelMax) {
            _functionChannel[function] = channel - 1;
            _channels[channel - 1].function = function;
        }
    }
    _signalAllAttitudeValueChanges();
}

void RadioComponentController::_saveStoredCalibrationValues()
{
    if (!vehicle()) {
        return;
    }
    const bool px4 = _px4Vehicle();
    const int throttleChannel = _functionChannel[StickThrottle];
    if (!px4 && multiRotorOrHeli(vehicle()->vehicleType()) && throttleChannel != kChannelNotMapped
        && _channels[throttleChannel].reversed) {
        emit throttleReversedCalFailure();
        _readStoredCalibrationValues();
        return;
    }

    _validateAndAdjustCalibrationValues();

    const bool writeReversal = _reversalWritten();
    for (int i = 0; i < kChannelMax; ++i) {
        const int number = i + 1;
        if (!parameterExists(-1, kMinFormat.arg(number))) {
            continue;
        }
        const ChannelInfo &channel = _channels[i];
        getParameterFact(-1, kTrimFormat.arg(number))->setRawValue(static_cast<float>(channel.rcTrim));
        getParameterFact(-1, kMinFormat.arg(number))->setRawValue(static_cast<float>(channel.rcMin));
        getParameterFact(-1, kMaxFormat.arg(number))->setRawValue(static_cast<float>(channel.rcMax));
        if (!writeReversal) {
            continue;
        }
        // ArduPilot's pitch stick runs the other way.
        const bool reversed = (!px4 && channel.function == StickPitch) ? !channel.reversed : channel.reversed;
        if (Fact *reversal = getParameterFact(-1, _revParamFormat.arg(number))) {
            if (_revParamIsBool) {
                reversal->setRawValue(reversed);
            } else {
                reversal->setRawValue(reversed ? -1.0f : 1.0f);
            }
        }
    }

    for (int function = StickRoll; function <= StickThrottle; ++function) {
        const int channel = _functionChannel[function];
        const int value = channel == kChannelNotMapped ? 0 : channel + 1;
        Fact *mapping = getParameterFact(-1, _functionParameterName(static_cast<StickFunction>(function)));
        if (mapping && mapping->rawValue().toInt() != value) {
            mapping->setRawValue(value);
        }
    }

    if (px4 && parameterExists(-1, QStringLiteral("RC_CHAN_CNT"))) {
        getParameterFact(-1, QStringLiteral("RC_CHAN_CNT"))->setRawValue(_channelCount);
    }
    _readStoredCalibrationValues();
}

#include "moc_RadioComponentController.cpp"
