#include "VehicleMessageTestSupport.h"

#include "AppSettings.h"
#include "CsvTelemetryLog.h"
#include "MavlinkSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtTest/QSignalSpy>

#include <memory>

using namespace VehicleMessageTestSupport;

// The vehicle's once-a-second CSV telemetry file in the save path's "Telemetry" folder.
class CsvTelemetryLogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whenLoggingStarts_data();
    void whenLoggingStarts();
    void headerAndLines();
    void unwritableFolder();

private:
    QStringList _csvFiles() const;
    QStringList _lines(const QString &fileName) const;
    void _setSettings(bool saveCsv, bool notArmed);
    // Puts the vehicle's log on a manual clock.
    bool _takeClock(Vehicle *vehicle);
    // Moves the clock on by one tick and waits until the log has had it.
    bool _tick();

    ZVRManualClock _time;
    std::unique_ptr<QSignalSpy> _ticks;

    QTemporaryDir *_saveDir = nullptr;
};

void CsvTelemetryLogTest::init()
{
    QVERIFY(ConnectedSimulatedVehicle::initServices());
    _saveDir = new QTemporaryDir;
    QVERIFY(_saveDir->isValid());
    QVERIFY(QDir(_saveDir->path()).mkpath(QStringLiteral("Telemetry")));
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir->path());
    QCOMPARE(SettingsManager::instance()->appSettings()->telemetrySavePath(),
             QDir(_saveDir->path()).filePath(QStringLiteral("Telemetry")));
}

void CsvTelemetryLogTest::cleanup()
{
    _setSettings(false, false);
    _ticks.reset();
    delete _saveDir;
    _saveDir = nullptr;
}

void CsvTelemetryLogTest::_setSettings(bool saveCsv, bool notArmed)
{
    MavlinkSettings *settings = SettingsManager::instance()->mavlinkSettings();
    settings->saveCsvTelemetry()->setRawValue(saveCsv);
    settings->telemetrySaveNotArmed()->setRawValue(notArmed);
}

bool CsvTelemetryLogTest::_takeClock(Vehicle *vehicle)
{
    auto *log = vehicle->findChild<CsvTelemetryLog *>();
    if (!log) {
        return false;
    }
    log->setClock(_time.clock());
    _ticks = std::make_unique<QSignalSpy>(log->tickTimer(), &ZVRClockTimer::timeout);
    return true;
}

bool CsvTelemetryLogTest::_tick()
{
    const qsizetype before = _ticks->count();
    _time.advanceMs(CsvTelemetryLog::kCsvLogIntervalMSecs);
    return TestWait::forSignals(*_ticks, before + 1);
}

QStringList CsvTelemetryLogTest::_csvFiles() const
{
    return QDir(QDir(_saveDir->path()).filePath(QStringLiteral("Telemetry")))
        .entryList({QStringLiteral("*.csv")}, QDir::Files);
}

