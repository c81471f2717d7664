// The onboard log controller against simulated PX4 and ArduPilot vehicles on loopback UDP:
// listing, downloads through loss, chunk and gap requests, names, cancel, erase and the
// vehicle leaving mid-download; over the log messages and over MAVLink FTP.
#include "ConnectedSimulatedVehicle.h"
#include "MavlinkFTP.h"
#include "TestWait.h"

#include "OnboardLogController.h"
#include "OnboardLogEntry.h"
#include "VehicleLinkManager.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QProcess>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

QByteArray logBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &byte : bytes) {
        byte = char(random.bounded(256));
    }
    return bytes;
}

// Three logs: two chunks, one chunk, and a size the entry table makes awkward.
QList<SimulatedVehicle::OnboardLog> threeLogs(int lastSize)
{
    return {{1704290709u, logBytes(200000, 1)}, // 2024-01-03
            {1704377109u, logBytes(5000, 2)},
            {1704463509u, logBytes(lastSize, 3)}};
}

ZVROnboardLogEntry *entryAt(OnboardLogController &controller, int row)
{
    return controller.model()->value<ZVROnboardLogEntry>(row);
}

} // namespace

class OnboardLogControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fileNames_data();
    void fileNames();
    void emptyListAndSort();
    void listing_data();
    void listing();
    void downloadThroughLoss_data();
    void downloadThroughLoss();
    void chunkAndGapRequests();
    void dataPastListedSize();
    void refreshDownloadAndCancelDuringDownload();
    void vehicleLeavesMidDownload();
    void killedMidDownloadIsTidiedAtNextStart();
    void eraseAll();
    void ftpListing_data();
    void ftpListing();
    void ftpDownloadThroughLossAndErase_data();
    void ftpDownloadThroughLossAndErase();
    void ftpFallsBackToMessages();
    void ftpFailedDownloadLeavesNoFile();
    void fullDiskLeavesNoDamagedLog();

private:
    std::unique_ptr<Connection> _connect(MAV_AUTOPILOT autopilot, const QList<SimulatedVehicle::OnboardLog> &logs,
                                         const QString &ftpRoot = QString(), const QString &ftpLogDir = QString());
    std::unique_ptr<OnboardLogController> _controller();
    bool _list(OnboardLogController &controller);
    // Two 20000-byte logs of a PX4 vehicle coming in slowly into `dir`; null when it did not start.
    std::unique_ptr<OnboardLogController> _startSlowDownload(const QString &dir);

    std::unique_ptr<Connection> _connection;
};

void OnboardLogControllerTest::initTestCase()
{
    QVERIFY(initServices());
}

void OnboardLogControllerTest::cleanup()
{
    _connection.reset();
}

