#pragma once

#include "ZVRClockTimer.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class Fact;
class Vehicle;

// The CSV telemetry log of a link vehicle: once a second a line with every fact of the
// vehicle and its groups, in a file opened when the settings allow it.
class CsvTelemetryLog : public QObject
{
    Q_OBJECT

public:
    explicit CsvTelemetryLog(Vehicle *vehicle);

    // Paused while the vehicle is silent: it would only repeat the last values.
    void setPaused(bool paused);

    // Tests move the ticks on a manual clock.
    void setClock(ZVRClock clock) { _csvLogTimer.setClock(std::move(clock)); }
    const ZVRClockTimer *tickTimer() const { return &_csvLogTimer; }

    // Empty until logging has started.
    QString fileName() const { return _csvLogFile.fileName(); }

private slots:
    void _csvLogTick();

private:
    void _initializeCsv();

    Vehicle *_vehicle = nullptr;
    ZVRClockTimer _csvLogTimer;
    QFile _csvLogFile;
    // The columns fixed when the header was written; later groups never shift the lines.
    QList<QPointer<Fact>> _csvFacts;

public:
    static constexpr int kCsvLogIntervalMSecs = 1000;
};
