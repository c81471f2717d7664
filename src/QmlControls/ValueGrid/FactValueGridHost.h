#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

class FactGroup;
class FactValueGrid;

// What a value grid needs from the rest of the application: the vehicle it follows,
// the vehicle's type, the default layout and presets, and user messages. The
// application installs one host; without one a grid has no vehicle and stays empty.
class FactValueGridHost : public QObject
{
    Q_OBJECT

public:
    explicit FactValueGridHost(QObject *parent = nullptr);
    ~FactValueGridHost() override;

    // The installed host, or null. The host is not owned by the grid code.
    static FactValueGridHost *instance();
    static void setInstance(FactValueGridHost *host);

    // The active vehicle, else the offline-editing vehicle; null when there is none.
    virtual FactGroup *activeVehicle() const;

    // MAV_TYPE of the vehicle; by default its "vehicleType" property, 0 without one.
    virtual int vehicleType(FactGroup *vehicle) const;

    // The core plugin's hooks for default content.
    virtual void createDefaultSettings(FactValueGrid *grid);
    virtual QStringList builtInPresetNames(FactValueGrid *grid) const;
    virtual bool applyBuiltInPreset(FactValueGrid *grid, const QString &name);

    virtual void showAppMessage(const QString &message, const QString &title);

signals:
    void activeVehicleChanged(FactGroup *activeVehicle);
    void vehicleTypeChanged(FactGroup *vehicle);
};
