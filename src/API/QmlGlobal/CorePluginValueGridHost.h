#pragma once

#include "FactValueGridHost.h"

#include <QtCore/QPointer>

class ZVRCorePlugin;

// Gives the value grids the core plugin's default layout and presets and the
// application's messages; the plugin installs one for its lifetime.
class CorePluginValueGridHost : public FactValueGridHost
{
    Q_OBJECT

public:
    explicit CorePluginValueGridHost(ZVRCorePlugin *plugin);

    FactGroup *activeVehicle() const override;
    int vehicleType(FactGroup *vehicle) const override;
    void createDefaultSettings(FactValueGrid *grid) override;
    QStringList builtInPresetNames(FactValueGrid *grid) const override;
    bool applyBuiltInPreset(FactValueGrid *grid, const QString &name) override;
    void showAppMessage(const QString &message, const QString &title) override;

private slots:
    void _emitVehicleTypeChanged();

private:
    void _connectVehicleManager() const;
    void _watchVehicle(FactGroup *vehicle) const;

    QPointer<ZVRCorePlugin> _plugin;
    mutable bool _vehicleManagerConnected = false;
};