std::unique_ptr<Connection> OnboardLogControllerTest::_connect(MAV_AUTOPILOT autopilot,
                                                               const QList<SimulatedVehicle::OnboardLog> &logs,
                                                               const QString &ftpRoot, const QString &ftpLogDir)
{
    bool published = true;
    const auto prepare = [&](SimulatedVehicle &sim) {
        sim.setOnboardLogs(logs);
        if (!ftpRoot.isEmpty()) {
            sim.setFtpRoot(ftpRoot);
            published = ftpLogDir.isEmpty() || sim.publishOnboardLogsOverFtp(ftpLogDir);
        }
    };
    if (autopilot == MAV_AUTOPILOT_ARDUPILOTMEGA) {
        const QList<SimulatedVehicle::Parameter> parameters{{QStringLiteral("LOG_BACKEND_TYPE"), MAV_PARAM_TYPE_INT8, 1},
                                                            {QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_INT8, 1}};
        auto connection = connectArduPilot(MAV_TYPE_QUADROTOR, (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL,
                                           parameters, 1, prepare);
        return published ? std::move(connection) : nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->sim.setTelemetryEnabled(false);
    prepare(connection->sim);
    if (!published || !connection->connect()) {
        return nullptr;
    }
    return connection;
}

std::unique_ptr<OnboardLogController> OnboardLogControllerTest::_controller()
{
    auto controller = std::make_unique<OnboardLogController>();
    controller->setTimings({1000, 100});
    return controller;
}

bool OnboardLogControllerTest::_list(OnboardLogController &controller)
{
    controller.refresh();
    return controller.requestingList() && TestWait::until([&] { return !controller.requestingList(); });
}

void OnboardLogControllerTest::fileNames_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("existing");
    QTest::addColumn<QString>("expected");

    const QDateTime known(QDate(2024, 1, 3), QTime(14, 5, 9));
    QTest::newRow("plain") << known << ".ulg" << 0 << "log_5_2024-1-3-14-05-09.ulg";
    QTest::newRow("second download") << known << ".ulg" << 1 << "log_5_2024-1-3-14-05-09_1.ulg";
    QTest::newRow("third download") << known << ".px4log" << 2 << "log_5_2024-1-3-14-05-09_2.px4log";
    QTest::newRow("before 2010") << QDateTime(QDate(2009, 12, 31), QTime(23, 0)) << ".bin" << 0 << "log_5_UnknownDate.bin";
    QTest::newRow("never listed") << QDateTime() << ".bin" << 1 << "log_5_UnknownDate_1.bin";
}

void OnboardLogControllerTest::fileNames()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, extension);
    QFETCH(int, existing);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString name = OnboardLogController::logFileName(5, time, extension);
    for (int i = 0; i < existing; ++i) {
        QFile file(OnboardLogController::uniqueFilePath(folder, name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(QFileInfo(OnboardLogController::uniqueFilePath(folder, name)).fileName(), expected);
}

void OnboardLogControllerTest::emptyListAndSort()
{
    _connection = _connect(MAV_AUTOPILOT_PX4, {});
    QVERIFY(_connection);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    QCOMPARE(controller->model()->count(), 0);
    QVERIFY(!controller->allLogsSelected());

    // Newest first; entries without a time last, by descending id; toggling reverses both.
    QList<SimulatedVehicle::OnboardLog> logs = threeLogs(10);
    logs.append({0u, logBytes(10, 4)});
    _connection->sim.setOnboardLogs(logs);
    QVERIFY(_list(*controller));
    QCOMPARE(controller->model()->count(), 4);
    QList<uint> ids;
    for (int row = 0; row < 4; ++row) {
        ids.append(entryAt(*controller, row)->id());
        QCOMPARE(entryAt(*controller, row)->status(), QStringLiteral("Available"));
    }
    QCOMPARE(ids, (QList<uint>{2, 1, 0, 3}));
    controller->toggleSortByDate();
    ids.clear();
    for (int row = 0; row < 4; ++row) {
        ids.append(entryAt(*controller, row)->id());
    }
    QCOMPARE(ids, (QList<uint>{0, 1, 2, 3}));

    QSignalSpy selection(controller.get(), &OnboardLogController::selectionChanged);
    controller->selectAll(true);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(controller->selectedCount(), 4);
    QVERIFY(controller->allLogsSelected());
}

void OnboardLogControllerTest::listing_data()
{
    using Range = QPair<uint16_t, uint16_t>;
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("vehicleIds"); // empty: the vehicle's own numbering
    QTest::addColumn<QList<int>>("droppedOnce"); // vehicle ids whose first LOG_ENTRY is lost
    QTest::addColumn<QStringList>("statuses"); // by entry id
    QTest::addColumn<QList<Range>>("requests");

    const QStringList available(4, QStringLiteral("Available"));
    const Range all{0, 0xFFFF};
    // Entries are numbered from 0 whatever the vehicle's numbering; a retry asks for the
    // first run of missing entries by the vehicle's ids; what never comes shows "Error".
    QTest::newRow("ArduPilot numbers from 1") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << QList<int>{10, 20, 30, 40}
                                              << QList<int>() << QList<int>() << available << QList<Range>{all};
    QTest::newRow("PX4 lost run") << int(MAV_AUTOPILOT_PX4) << QList<int>{10, 20, 30, 40} << QList<int>()
                                  << QList<int>{1, 2} << available << QList<Range>{all, {1, 2}};
    QTest::newRow("ArduPilot lost entry") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << QList<int>{10, 20, 30, 40}
                                          << QList<int>() << QList<int>{2} << available << QList<Range>{all, {2, 2}};
    QTest::newRow("ArduPilot empty slot")
        << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << QList<int>{10, 0, 30, 40} << QList<int>() << QList<int>()
        << QStringList{QStringLiteral("Available"), QStringLiteral("Error"), QStringLiteral("Available"),
                       QStringLiteral("Available")}
        << QList<Range>{all, {2, 2}, {2, 2}, {2, 2}};
    QTest::newRow("ids past the count") << int(MAV_AUTOPILOT_PX4) << QList<int>{10, 20, 30} << QList<int>{3, 7, 8}
                                        << QList<int>() << QStringList(3, QStringLiteral("Error"))
                                        << QList<Range>{all, {0, 2}, {0, 2}, {0, 2}};
}

void OnboardLogControllerTest::listing()
{
    using Range = QPair<uint16_t, uint16_t>;
    QFETCH(int, autopilot);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, vehicleIds);
    QFETCH(QList<int>, droppedOnce);
    QFETCH(QStringList, statuses);
    QFETCH(QList<Range>, requests);

    QList<SimulatedVehicle::OnboardLog> logs;
    for (int i = 0; i < sizes.count(); ++i) {
        logs.append({1704290709u + uint32_t(i) * 86400u, logBytes(sizes.at(i), quint32(i)),
                     vehicleIds.isEmpty() ? -1 : vehicleIds.at(i)});
    }
    _connection = _connect(MAV_AUTOPILOT(autopilot), logs);
    QVERIFY(_connection);
    for (int id : droppedOnce) {
        _connection->sim.dropLogEntry(uint16_t(id));
    }
    auto controller = _controller();
    // Long enough a pause that a busy machine's stall inside one burst of entries is not taken for a loss.
    controller->setTimings({1000, 400});
    QVERIFY(_list(*controller));

    QCOMPARE(controller->model()->count(), statuses.count());
    QStringList byId(statuses.count());
    for (int row = 0; row < controller->model()->count(); ++row) {
        const ZVROnboardLogEntry *entry = entryAt(*controller, row);
        QVERIFY(entry->id() < uint(byId.count()));
        byId[int(entry->id())] = entry->status();
    }
    QCOMPARE(byId, statuses);
    QCOMPARE(_connection->sim.logListRequests(), requests);
}

void OnboardLogControllerTest::downloadThroughLoss_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("lastSize");
    QTest::addColumn<QString>("extension");

    // PX4's third log is empty: complete at once. ArduPilot numbers its logs from 1 on the wire.
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << 0 << ".ulg";
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << 777 << ".bin";
}

