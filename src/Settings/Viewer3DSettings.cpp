#include "Viewer3DSettings.h"

Viewer3DSettings::Viewer3DSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Viewer3D"), QStringLiteral("Viewer3D"), parent)
{
}

DECLARE_SETTINGSFACT(Viewer3DSettings, enabled)
DECLARE_SETTINGSFACT(Viewer3DSettings, mapProvider)
DECLARE_SETTINGSFACT(Viewer3DSettings, osmFilePath)
DECLARE_SETTINGSFACT(Viewer3DSettings, buildingLevelHeight)
DECLARE_SETTINGSFACT(Viewer3DSettings, altitudeBias)
DECLARE_SETTINGSFACT(Viewer3DSettings, keepSceneAlive)

#include "moc_Viewer3DSettings.cpp"
