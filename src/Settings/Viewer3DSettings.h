#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The 3D view: map data, building heights and scene lifetime.
class Viewer3DSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    enum MapProvider {
        MapProviderOSM = 0,
    };
    Q_ENUM(MapProvider)

    explicit Viewer3DSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(enabled)
    DEFINE_SETTINGFACT(mapProvider)
    DEFINE_SETTINGFACT(osmFilePath)
    DEFINE_SETTINGFACT(buildingLevelHeight)
    DEFINE_SETTINGFACT(altitudeBias)
    DEFINE_SETTINGFACT(keepSceneAlive)
};
