#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The connection to an ADS-B traffic server speaking the SBS-1 text format.
class ADSBVehicleManagerSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit ADSBVehicleManagerSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(adsbServerConnectEnabled)
    DEFINE_SETTINGFACT(adsbServerHostAddress)
    DEFINE_SETTINGFACT(adsbServerPort)
};
