#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// What the toolbar's battery indicator shows, and the two charge thresholds that colour
// it, kept ordered: 17 <= threshold2 + 1 <= threshold1 <= 99, threshold2 >= 16.
class BatteryIndicatorSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit BatteryIndicatorSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(valueDisplay)
    DEFINE_SETTINGFACT(threshold1)
    DEFINE_SETTINGFACT(threshold2)
    DEFINE_SETTINGFACT(consolidateMultipleBatteries)

    Q_INVOKABLE void setThreshold1(int value);
    Q_INVOKABLE void setThreshold2(int value);

    static constexpr int threshold1Min = 17;
    static constexpr int threshold1Max = 99;
    static constexpr int threshold2Min = 16;
    static constexpr int threshold2Max = threshold1Max - 1;

private slots:
    void _threshold1Changed();
    void _threshold2Changed();
};
