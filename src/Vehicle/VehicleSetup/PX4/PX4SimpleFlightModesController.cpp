#include "PX4SimpleFlightModesController.h"

#include "Fact.h"
#include "Vehicle.h"

#include <algorithm>

ZVR_LOGGING_CATEGORY(PX4SimpleFlightModesControllerLog, "AutoPilotPlugins.PX4SimpleFlightModesController")

namespace {
const QString kPX4ModeChannelParam = QStringLiteral("RC_MAP_FLTMODE");
} // namespace

PX4SimpleFlightModesController::PX4SimpleFlightModesController(QObject *parent)
    : FactPanelController(parent)
{
    QStringList required;
    for (int slot = 1; slot <= 6; ++slot) {
        required.append(QStringLiteral("COM_FLTMODE%1").arg(slot));
    }
    required.append(kPX4ModeChannelParam);
    // Without every slot and the mode channel there is nothing to show live.
    if (_allParametersExists(-1, required) && vehicle()) {
        connect(vehicle(), &Vehicle::rcChannelsClampedChanged, this, &PX4SimpleFlightModesController::channelValuesChanged);
    }
}

void PX4SimpleFlightModesController::setChannelCount(int count)
{
    if (count != _channelCount) {
        _channelCount = count;
        emit channelCountChanged();
    }
}

void PX4SimpleFlightModesController::setRcChannelValues(const QVariantList &values)
{
    if (values != _rcChannelValues) {
        _rcChannelValues = values;
        emit rcChannelValuesChanged();
    }
}

int PX4SimpleFlightModesController::slotForValue(int value, int min, int max, int trim, int reversed)
{
    // A calibration with no room on one side puts any value on that side at its end.
    float p = 0.0f;
    if (value > trim) {
        p = max == trim ? 1.0f : float(value - trim) / float(max - trim);
    } else if (value < trim) {
        p = trim == min ? -1.0f : float(value - trim) / float(trim - min);
    }
    p *= float(reversed);
    constexpr float kSixth = 1.0f / 6.0f;
    const float x = ((p + 1.05f) * 6.0f + kSixth) / 2.1f + kSixth;
    const int slot = static_cast<int>(x);
    return std::min(slot, 5) + 1;
}

void PX4SimpleFlightModesController::channelValuesChanged(QList<int> pwmValues)
{
    _rcChannelValues.clear();
    for (int value : pwmValues) {
        _rcChannelValues.append(QVariant(value));
    }
    emit rcChannelValuesChanged();
    if (pwmValues.size() != _channelCount) {
        _channelCount = int(pwmValues.size());
        emit channelCountChanged();
    }

    Fact *modeChannel = getParameterFact(-1, kPX4ModeChannelParam);
    if (!modeChannel) {
        qCCritical(PX4SimpleFlightModesControllerLog) << "RC_MAP_FLTMODE Fact is NULL in" << Q_FUNC_INFO << __FILE__ << __LINE__;
        return;
    }
    const int channel = modeChannel->rawValue().toInt();
    if (channel == 0) {
        _activeFlightMode = 0;
        emit activeFlightModeChanged(0);
        return;
    }

    int calibration[4] = {};
    const char *const names[4] = {"RC%1_REV", "RC%1_MIN", "RC%1_MAX", "RC%1_TRIM"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(names[i]).arg(channel);
        Fact *fact = getParameterFact(-1, name);
        if (!fact) {
            qCCritical(PX4SimpleFlightModesControllerLog).noquote()
                << name << "Fact is NULL in" << Q_FUNC_INFO << __FILE__ << __LINE__;
            return;
        }
        calibration[i] = fact->rawValue().toInt();
    }
    if (channel < 1 || channel > pwmValues.size()) {
        return;
    }
    const int value = pwmValues.at(channel - 1);
    _activeFlightMode = slotForValue(value, calibration[1], calibration[2], calibration[3], calibration[0]);
    emit activeFlightModeChanged(_activeFlightMode);
}

#include "moc_PX4SimpleFlightModesController.cpp"
