#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Limits of offline map tile downloads.
class OfflineMapsSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit OfflineMapsSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(minZoomLevelDownload)
    DEFINE_SETTINGFACT(maxZoomLevelDownload)
    DEFINE_SETTINGFACT(maxTilesForDownload)
};
