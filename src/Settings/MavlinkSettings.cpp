#include "MavlinkSettings.h"

#include <QtCore/QSettings>

MavlinkSettings::MavlinkSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Mavlink"), QString(), parent)
{
    // Keys of an earlier layout, moved before any fact reads them; an existing new key wins.
    QSettings settings;
    if (!settings.contains(QStringLiteral("sendGCSHeartbeat")) && settings.contains(QStringLiteral("gcsHeartbeatEnabled"))) {
        settings.setValue(QStringLiteral("sendGCSHeartbeat"), settings.value(QStringLiteral("gcsHeartbeatEnabled")));
        settings.remove(QStringLiteral("gcsHeartbeatEnabled"));
    }
    const QString oldSystemId = QStringLiteral("ZVR_MAVLINK_PROTOCOL/GCS_SYSTEM_ID");
    if (!settings.contains(QStringLiteral("gcsMavlinkSystemID")) && settings.contains(oldSystemId)) {
        settings.setValue(QStringLiteral("gcsMavlinkSystemID"), settings.value(oldSystemId));
        settings.remove(oldSystemId);
    }
}

DECLARE_SETTINGSFACT(MavlinkSettings, telemetrySave)
DECLARE_SETTINGSFACT(MavlinkSettings, telemetrySaveNotArmed)
DECLARE_SETTINGSFACT(MavlinkSettings, saveCsvTelemetry)
DECLARE_SETTINGSFACT(MavlinkSettings, forwardMavlink)
DECLARE_SETTINGSFACT(MavlinkSettings, forwardMavlinkHostName)
DECLARE_SETTINGSFACT(MavlinkSettings, forwardMavlinkAPMSupportHostName)
DECLARE_SETTINGSFACT(MavlinkSettings, sendGCSHeartbeat)
DECLARE_SETTINGSFACT(MavlinkSettings, gcsMavlinkSystemID)
DECLARE_SETTINGSFACT(MavlinkSettings, noInitialDownloadWhenFlying)
DECLARE_SETTINGSFACT(MavlinkSettings, apmStartMavlinkStreams)

#include "moc_MavlinkSettings.cpp"
