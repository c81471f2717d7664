#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Limits of the map tile cache on disk and in memory.
class MapsSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit MapsSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(maxCacheDiskSize)
    DEFINE_SETTINGFACT(maxCacheMemorySize)

private:
    void _migrateTopLevelKey(const QString &oldKey, const QString &newKey);
};