void OnboardLogControllerTest::downloadThroughLoss()
{
    QFETCH(int, autopilot);
    QFETCH(int, lastSize);
    QFETCH(QString, extension);

    const QList<SimulatedVehicle::OnboardLog> logs = threeLogs(lastSize);
    _connection = _connect(MAV_AUTOPILOT(autopilot), logs);
    QVERIFY(_connection);
    _connection->sim.setLogLossPercent(5.0);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    QCOMPARE(controller->model()->count(), 3);

    QTemporaryDir dir;
    controller->selectAll(true);
    QCOMPARE(controller->selectedCount(), 3);
    controller->download(dir.path());
    QVERIFY(controller->downloadingLogs());
    QVERIFY(!_connection->vehicle->vehicleLinkManager()->communicationLostEnabled());
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs(); }));
    QVERIFY(_connection->vehicle->vehicleLinkManager()->communicationLostEnabled());
    QCOMPARE(controller->selectedCount(), 0);

    // Requests name the vehicle's own ids; entries and file names the list's, from 0.
    const uint16_t firstId = _connection->sim.firstLogId();
    QVERIFY(!_connection->sim.logDataRequests().isEmpty());
    for (const SimulatedVehicle::LogDataRequest &request : _connection->sim.logDataRequests()) {
        QVERIFY2(request.id >= firstId && request.id < firstId + 3, qPrintable(QString::number(request.id)));
    }
    QList<uint> listedIds;
    for (int row = 0; row < 3; ++row) {
        ZVROnboardLogEntry *entry = entryAt(*controller, row);
        listedIds.append(entry->id());
        QCOMPARE(entry->status(), QStringLiteral("Downloaded"));
        const QString path = dir.filePath(OnboardLogController::logFileName(entry->id(), entry->time(), extension));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(file.readAll() == logs.at(int(entry->id())).data);
        QVERIFY(!QFile::exists(OnboardLogController::partialFilePath(path)));
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }
    QCOMPARE(listedIds, (QList<uint>{2, 1, 0})); // newest first
}

