#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The Merovo cloud service: server, account name, session restore, terminal list,
// what selecting a terminal does, video transport and control-frame rate.
class MerovoSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit MerovoSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(autostartVideo)
    DEFINE_SETTINGFACT(videoTransport)
    DEFINE_SETTINGFACT(autoConnectMavlink)
    DEFINE_SETTINGFACT(showOfflineTerminals)
    DEFINE_SETTINGFACT(crsfTxRateHz)
    DEFINE_SETTINGFACT(serverAddress)
    DEFINE_SETTINGFACT(autoRestoreSession)
    DEFINE_SETTINGFACT(spectatorClaimOnConnect)
    DEFINE_SETTINGFACT(username)

    // Why the text is no base domain (a scheme, port, path or anything else a host name
    // cannot hold), or empty when it is one.
    static QString serverAddressError(const QString &value);
};
