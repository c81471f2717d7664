#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

class LogManager;

// The application log: disk logging with rotation, and the save format.
class LogManagerSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit LogManagerSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(diskLoggingEnabled)
    DEFINE_SETTINGFACT(diskLoggingMaxFileSizeMB)
    DEFINE_SETTINGFACT(diskLoggingMaxBackupFiles)
    DEFINE_SETTINGFACT(saveFormat)

    // Follows the save path and these settings in the log manager's disk log; the settings
    // manager installs it as the log manager's settings connector.
    static void connectLogManager(LogManager &manager);
};