void OnboardLogControllerTest::chunkAndGapRequests()
{
    _connection = _connect(MAV_AUTOPILOT_PX4, {{1704290709u, logBytes(200000, 7)}});
    QVERIFY(_connection);
    auto controller = _controller();
    // The gaps are asked for once the data pauses: long enough that a busy machine's stall
    // in the stream is not taken for one.
    controller->setTimings({1000, 400});
    QVERIFY(_list(*controller));
    _connection->sim.dropLogDataAt(0);
    _connection->sim.dropLogDataAt(184320 + 900);

    QTemporaryDir dir;
    controller->selectAll(true);
    controller->download(dir.path());
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs(); }));
    QCOMPARE(entryAt(*controller, 0)->status(), QStringLiteral("Downloaded"));

    // A whole chunk at once, the first gap up to the first received bin, then the next chunk.
    QList<QList<uint32_t>> requests;
    for (const SimulatedVehicle::LogDataRequest &request : _connection->sim.logDataRequests()) {
        requests.append({request.offset, request.count});
    }
    const QList<QList<uint32_t>> expected{{0, 184320}, {0, 90}, {184320, 15750}, {184320 + 900, 90}};
    QCOMPARE(requests, expected);
}

std::unique_ptr<OnboardLogController> OnboardLogControllerTest::_startSlowDownload(const QString &dir)
{
    _connection = _connect(MAV_AUTOPILOT_PX4, {{1704290709u, logBytes(20000, 5)}, {1704377109u, logBytes(20000, 6)}});
    if (!_connection) {
        return nullptr;
    }
    _connection->sim.setLogDataPerTick(1);
    auto controller = _controller();
    if (!_list(*controller)) {
        return nullptr;
    }
    // Mid-way: the file is there and the vehicle's data flows into it.
    int dataPackets = 0;
    QObject context;
    QObject::connect(_connection->vehicle, &Vehicle::logData, &context, [&dataPackets] { ++dataPackets; });
    controller->selectAll(true);
    controller->download(dir);
    if (!TestWait::until([&] { return !QDir(dir).isEmpty() && dataPackets > 0; })) {
        return nullptr;
    }
    return controller;
}

void OnboardLogControllerTest::dataPastListedSize()
{
    const QByteArray log = logBytes(1000, 9);
    _connection = _connect(MAV_AUTOPILOT_PX4, {{1704290709u, log}});
    QVERIFY(_connection);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    _connection->sim.setLogLossPercent(100.0);

    // The last bin comes full, as a vehicle may send it: 80 bytes beyond the listed size.
    QTemporaryDir dir;
    controller->selectAll(true);
    controller->download(dir.path());
    const QByteArray padded = log + QByteArray(80, 'x');
    for (int offset = 0; offset < padded.size(); offset += 90) {
        emit _connection->vehicle->logData(uint32_t(offset), 0, 90,
                                           reinterpret_cast<const uint8_t *>(padded.constData() + offset));
    }
    ZVROnboardLogEntry *entry = entryAt(*controller, 0);
    QCOMPARE(entry->status(), QStringLiteral("Downloaded"));
    QFile file(dir.filePath(OnboardLogController::logFileName(0, entry->time(), QStringLiteral(".ulg"))));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), log);
}

void OnboardLogControllerTest::refreshDownloadAndCancelDuringDownload()
{
    QTemporaryDir dir;
    auto controller = _startSlowDownload(dir.path());
    QVERIFY(controller);

    // Mid-way the log is only under a partial name: a crash now leaves no file that looks whole.
    const ZVROnboardLogEntry *first = entryAt(*controller, 0);
    const QString finalName = OnboardLogController::logFileName(first->id(), first->time(), QStringLiteral(".ulg"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{finalName + QStringLiteral(".part")});

    // A refresh now would delete the entries the download writes to.
    controller->refresh();
    QCOMPARE(controller->model()->count(), 2);
    QVERIFY(controller->downloadingLogs());
    // A second download now would leave the running log half-written beside the next one.
    controller->download(dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{finalName + QStringLiteral(".part")});
    QVERIFY(controller->downloadingLogs());

    _connection->sim.clearReceived();
    controller->cancel();
    QVERIFY(!controller->downloadingLogs());
    QVERIFY(QDir(dir.path()).isEmpty());
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(entryAt(*controller, row)->status(), QStringLiteral("Canceled"));
        QVERIFY(!entryAt(*controller, row)->selected());
    }
    QVERIFY(TestWait::until([&] { return _connection->sim.receivedCount(MAVLINK_MSG_ID_LOG_REQUEST_END) == 1; }));
}

