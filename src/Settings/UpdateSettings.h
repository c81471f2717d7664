#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The application's update checks.
class UpdateSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    enum UpdateChannel {
        Stable = 0,
        Dev = 1,
    };
    Q_ENUM(UpdateChannel)

    explicit UpdateSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(updateCheckEnabled)
    DEFINE_SETTINGFACT(updateChannel)
    DEFINE_SETTINGFACT(allowSilentCritical)
};
