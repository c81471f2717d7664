#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class Vehicle;

// The events metadata of one component of a vehicle, handed to the vehicle's events.
class CompInfoEvents : public QObject
{
    Q_OBJECT

public:
    CompInfoEvents(uint8_t componentId, Vehicle *vehicle, QObject *parent = nullptr);

    uint8_t componentId() const { return _componentId; }

    // path: the downloaded events definitions file. Asks the vehicle for a fresh health
    // and arming report, which it can now read.
    void setJson(const QString &path);

private:
    uint8_t _componentId = 0;
    Vehicle *_vehicle = nullptr;
};