void OnboardLogControllerTest::vehicleLeavesMidDownload()
{
    QTemporaryDir dir;
    auto controller = _startSlowDownload(dir.path());
    QVERIFY(controller);

    _connection->disconnect();
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs(); }));
    QCOMPARE(controller->model()->count(), 0);
    QVERIFY(QDir(dir.path()).isEmpty());
}

// A run that dies mid-download leaves the partial file; the next start removes it, and only
// it: a whole log and a file of the user's with the same ending stay.
void OnboardLogControllerTest::killedMidDownloadIsTidiedAtNextStart()
{
    QTemporaryDir dir;
    auto controller = _startSlowDownload(dir.path());
    QVERIFY(controller);
    const QStringList partial = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(partial.count(), 1);
    QVERIFY(partial.first().endsWith(QStringLiteral(".part")));
    for (const QString &name : {QStringLiteral("log_7_2024-1-1-00-00-00.ulg"), QStringLiteral("notes.part")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // The program goes mid-download, leaving the file as a crash does.
    controller.reset();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).count(), 3);

    QCOMPARE(OnboardLogController::removeUnfinishedDownloads(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("log_7_2024-1-1-00-00-00.ulg"), QStringLiteral("notes.part")}));
    QCOMPARE(OnboardLogController::removeUnfinishedDownloads(), 0);
}

void OnboardLogControllerTest::eraseAll()
{
    _connection = _connect(MAV_AUTOPILOT_ARDUPILOTMEGA, threeLogs(100));
    QVERIFY(_connection);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    QCOMPARE(controller->model()->count(), 3);

    controller->eraseAll();
    QVERIFY(TestWait::until([&] { return !controller->requestingList(); }));
    QCOMPARE(_connection->sim.logEraseCount(), 1);
    QCOMPARE(controller->model()->count(), 0);
}

void OnboardLogControllerTest::ftpListing_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("subdir");
    QTest::addColumn<QStringList>("expected"); // "path size time" per entry, time as ISO UTC or "-"

    QTest::newRow("dated folder") << QStringList{QStringLiteral("F12_30_15.ulg\t1048576")} << "2024-03-05"
                                  << QStringList{QStringLiteral("R/2024-03-05/12_30_15.ulg 1048576 2024-03-05T12:30:15Z")};
    QTest::newRow("third field wins") << QStringList{QStringLiteral("F12_30_15.ulg\t10\t1709600000")} << "2024-03-05"
                                      << QStringList{QStringLiteral("R/2024-03-05/12_30_15.ulg 10 2024-03-05T00:53:20Z")};
    QTest::newRow("undated name, midnight") << QStringList{QStringLiteral("Fflight.ulg\t7")} << "2024-03-05"
                                            << QStringList{QStringLiteral("R/2024-03-05/flight.ulg 7 2024-03-05T00:00:00Z")};
    QTest::newRow("root, no time") << QStringList{QStringLiteral("F00000001.BIN\t5")} << ""
                                   << QStringList{QStringLiteral("R/00000001.BIN 5 -")};
    QTest::newRow("skipped lines")
        << QStringList{QStringLiteral("Fnotes.txt\t5"), QStringLiteral("FLOG.BIN\t6"), QStringLiteral("Fnotab.ulg"),
                       QStringLiteral("Fbig.ulg\t4294967296"), QStringLiteral("Fneg.ulg\t-1"), QStringLiteral("D2024-01-01"),
                       QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("f.ulg\t1"), QString()}
        << "" << QStringList{QStringLiteral("R/LOG.BIN 6 -")};
    // Names become local files: control characters are refused, only the last part is kept.
    QTest::newRow("unsafe names")
        << QStringList{QStringLiteral("Fa\x1b[2Jb.ulg\t1"), QStringLiteral("F../../x.ulg\t2"), QStringLiteral("F/.ulg\t3")}
        << "" << QStringList{QStringLiteral("R/../../x.ulg 2 -"), QStringLiteral("R//.ulg 3 -")};
}

