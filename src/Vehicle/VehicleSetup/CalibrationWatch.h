#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <chrono>

class Vehicle;

// How long a calibration waits on its vehicle before it ends by itself.
struct CalibrationTimings
{
    std::chrono::milliseconds silence{5000}; // nothing at all from the vehicle
    std::chrono::milliseconds start{15000};  // no sign that the vehicle began the calibration
    std::chrono::milliseconds cancel{5000};  // a cancel the vehicle does not confirm
};

// Watches one calibration for a vehicle that no longer drives it, so that no setup page
// waits for ever: the controller calls begin() when it asks for the calibration, started()
// at the vehicle's first sign of running it, cancelRequested() when the operator cancels
// and end() when it stops; expired() says which wait ran out (once per run).
class CalibrationWatch : public QObject
{
    Q_OBJECT

public:
    enum class Reason { Silent, NotStarted, CancelUnanswered };
    Q_ENUM(Reason)

    explicit CalibrationWatch(QObject *parent = nullptr);

    // Waits already running restart with the new times.
    void setTimings(const CalibrationTimings &timings);
    const CalibrationTimings &timings() const { return _timings; }

    void begin(Vehicle *vehicle);
    void started();
    void cancelRequested();
    void end();
    bool watching() const { return _watching; }

    // What the operator is told when a wait runs out.
    static QString message(Reason reason);

signals:
    void expired(CalibrationWatch::Reason reason);

private:
    void _silenceElapsed();
    void _expire(Reason reason);

    CalibrationTimings _timings;
    QPointer<Vehicle> _vehicle;
    QTimer _silence;
    QTimer _start;
    QTimer _cancel;
    bool _watching = false;
};
