#pragma once

#include <QtCore/QByteArray>
#include <QtSensors/QPressureReading>
#include <QtSensors/QPressureSensor>
#include <QtSensors/QSensorBackend>
#include <QtSensors/QSensorManager>

// A barometer the test reads out by hand, for hosts that have none.
class HandFedPressureBackend : public QSensorBackend
{
public:
    static inline const QByteArray kIdentifier{"zvr.test.pressure"};

    explicit HandFedPressureBackend(QSensor *sensor)
        : QSensorBackend(sensor)
        , _reading(setReading<QPressureReading>(nullptr))
    {
        addDataRate(1, 10);
    }

    void start() override { s_running = this; }
    void stop() override
    {
        if (s_running == this) {
            s_running = nullptr;
        }
    }

    void feed(double pressure, double temperature)
    {
        _reading->setPressure(pressure);
        _reading->setTemperature(temperature);
        _reading->setTimestamp(++_timestamp);
        newReadingAvailable();
    }

    static inline HandFedPressureBackend *s_running = nullptr;

private:
    QPressureReading *_reading;
    quint64 _timestamp = 0;
};

class HandFedPressureFactory : public QSensorBackendFactory
{
public:
    QSensorBackend *createBackend(QSensor *sensor) override { return new HandFedPressureBackend(sensor); }
};