void OnboardLogControllerTest::ftpListing()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, subdir);
    QFETCH(QStringList, expected);

    QStringList actual;
    for (const OnboardLogController::FtpLogFile &file : OnboardLogController::parseFtpLogListing(lines, QStringLiteral("R"), subdir)) {
        actual.append(QStringLiteral("%1 %2 %3").arg(file.ftpPath).arg(file.size).arg(
            file.time.isValid() ? file.time.toString(Qt::ISODate) : QStringLiteral("-")));
        QVERIFY(!file.name.contains(QLatin1Char('/')) && !file.name.isEmpty());
    }
    QCOMPARE(actual, expected);
}

void OnboardLogControllerTest::ftpDownloadThroughLossAndErase_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<QString>("logDir");
    QTest::addColumn<QStringList>("files");

    // "@MAV_LOG" is missing on both: the firmware's own folder is listed instead.
    QTest::newRow("PX4") << int(MAV_AUTOPILOT_PX4) << "/fs/microsd/log"
                         << QStringList{"14_05_09.ulg", "14_05_09_1.ulg", "14_05_09_2.ulg"};
    QTest::newRow("ArduPilot") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << "/APM/LOGS"
                               << QStringList{"00000001.BIN", "00000002.BIN", "00000003.BIN"};
}

void OnboardLogControllerTest::ftpDownloadThroughLossAndErase()
{
    QFETCH(int, autopilot);
    QFETCH(QString, logDir);
    QFETCH(QStringList, files);

    QTemporaryDir vehicleFiles;
    const QList<SimulatedVehicle::OnboardLog> logs = threeLogs(0);
    _connection = _connect(MAV_AUTOPILOT(autopilot), logs, vehicleFiles.path(), logDir);
    QVERIFY(_connection);
    QVERIFY(TestWait::until([&] { return _connection->vehicle->capabilitiesKnown(); }));
    _connection->sim.setFtpLossPercent(5.0);
    auto controller = _controller();
    QSignalSpy transport(controller.get(), &OnboardLogController::transportChanged);
    QVERIFY(_list(*controller));
    QCOMPARE(controller->transport(), QStringLiteral("ftp"));
    QCOMPARE(transport.count(), 1);
    QCOMPARE(controller->model()->count(), 3);
    // Newest first, each with the time and size of its file.
    for (int row = 0; row < 3; ++row) {
        ZVROnboardLogEntry *entry = entryAt(*controller, row);
        QCOMPARE(entry->time().toSecsSinceEpoch(), qint64(logs.at(2 - row).timeUtc));
        QCOMPARE(entry->size(), uint(logs.at(2 - row).data.size()));
        QVERIFY2(entry->ftpPath().startsWith(logDir), qPrintable(entry->ftpPath()));
    }

    // Through 5 % loss, byte-identical and readable by the owner only. PX4's logs all share
    // one time of day, so the second and third get a number.
    QTemporaryDir dir;
    controller->selectAll(true);
    controller->download(dir.path());
    QVERIFY(controller->downloadingLogs());
    QVERIFY(QTest::qWaitFor([&] { return !controller->downloadingLogs(); }, kWaitMs * 4));
    QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, files);
    QList<QByteArray> contents;
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(entryAt(*controller, row)->status(), QStringLiteral("Downloaded"));
        QFile file(dir.filePath(files.at(row)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        contents.append(file.readAll());
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }
    for (const SimulatedVehicle::OnboardLog &log : logs) {
        QVERIFY(contents.contains(log.data));
    }

    // Erase two of them: each deleted on the vehicle, then the list comes again.
    _connection->sim.setFtpLossPercent(0.0);
    entryAt(*controller, 0)->setSelected(true);
    entryAt(*controller, 2)->setSelected(true);
    const QString kept = entryAt(*controller, 1)->ftpPath();
    controller->eraseSelected();
    QVERIFY(controller->downloadingLogs());
    QCOMPARE(entryAt(*controller, 0)->status(), QStringLiteral("Erasing"));
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs() && !controller->requestingList(); }));
    QCOMPARE(controller->model()->count(), 1);
    QCOMPARE(entryAt(*controller, 0)->ftpPath(), kept);
}

