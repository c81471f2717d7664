#pragma once

#include <QtCore/QObject>

#include <memory>

#include <mavlink.h>

class FactGroup;
class FactGroupListModel;
class MAVLinkStreamConfig;
class QmlObjectListModel;
class TerrainFactGroup;
class Vehicle;

// The vehicle's telemetry fact groups, registered under their names on the vehicle, and the
// battery and ESC lists; with the faster message rates the PID tuning page asks for.
// The groups are children of the vehicle, as QML holds them.
class TelemetryFactGroups : public QObject
{
    Q_OBJECT

public:
    explicit TelemetryFactGroups(Vehicle *vehicle);
    ~TelemetryFactGroups() override;

    FactGroup *gps() const { return _gps; }
    FactGroup *gps2() const { return _gps2; }
    FactGroup *gpsAggregate() const { return _gpsAggregate; }
    FactGroup *wind() const { return _wind; }
    FactGroup *vibration() const { return _vibration; }
    FactGroup *temperature() const { return _temperature; }
    FactGroup *clock() const { return _clock; }
    FactGroup *setpoint() const { return _setpoint; }
    FactGroup *distanceSensor() const { return _distanceSensor; }
    FactGroup *localPosition() const { return _localPosition; }
    FactGroup *localPositionSetpoint() const { return _localPositionSetpoint; }
    FactGroup *estimatorStatus() const { return _estimatorStatus; }
    FactGroup *ekfStatus() const { return _ekfStatus; }
    FactGroup *hygrometer() const { return _hygrometer; }
    FactGroup *generator() const { return _generator; }
    FactGroup *efi() const { return _efi; }
    FactGroup *radioStatus() const { return _radioStatus; }
    TerrainFactGroup *terrain() const { return _terrain; }
    QmlObjectListModel *batteries() const;
    QmlObjectListModel *escs() const;

    // The battery and ESC lists, which create the groups a message names.
    QList<FactGroupListModel *> groupLists() const { return {_batteries, _escs}; }
    // Mode as Vehicle::PIDTuningTelemetryMode: the tuning groups' live updates and the rates.
    void setPIDTuningTelemetryMode(int mode);

private:
    Vehicle *_vehicle = nullptr;
    FactGroup *_gps = nullptr;
    FactGroup *_gps2 = nullptr;
    FactGroup *_gpsAggregate = nullptr;
    FactGroup *_wind = nullptr;
    FactGroup *_vibration = nullptr;
    FactGroup *_temperature = nullptr;
    FactGroup *_clock = nullptr;
    FactGroup *_setpoint = nullptr;
    FactGroup *_distanceSensor = nullptr;
    FactGroup *_localPosition = nullptr;
    FactGroup *_localPositionSetpoint = nullptr;
    FactGroup *_estimatorStatus = nullptr;
    FactGroup *_ekfStatus = nullptr;
    FactGroup *_hygrometer = nullptr;
    FactGroup *_generator = nullptr;
    FactGroup *_efi = nullptr;
    FactGroup *_rpm = nullptr;
    FactGroup *_radioStatus = nullptr;
    TerrainFactGroup *_terrain = nullptr;
    FactGroupListModel *_batteries = nullptr;
    FactGroupListModel *_escs = nullptr;
    std::unique_ptr<MAVLinkStreamConfig> _mavlinkStreamConfig;
};
