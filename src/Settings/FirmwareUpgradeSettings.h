#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The choices remembered by the firmware flashing page.
class FirmwareUpgradeSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit FirmwareUpgradeSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(defaultFirmwareType)
    DEFINE_SETTINGFACT(apmChibiOS)
    DEFINE_SETTINGFACT(apmVehicleType)
};
