#include "BatteryIndicatorSettings.h"

#include <algorithm>

BatteryIndicatorSettings::BatteryIndicatorSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("BatteryIndicator"), QStringLiteral("BatteryIndicator"), parent)
{
}

DECLARE_SETTINGSFACT(BatteryIndicatorSettings, valueDisplay)
DECLARE_SETTINGSFACT(BatteryIndicatorSettings, consolidateMultipleBatteries)

// Raw writes are corrected after the write has reached every listener, so that the
// last value each one sees is the corrected one.
SettingsFact *BatteryIndicatorSettings::threshold1()
{
    if (!_threshold1Fact) {
        _threshold1Fact = _createSettingsFact(QStringLiteral("threshold1"));
        connect(_threshold1Fact, &Fact::rawValueChanged, this, &BatteryIndicatorSettings::_threshold1Changed,
                Qt::QueuedConnection);
    }
    return _threshold1Fact;
}

SettingsFact *BatteryIndicatorSettings::threshold2()
{
    if (!_threshold2Fact) {
        _threshold2Fact = _createSettingsFact(QStringLiteral("threshold2"));
        connect(_threshold2Fact, &Fact::rawValueChanged, this, &BatteryIndicatorSettings::_threshold2Changed,
                Qt::QueuedConnection);
    }
    return _threshold2Fact;
}

// Both limits are clamped first, so the pair always has a valid answer and a
// corrected value is a fixed point of the rule: one more pass changes nothing.
void BatteryIndicatorSettings::setThreshold1(int value)
{
    const int t2 = std::clamp(threshold2()->rawValue().toInt(), threshold2Min, threshold2Max);
    int t1 = std::clamp(value, threshold1Min, threshold1Max);
    if (t1 <= t2) {
        t1 = t2 + 1;
    }
    threshold1()->setRawValue(t1);
    if (threshold2()->rawValue().toInt() != t2) {
        threshold2()->setRawValue(t2);
    }
}

void BatteryIndicatorSettings::setThreshold2(int value)
{
    const int t1 = std::clamp(threshold1()->rawValue().toInt(), threshold1Min, threshold1Max);
    int t2 = std::clamp(value, threshold2Min, threshold2Max);
    if (t2 >= t1) {
        t2 = t1 - 1;
    }
    threshold2()->setRawValue(t2);
    if (threshold1()->rawValue().toInt() != t1) {
        threshold1()->setRawValue(t1);
    }
}

void BatteryIndicatorSettings::_threshold1Changed()
{
    setThreshold1(threshold1()->rawValue().toInt());
}

void BatteryIndicatorSettings::_threshold2Changed()
{
    setThreshold2(threshold2()->rawValue().toInt());
}

#include "moc_BatteryIndicatorSettings.cpp"
