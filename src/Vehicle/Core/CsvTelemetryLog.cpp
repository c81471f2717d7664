#include "CsvTelemetryLog.h"

#include "AppSettings.h"
#include "MavlinkSettings.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QTextStream>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)


CsvTelemetryLog::CsvTelemetryLog(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    connect(&_csvLogTimer, &ZVRClockTimer::timeout, this, &CsvTelemetryLog::_csvLogTick);
    _csvLogTimer.start(kCsvLogIntervalMSecs);
}

void CsvTelemetryLog::setPaused(bool paused)
{
    if (paused) {
        _csvLogTimer.stop();
    } else if (!_csvLogTimer.isActive()) {
        _csvLogTimer.start(kCsvLogIntervalMSecs);
    }
}

void CsvTelemetryLog::_csvLogTick()
{
    if (!_csvLogFile.isOpen()) {
        _initializeCsv();
    }
    if (!_csvLogFile.isOpen()) {
        return;
    }
    QStringList values;
    values.reserve(_csvFacts.count() + 1);
    values.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    for (const QPointer<Fact> &fact : std::as_const(_csvFacts)) {
        values.append(fact ? fact->cookedValueString() : QString());
    }
    QTextStream stream(&_csvLogFile);
    stream << values.join(QLatin1Char(',')) << "\n";
    stream.flush();
    // Once a tick to the operating system, so a crash loses at most the last row.
    (void) _csvLogFile.flush();
}

void CsvTelemetryLog::_initializeCsv()
{
    MavlinkSettings *mavlinkSettings = SettingsManager::instance()->mavlinkSettings();
    if (!_vehicle->armed() && !mavlinkSettings->telemetrySaveNotArmed()->rawValue().toBool()) {
        return;
    }
    if (!mavlinkSettings->saveCsvTelemetry()->rawValue().toBool()) {
        return;
    }
    const QString folder = SettingsManager::instance()->appSettings()->telemetrySavePath();
    const QString fileName = QStringLiteral("%1 vehicle%2.csv")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")))
                                 .arg(_vehicle->id());
    // No save path means no folder: a bare file name would land in the working directory.
    if (folder.isEmpty()) {
        qCWarning(VehicleLog) << "unable to open file for csv logging, Stopping csv logging!";
        return;
    }
    _csvLogFile.setFileName(QDir(folder).absoluteFilePath(fileName));
    if (!_csvLogFile.open(QIODevice::Append | QIODevice::Text)) {
        qCWarning(VehicleLog) << "unable to open file for csv logging, Stopping csv logging!";
        return;
    }

    QStringList columns;
    _csvFacts.clear();
    for (const QString &factName : _vehicle->factNames()) {
        columns.append(factName);
        _csvFacts.append(_vehicle->getFact(factName));
    }
    for (const QString &groupName : _vehicle->factGroupNames()) {
        FactGroup *group = _vehicle->getFactGroup(groupName);
        if (!group) {
            continue;
        }
        for (const QString &factName : group->factNames()) {
            columns.append(QStringLiteral("%1.%2").arg(groupName, factName));
            _csvFacts.append(group->getFact(factName));
        }
    }
    qCDebug(VehicleLog) << "Facts logged to csv:" << columns;

    QTextStream stream(&_csvLogFile);
    stream << "Timestamp," << columns.join(QLatin1Char(',')) << "\n";
}

#include "moc_CsvTelemetryLog.cpp"
