#include "GimbalControllerSettings.h"

#include <QtCore/QMap>
#include <QtCore/QSettings>

namespace {

// Keys of the older layout, old name to new name.
const QMap<QString, QString> &renamedKeys()
{
    static const QMap<QString, QString> renames = {
        { QStringLiteral("CameraHFov"), QStringLiteral("cameraHFov") },
        { QStringLiteral("CameraSlideSpeed"), QStringLiteral("cameraSlideSpeed") },
        { QStringLiteral("CameraVFov"), QStringLiteral("cameraVFov") },
        { QStringLiteral("ControlType"), QStringLiteral("clickAndDrag") },
        { QStringLiteral("EnableOnScreenControl"), QStringLiteral("enableOnScreenControl") },
    };
    return renames;
}

} // namespace

GimbalControllerSettings::GimbalControllerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("GimbalController"), QStringLiteral("GimbalController"), parent)
{
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    const QMap<QString, QString> &renames = renamedKeys();
    for (auto it = renames.constBegin(); it != renames.constEnd(); ++it) {
        if (settings.contains(it.key())) {
            // Copied as stored: a value the new key cannot use is refused when its fact loads.
            settings.setValue(it.value(), settings.value(it.key()));
            settings.remove(it.key());
        }
    }
    settings.endGroup();
}

DECLARE_SETTINGSFACT(GimbalControllerSettings, enableOnScreenControl)
DECLARE_SETTINGSFACT(GimbalControllerSettings, clickAndDrag)
DECLARE_SETTINGSFACT(GimbalControllerSettings, cameraVFov)
DECLARE_SETTINGSFACT(GimbalControllerSettings, cameraHFov)
DECLARE_SETTINGSFACT(GimbalControllerSettings, cameraSlideSpeed)
DECLARE_SETTINGSFACT(GimbalControllerSettings, onScreenControlDeadzone)
DECLARE_SETTINGSFACT(GimbalControllerSettings, showAzimuthIndicatorOnMap)
DECLARE_SETTINGSFACT(GimbalControllerSettings, toolbarIndicatorShowAzimuth)
DECLARE_SETTINGSFACT(GimbalControllerSettings, toolbarIndicatorShowAcquireReleaseControl)
DECLARE_SETTINGSFACT(GimbalControllerSettings, joystickButtonsSpeed)
DECLARE_SETTINGSFACT(GimbalControllerSettings, enableKeyboardControl)
DECLARE_SETTINGSFACT(GimbalControllerSettings, keyboardSpeed)
DECLARE_SETTINGSFACT(GimbalControllerSettings, zoomMaxSpeed)
DECLARE_SETTINGSFACT(GimbalControllerSettings, zoomMinSpeed)

#include "moc_GimbalControllerSettings.cpp"
