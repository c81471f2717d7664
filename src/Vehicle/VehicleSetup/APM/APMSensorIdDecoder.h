#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// ArduPilot packs a sensor's bus, bus number, address and device type into one device id
// parameter. This names the device and its bus, e.g. "IST8310 (I2C1)"; the table of
// device names follows the parameter's family (compass, inertial, barometer, airspeed).
class APMSensorIdDecoder : public QObject
{
    Q_OBJECT

public:
    explicit APMSensorIdDecoder(QObject *parent = nullptr) : QObject(parent) { }

    // Empty for 0; "?" in place of a device type the family's table lacks. Device ids
    // arrive as signed 32-bit parameters, so they are read back as unsigned here.
    static QString decode(const QString &paramName, qint64 deviceId);

    Q_INVOKABLE QString decodeDeviceId(const QString &paramName, double deviceId) const;
};
