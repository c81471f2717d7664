#pragma once

#include "ZVRCorePlugin.h"

// This edition's core plugin: the one plugin object of the process. It changes one
// palette colour and adds the edition's instrument-grid presets.
class BrantelModCorePlugin : public ZVRCorePlugin
{
    Q_OBJECT

public:
    // The plugin, created on first use; null once the process has begun to exit.
    // Any thread may call it.
    static ZVRCorePlugin *instance();

    void paletteOverride(const QString &colorName, QColor (&colorInfo)[2][2]) override;
    QStringList factValueGridBuiltInPresetNames(const FactValueGrid *grid) const override;
    bool factValueGridApplyBuiltInPreset(FactValueGrid *grid, const QString &name) override;

    // The edition presets' names, in their order; stored in Ukrainian, not translated.
    static QStringList editionPresetNames();

    // The fact group that stands for "Battery": the grid vehicle's first battery.
    static QString batteryGroupName(const FactValueGrid *grid);

private:
    explicit BrantelModCorePlugin(QObject *parent = nullptr);
};
