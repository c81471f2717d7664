#include "APMFlightModesComponentController.h"

#include "Fact.h"
#include "Vehicle.h"

namespace {
constexpr int kAllSlotsMask = 63;
const QString kSimpleParam = QStringLiteral("SIMPLE");
const QString kSuperSimpleParam = QStringLiteral("SUPER_SIMPLE");
} // namespace

APMFlightModesComponentController::APMFlightModesComponentController(QObject *parent)
    : FactPanelController(parent)
{
    if (parameterExists(-1, kSimpleParam)) {
        _simpleModeFact = getParameterFact(-1, kSimpleParam);
    }
    if (parameterExists(-1, kSuperSimpleParam)) {
        _superSimpleModeFact = getParameterFact(-1, kSuperSimpleParam);
    }
    _simpleModesSupported = _simpleModeFact && _superSimpleModeFact;
    _simpleModeNames = {tr("Off"), tr("Simple"), tr("Super-Simple"), tr("Custom")};

    // Rover firmware names its slots MODE1..6 and its channel MODE_CH.
    const bool rover = parameterExists(-1, QStringLiteral("MODE1"));
    _modeParamPrefix = rover ? QStringLiteral("MODE") : QStringLiteral("FLTMODE");
    _modeChannelParam = rover ? QStringLiteral("MODE_CH") : QStringLiteral("FLTMODE_CH");

    for (int i = 0; i < kSlotCount; i++) {
        _simpleModeEnabled.append(false);
        _superSimpleModeEnabled.append(false);
    }

    if (_simpleModesSupported) {
        _setupSimpleModeEnabled();
        const uint simple = _simpleModeFact->rawValue().toUInt() & 0xFF;
        const uint superSimple = _superSimpleModeFact->rawValue().toUInt() & 0xFF;
        if (simple == 0 && superSimple == 0) {
            _simpleMode = SimpleModeStandard;
        } else if (simple == kAllSlotsMask && superSimple == 0) {
            _simpleMode = SimpleModeSimple;
        } else if (simple == 0 && superSimple == kAllSlotsMask) {
            _simpleMode = SimpleModeSuperSimple;
        } else {
            _simpleMode = SimpleModeCustom;
        }
        connect(this, &APMFlightModesComponentController::simpleModeChanged, this,
                &APMFlightModesComponentController::_updateSimpleParamsFromSimpleMode);
    }

    bool slotsComplete = true;
    for (int slot = 1; slot <= kSlotCount; slot++) {
        const QString name = QStringLiteral("%1%2").arg(_modeParamPrefix).arg(slot);
        if (!parameterExists(-1, name)) {
            getParameterFact(-1, name); // reports it
            slotsComplete = false;
        }
    }
    if (!slotsComplete) {
        return;
    }

    for (int i = 0; i < kOptionChannelCount; i++) {
        _rgChannelOptionEnabled.append(false);
    }
    if (vehicle()) {
        connect(vehicle(), &Vehicle::rcChannelsClampedChanged, this, &APMFlightModesComponentController::channelValuesChanged);
    }
}

int APMFlightModesComponentController::slotForPwm(int pwm)
{
    if (pwm <= 1230) {
        return 1;
    }
    if (pwm <= 1360) {
        return 2;
    }
    if (pwm <= 1490) {
        return 3;
    }
    if (pwm <= 1620) {
        return 4;
    }
    if (pwm <= 1749) {
        return 5;
    }
    return 6;
}

void APMFlightModesComponentController::channelValuesChanged(QList<int> pwmValues)
{
    int channelIndex = 4; // channel 5 when the firmware has no channel parameter
    if (parameterExists(-1, _modeChannelParam)) {
        channelIndex = getParameterFact(-1, _modeChannelParam)->rawValue().toInt() - 1;
    }
    // 0 means not assigned; a channel the vehicle does not report cannot select a slot.
    if (channelIndex < 0 || channelIndex >= pwmValues.size()) {
        return;
    }

    _activeFlightMode = 0;
    const int pwm = pwmValues.at(channelIndex);
    if (pwm != -1) {
        _activeFlightMode = slotForPwm(pwm);
    }
    emit activeFlightModeChanged(_activeFlightMode);

    for (int i = 0; i < kOptionChannelCount; i++) {
        const int position = i + kFirstOptionChannel - 1;
        _rgChannelOptionEnabled[i] = position < pwmValues.size() && pwmValues.at(position) > kOptionHighPwm;
    }
    emit channelOptionEnabledChanged();
}

void APMFlightModesComponentController::_setupSimpleModeEnabled()
{
    const uint simple = _simpleModeFact->rawValue().toUInt();
    const uint superSimple = _superSimpleModeFact->rawValue().toUInt();
    for (int i = 0; i < kSlotCount; i++) {
        _simpleModeEnabled[i] = bool(simple & (1u << i));
        _superSimpleModeEnabled[i] = bool(superSimple & (1u << i));
    }
    emit simpleModeEnabledChanged();
    emit superSimpleModeEnabledChanged();
}

void APMFlightModesComponentController::_updateSimpleParamsFromSimpleMode()
{
    int simple = 0;
    int superSimple = 0;
    if (_simpleMode == SimpleModeSimple) {
        simple = kAllSlotsMask;
    } else if (_simpleMode == SimpleModeSuperSimple) {
        superSimple = kAllSlotsMask;
    }
    for (int i = 0; i < kSlotCount; i++) {
        _simpleModeEnabled[i] = false;
        _superSimpleModeEnabled[i] = false;
    }
    emit simpleModeEnabledChanged();
    emit superSimpleModeEnabledChanged();
    _simpleModeFact->setRawValue(simple);
    _superSimpleModeFact->setRawValue(superSimple);
}

void APMFlightModesComponentController::setSimpleMode(int simpleMode)
{
    if (simpleMode != _simpleMode) {
        _simpleMode = simpleMode;
        emit simpleModeChanged(_simpleMode);
    }
}

void APMFlightModesComponentController::setSimpleModeEnabled(const QVariantList &enabled)
{
    if (enabled != _simpleModeEnabled) {
        _simpleModeEnabled = enabled;
        emit simpleModeEnabledChanged();
    }
}

void APMFlightModesComponentController::setSuperSimpleModeEnabled(const QVariantList &enabled)
{
    if (enabled != _superSimpleModeEnabled) {
        _superSimpleModeEnabled = enabled;
        emit superSimpleModeEnabledChanged();
    }
}

void APMFlightModesComponentController::setSimpleMode(int fltModeIndex, bool enabled)
{
    if (_simpleModesSupported) {
        _setBit(_simpleModeFact, fltModeIndex, enabled);
    }
}

void APMFlightModesComponentController::setSuperSimpleMode(int fltModeIndex, bool enabled)
{
    if (_simpleModesSupported) {
        _setBit(_superSimpleModeFact, fltModeIndex, enabled);
    }
}

void APMFlightModesComponentController::_setBit(Fact *fact, int fltModeIndex, bool enabled)
{
    if (fltModeIndex < 0 || fltModeIndex >= kSlotCount) {
        return;
    }
    int value = fact->rawValue().toInt();
    if (enabled) {
        value |= 1 << fltModeIndex;
    } else {
        value &= ~(1 << fltModeIndex);
    }
    fact->setRawValue(value & 0xFF);
}

#include "moc_APMFlightModesComponentController.cpp"
