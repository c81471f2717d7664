#pragma once

#include <QtCore/QObject>

#include <memory>

class QPressureSensor;

namespace ZVRSensors {

class ZVRPressureFilter;

// The host computer's barometer, when it has one: the latest plausible pressure and
// temperature. Without a pressure backend it only warns and both values stay 0.
class ZVRPressure : public QObject
{
    Q_OBJECT

public:
    // The process-wide object, made on first use and bound to the application object's
    // life; null once the program's statics are gone at exit.
    static ZVRPressure *instance();

    // Tests make their own; the product uses instance().
    explicit ZVRPressure(QObject *parent = nullptr);
    ~ZVRPressure() override;

    // Pascals and degrees Celsius; 0 before the first accepted reading.
    double pressure() const { return _pressure; }
    double temperature() const { return _temperature; }

signals:
    void pressureUpdated(double pressure, double temperature);

private:
    bool _init();
    void _readingChanged();

    QPressureSensor *_sensor = nullptr;
    std::shared_ptr<ZVRPressureFilter> _filter;
    QMetaObject::Connection _readingConnection;
    double _temperature = 0;
    double _pressure = 0;
};

} // namespace ZVRSensors
