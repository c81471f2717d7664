#pragma once

#include <QtCore/QObject>

class Vehicle;

// The vehicle-setup pages of one vehicle. The vehicle owns it as a QObject child.
class AutoPilotPlugin : public QObject
{
    Q_OBJECT

public:
    AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
    ~AutoPilotPlugin() override;

    Vehicle *vehicle() const { return _vehicle; }

    // Called each time the parameters become ready, before the vehicle is told.
    virtual void parametersReadyPreChecks();

protected:
    Vehicle *_vehicle = nullptr;
};
