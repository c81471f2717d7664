#include "AutoConnectSettings.h"

#include <QtCore/QSettings>

AutoConnectSettings::AutoConnectSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("AutoConnect"), QStringLiteral("AutoConnect"), parent)
{
    // Earlier versions kept these keys in "LinkManager": moved once, then the old group goes.
    QSettings settings;
    if (!settings.childGroups().contains(QStringLiteral("LinkManager"))) {
        return;
    }
    QList<QPair<QString, QVariant>> pairs;
    settings.beginGroup(QStringLiteral("LinkManager"));
    const QStringList keys = settings.childKeys();
    for (const QString &key : keys) {
        pairs.append({ key, settings.value(key) });
    }
    settings.endGroup();
    settings.remove(QStringLiteral("LinkManager"));
    settings.beginGroup(QStringLiteral("AutoConnect"));
    for (const auto &pair : pairs) {
        settings.setValue(pair.first, pair.second);
    }
    settings.endGroup();
}

DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectUDP)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectPixhawk)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectSiKRadio)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectRTKGPS)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectLibrePilot)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectNmeaPort)
DECLARE_SETTINGSFACT(AutoConnectSettings, autoConnectNmeaBaud)
DECLARE_SETTINGSFACT(AutoConnectSettings, udpListenPort)
DECLARE_SETTINGSFACT(AutoConnectSettings, udpTargetHostIP)
DECLARE_SETTINGSFACT(AutoConnectSettings, udpTargetHostPort)
DECLARE_SETTINGSFACT(AutoConnectSettings, nmeaUdpPort)
DECLARE_SETTINGSFACT(AutoConnectSettings, nmeaUdpAllowRemote)

#include "moc_AutoConnectSettings.cpp"
