#pragma once

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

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

    // Empty until logging has started.
    QString fileName() const { return _csvLogFile.fileName(); }

private slots:
    void _csvLogTick();

private:
    void _initializeCsv();

    Vehicle *_vehicle = nullptr;
    QTimer _csvLogTimer;
    QFile _csvLogFile;
    // The columns fixed when the header was written; later groups never shift the lines.
    QList<QPointer<Fact>> _csvFacts;

    static constexpr int kCsvLogIntervalMSecs = 1000;
};