QStringList CsvTelemetryLogTest::_lines(const QString &fileName) const
{
    QFile file(QDir(QDir(_saveDir->path()).filePath(QStringLiteral("Telemetry"))).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CsvTelemetryLogTest::whenLoggingStarts_data()
{
    QTest::addColumn<bool>("saveCsv");
    QTest::addColumn<bool>("notArmed");
    QTest::addColumn<bool>("writesDisarmed");
    QTest::addColumn<bool>("writesArmed");

    QTest::newRow("off") << false << true << false << false;
    QTest::newRow("armed only") << true << false << false << true;
    QTest::newRow("also disarmed") << true << true << true << true;
}

void CsvTelemetryLogTest::whenLoggingStarts()
{
    QFETCH(bool, saveCsv);
    QFETCH(bool, notArmed);
    QFETCH(bool, writesDisarmed);
    QFETCH(bool, writesArmed);

    _setSettings(saveCsv, notArmed);
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    QVERIFY(_takeClock(connection.vehicle));

    // Several ticks pass.
    QVERIFY(_tick());
    QVERIFY(_tick());
    QCOMPARE(_csvFiles().count(), writesDisarmed ? 1 : 0);

    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_SAFETY_ARMED | MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QTRY_VERIFY(connection.vehicle->armed());
    QVERIFY(_tick());
    QVERIFY(_tick());
    if (!writesArmed) {
        QCOMPARE(_csvFiles().count(), 0);
        return;
    }
    QCOMPARE(_csvFiles().count(), 1);
    const QString fileName = _csvFiles().first();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d vehicle1\\.csv$"))
                 .match(fileName)
                 .hasMatch(),
             qPrintable(fileName));
    QVERIFY(QFileInfo(connection.vehicle->csvLogFileName()).isAbsolute());

    // Once open, the file keeps growing after disarming, also with the setting off.
    QVERIFY(connection.sendHeartbeat(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED));
    QTRY_VERIFY(!connection.vehicle->armed());
    _setSettings(false, false);
    const int lines = _lines(fileName).count();
    QVERIFY(_tick());
    QVERIFY(_tick());
    QCOMPARE(_lines(fileName).count(), lines + 2);
    QCOMPARE(_csvFiles().count(), 1);
}

void CsvTelemetryLogTest::headerAndLines()
{
    _setSettings(true, true);
    QuietConnection connection;
    QVERIFY(connection.connectQuiet());
    mavlink_gps_raw_int_t gps{};
    gps.fix_type = GPS_FIX_TYPE_3D_FIX;
    gps.lat = 473977420;
    gps.lon = 85455940;
    gps.satellites_visible = 9;
    QVERIFY(connection.send(MAVLINK_MSG_ID_GPS_RAW_INT, gps));

    QTRY_COMPARE(_csvFiles().count(), 1);
    const QString fileName = _csvFiles().first();
    // Each row reaches the disk in its own tick, not once a write buffer fills.
    QTRY_VERIFY_WITH_TIMEOUT(_lines(fileName).count() >= 2, 3000);
    QTRY_VERIFY(_lines(fileName).count() >= 3);
    const QStringList lines = _lines(fileName);

    const QStringList header = lines.first().split(QLatin1Char(','));
    QCOMPARE(header.first(), QStringLiteral("Timestamp"));
    // The vehicle's own facts first, then every group's facts in group-name order.
    const QStringList ownFacts = connection.vehicle->factNames();
    QCOMPARE(header.mid(1, ownFacts.count()), ownFacts);
    QStringList groups;
    for (const QString &column : header.mid(1 + ownFacts.count())) {
        QVERIFY2(column.contains(QLatin1Char('.')), qPrintable(column));
        const QString group = column.section(QLatin1Char('.'), 0, 0);
        if (groups.isEmpty() || groups.last() != group) {
            QVERIFY2(!groups.contains(group), qPrintable(group));
            groups.append(group);
        }
    }
    QStringList sortedGroups = groups;
    sortedGroups.sort();
    QCOMPARE(groups, sortedGroups);
    QVERIFY(header.contains(QStringLiteral("gps.lat")));

    const int latColumn = header.indexOf(QStringLiteral("gps.lat"));
    const QRegularExpression timestamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(QLatin1Char(','));
        QCOMPARE(fields.count(), header.count());
        QVERIFY2(timestamp.match(fields.first()).hasMatch(), qPrintable(fields.first()));
        QCOMPARE(fields.at(latColumn), QStringLiteral("47.3977420"));
    }
}

void CsvTelemetryLogTest::unwritableFolder()
{
    // "Telemetry" is a file here, so nothing can be created inside it.
    QDir(QDir(_saveDir->path()).filePath(QStringLiteral("Telemetry"))).removeRecursively();
    QFile blocker(QDir(_saveDir->path()).filePath(QStringLiteral("Telemetry")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    _setSettings(true, true);
    QuietConnection connection;
    QTest::ignoreMessage(QtWarningMsg, "unable to open file for csv logging, Stopping csv logging!");
    QTest::ignoreMessage(QtWarningMsg, "unable to open file for csv logging, Stopping csv logging!");
    QVERIFY(connection.connectQuiet());
    QVERIFY(_takeClock(connection.vehicle));
    // Several ticks pass, each failing to open the file.
    QVERIFY(_tick());
    QVERIFY(_tick());
    QVERIFY(connection.vehicle->csvLogFileName().isEmpty() || !QFile::exists(connection.vehicle->csvLogFileName()));
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

ZVR_VEHICLE_TEST_MAIN(CsvTelemetryLogTest)
#include "CsvTelemetryLogTest.moc"