void OnboardLogControllerTest::ftpFallsBackToMessages()
{
    // FTP is announced but no log folder exists: the log messages list the logs.
    QTemporaryDir vehicleFiles;
    _connection = _connect(MAV_AUTOPILOT_PX4, threeLogs(10), vehicleFiles.path());
    QVERIFY(_connection);
    _connection->vehicle->_setCapabilities(_connection->vehicle->capabilityBits() | MAV_PROTOCOL_CAPABILITY_FTP);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    QCOMPARE(controller->transport(), QStringLiteral("messages"));
    QCOMPARE(controller->model()->count(), 3);
    QVERIFY(entryAt(*controller, 0)->ftpPath().isEmpty());
    QCOMPARE(_connection->sim.receivedCount(MAVLINK_MSG_ID_LOG_REQUEST_LIST), 1);
    // FTP stays off for this vehicle.
    QVERIFY(_list(*controller));
    QCOMPARE(controller->transport(), QStringLiteral("messages"));
}

// A log the vehicle refuses to open leaves no file behind in the download folder.
void OnboardLogControllerTest::ftpFailedDownloadLeavesNoFile()
{
    QTemporaryDir vehicleFiles;
    _connection = _connect(MAV_AUTOPILOT_PX4, threeLogs(0), vehicleFiles.path(), QStringLiteral("/fs/microsd/log"));
    QVERIFY(_connection);
    QVERIFY(TestWait::until([&] { return _connection->vehicle->capabilitiesKnown(); }));
    auto controller = _controller();
    QVERIFY(_list(*controller));
    QCOMPARE(controller->transport(), QStringLiteral("ftp"));
    _connection->sim.setFtpNak(MavlinkFTP::kCmdOpenFileRO, MavlinkFTP::kErrFail);
    QTemporaryDir dir;
    entryAt(*controller, 0)->setSelected(true);
    controller->download(dir.path());
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs(); }));
    QCOMPARE(entryAt(*controller, 0)->status(), QStringLiteral("Error"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    _connection->sim.clearFtpScripts();
}

// Logs downloaded over the log messages onto a disk that fills: the ones that did not fit
// say so and leave no file, where they were renamed into place cut short and shown as done.
void OnboardLogControllerTest::fullDiskLeavesNoDamagedLog()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A small disk of its own (a tmpfs); where this machine refuses to mount one, nothing to try.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                     QStringLiteral("size=128k"), QStringLiteral("tmpfs"), dir.path()})
        != 0) {
        QSKIP("ZVR-TEST-SKIPPED: no tmpfs can be mounted here");
    }
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {dir.path()}); });

    const QList<SimulatedVehicle::OnboardLog> logs = threeLogs(100);
    _connection = _connect(MAV_AUTOPILOT_ARDUPILOTMEGA, logs);
    QVERIFY(_connection);
    auto controller = _controller();
    QVERIFY(_list(*controller));
    controller->selectAll(true);
    controller->download(dir.path());
    QVERIFY(TestWait::until([&] { return !controller->downloadingLogs(); }));
    int downloaded = 0;
    QString bigLogStatus;
    for (int row = 0; row < 3; ++row) {
        ZVROnboardLogEntry *entry = entryAt(*controller, row);
        if (entry->id() == 0) {
            bigLogStatus = entry->status();
        }
        const QString path = dir.filePath(OnboardLogController::logFileName(entry->id(), entry->time(), QStringLiteral(".bin")));
        if (entry->status() == QLatin1String("Downloaded")) {
            ++downloaded;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY2(file.readAll() == logs.at(int(entry->id())).data, qPrintable(path));
        } else {
            QCOMPARE(entry->status(), QStringLiteral("Error"));
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        }
        QVERIFY(!QFile::exists(OnboardLogController::partialFilePath(path)));
    }
    // The 200000-byte log cannot fit; the small ones can.
    QCOMPARE(bigLogStatus, QStringLiteral("Error"));
    QVERIFY(downloaded >= 1);
}

ZVR_VEHICLE_TEST_MAIN(OnboardLogControllerTest)
#include "OnboardLogControllerTest.moc"
