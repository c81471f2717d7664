#include "MavlinkActionsSettings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

MavlinkActionsSettings::MavlinkActionsSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("MavlinkActions"), QStringLiteral("MavlinkActions"), parent)
{
    // The fly view's custom actions of earlier versions are retired once, with a word to the user.
    QSettings settings;
    settings.beginGroup(QStringLiteral("FlyView"));
    const QString enableKey = QStringLiteral("enableCustomActions");
    const QString definitionsKey = QStringLiteral("customActionsDefinitions");
    if (settings.contains(enableKey) || settings.contains(definitionsKey)) {
        settings.remove(enableKey);
        settings.remove(definitionsKey);
        _showAppMessage(tr("Support for Fly View custom actions has changed. The location of the files has changed. "
                           "You will need to setup up your settings again from Fly View Settings."));
    }
    settings.endGroup();

    // Only looked for, never read: the old joystick file is the user's to delete.
    const QString oldJoystickFile = QStringLiteral("JoystickMavCommands.json");
    if (QFileInfo::exists(oldJoystickFile)) {
        _showAppMessage(tr("Support for Joystick custom actions has changed. The format and location of the files has "
                           "changed. New setting is available from Fly View Settings. File format is documented in "
                           "user guide. Delete the %1 file to disable this warning")
                            .arg(oldJoystickFile));
    }
}

DECLARE_SETTINGSFACT(MavlinkActionsSettings, flyViewActionsFile)
DECLARE_SETTINGSFACT(MavlinkActionsSettings, joystickActionsFile)

#include "moc_MavlinkActionsSettings.cpp"
