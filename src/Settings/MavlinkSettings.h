#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The ground station's MAVLink behaviour: telemetry logs, forwarding, heartbeat and
// system id, ArduPilot stream requests, downloads on connect. Stored at the top level.
class MavlinkSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit MavlinkSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(telemetrySave)
    DEFINE_SETTINGFACT(telemetrySaveNotArmed)
    DEFINE_SETTINGFACT(saveCsvTelemetry)
    DEFINE_SETTINGFACT(forwardMavlink)
    DEFINE_SETTINGFACT(forwardMavlinkHostName)
    DEFINE_SETTINGFACT(forwardMavlinkAPMSupportHostName)
    DEFINE_SETTINGFACT(sendGCSHeartbeat)
    DEFINE_SETTINGFACT(gcsMavlinkSystemID)
    DEFINE_SETTINGFACT(noInitialDownloadWhenFlying)
    DEFINE_SETTINGFACT(apmStartMavlinkStreams)
};
