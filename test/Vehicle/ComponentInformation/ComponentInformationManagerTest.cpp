// Component metadata fetched while a simulated vehicle connects over loopback UDP: the
// general file over MAVLink FTP, parameter (compressed, translated), events and actuator
// metadata over FTP and HTTP; then the per-type request machine case by case.
#include "Actuators.h"
#include "CompInfoEvents.h"
#include "CompInfoGeneral.h"
#include "ComponentInformationCache.h"
#include "ComponentInformationManager.h"
#include "ConnectedSimulatedVehicle.h"
#include "FTPManager.h"
#include "LoopbackHttpServer.h"
#include "MAVLinkEventManager.h"
#include "MavlinkFTP.h"
#include "ParameterManager.h"
#include "RequestMetaDataTypeStateMachine.h"
#include "TestArchive.h"
#include "TestWait.h"
#include "ZVRCompression.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

using namespace ConnectedSimulatedVehicle;

namespace {

// The CRC-32 of each file the vehicle serves (of the JSON inside the compressed one); the
// second process is handed the general file's.
uint32_t s_generalCrc = 0;
uint32_t s_paramCrc = 0;
uint32_t s_eventsCrc = 0;
uint32_t s_actuatorsCrc = 0;
const char *kChildEnv = "ZVR_COMPINFO_SECOND_PROCESS";

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray parameterMetadata()
{
    return json({{"version", 1},
                 {"parameters",
                  QJsonArray{QJsonObject{{"name", "SYS_AUTOSTART"}, {"type", "Int32"}, {"shortDesc", "Autostart script"}},
                             QJsonObject{{"name", "OUT_{n}_FUNC"}, {"type", "Int32"}, {"shortDesc", "Output {n} function"}}}},
                 {"translation",
                  QJsonObject{{"items", QJsonObject{{"parameters", QJsonObject{{"list", QJsonObject{{"key", "name"},
                                                                                                  {"translate", QJsonArray{"shortDesc"}}}}}}}}}}});
}

QByteArray germanTs()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>/parameters/SYS_AUTOSTART/shortDesc</name>
  <message><source>Autostart script</source><translation>Autostartskript</translation></message></context>
<context><name>/parameters/OUT_{n}_FUNC/shortDesc</name>
  <message><source>Output {n} function</source><translation type="unfinished">Funktion von Ausgang {n}</translation></message></context>
</TS>
)";
}

// Records what the request machine hands over.
class RecordingCompInfo : public CompInfo
{
public:
    RecordingCompInfo(COMP_METADATA_TYPE type, Vehicle *vehicle) : CompInfo(type, MAV_COMP_ID_AUTOPILOT1, vehicle) {}
    void setJson(const QString &path) override
    {
        paths.append(path);
        contents.append(path.isEmpty() ? QByteArray() : readFile(path));
    }
    QStringList paths;
    QList<QByteArray> contents;
};

} // namespace

class ComponentInformationManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void connectFetchesMetadata();
    void secondProcessServedFromCache();
    void sequenceProgressAndCallback();
    void generalTagAndCacheHit();
    void withoutCrcFilesAreDeleted();
    void wrongCrcNotCached_data();
    void wrongCrcNotCached();
    void fallbackAfterPrimaryFails();
    void lateResultAfterTimeout();
    void unsupportedSchemes_data();
    void unsupportedSchemes();
    void slowDownloadRule_data();
    void slowDownloadRule();
    void eventsWithoutFileStillAskForChecks();

private:
    void _prepareVehicle(const QString &ftpRoot);
    bool _request(CompInfo *compInfo);
    ComponentInformationManager *_manager() const { return _connection.vehicle->compInfoManager(); }
    RequestMetaDataTypeStateMachine *_machine() const { return _manager()->typeStateMachine(); }

    bool _child = false;
    Connection _connection;
    LoopbackHttpServer _http;
    QTemporaryDir _ftpRoot;
    std::unique_ptr<QTemporaryDir> _cacheDir;
    std::unique_ptr<ComponentInformationCache> _cache;
};

void ComponentInformationManagerTest::_prepareVehicle(const QString &ftpRoot)
{
    SimulatedVehicle &sim = _connection.sim;
    sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f},
                       {QStringLiteral("COM_ARM_WO_GPS"), 1.0f},
                       {QStringLiteral("OUT_3_FUNC"), 101.0f}});
    sim.setFtpRoot(ftpRoot);
    sim.setComponentMetadata(SimulatedVehicle::ComponentMetadataAnswer::ComponentMetadata,
                             QStringLiteral("mftp://[;comp=1]/general.json"), s_generalCrc);
}

void ComponentInformationManagerTest::initTestCase()
{
    _child = qEnvironmentVariableIsSet(kChildEnv);
    if (_child) {
        // The second process: a vehicle with no files and no web server at all.
        s_generalCrc = qEnvironmentVariable(kChildEnv).toUInt();
        QTemporaryDir empty;
        _prepareVehicle(empty.path());
        QVERIFY(_connection.connect());
        return;
    }

    QVERIFY(_ftpRoot.isValid());
    QVERIFY(_http.start());
    const QString http = _http.url(QStringLiteral("/")).toString();
    const QByteArray events = json({{"version", 1}, {"components", QJsonObject{}}});
    const QByteArray actuators = json({{"version", 1}, {"outputs_v1", QJsonArray{}}});
    s_paramCrc = ZVRCompression::crc32(parameterMetadata());
    s_eventsCrc = ZVRCompression::crc32(events);
    s_actuatorsCrc = ZVRCompression::crc32(actuators);
    const QByteArray general = json(
        {{"version", 1},
         {"metadataTypes",
          QJsonArray{QJsonObject{{"type", 1}, {"uri", "mftp://[;comp=1]/param.json.xz"}, {"fileCrc", double(s_paramCrc)},
                                 {"translationUri", http + "summary.json"}},
                     QJsonObject{{"type", 4}, {"uri", http + "events.json"}, {"fileCrc", double(s_eventsCrc)}},
                     QJsonObject{{"type", 5}, {"uri", "mftp://[;comp=1]/actuators.json"}, {"fileCrc", double(s_actuatorsCrc)}}}}});
    s_generalCrc = ZVRCompression::crc32(general);
    QVERIFY(writeFile(_ftpRoot.filePath("general.json"), general));
    QVERIFY(TestArchive::writeXz(_ftpRoot.filePath("param.json.xz"), parameterMetadata()));
    QVERIFY(writeFile(_ftpRoot.filePath("actuators.json"), actuators));
    _http.setBody("/events.json", events);
    _http.setBody("/summary.json", json({{"de_DE", QJsonObject{{"url", http + "de_DE.ts.xz"}}}}));
    QTemporaryDir scratch;
    QVERIFY(TestArchive::writeXz(scratch.filePath("de.ts.xz"), germanTs()));
    _http.setBody("/de_DE.ts.xz", readFile(scratch.filePath("de.ts.xz")));

    _prepareVehicle(_ftpRoot.path());
    QVERIFY(_connection.connect());
}

void ComponentInformationManagerTest::cleanupTestCase()
{
    _connection.disconnect();
}

void ComponentInformationManagerTest::init()
{
    if (_child && QTest::currentTestFunction() != QByteArrayLiteral("secondProcessServedFromCache")) {
        QSKIP("runs in the first process");
    }
    _cacheDir = std::make_unique<QTemporaryDir>();
    QVERIFY(_cacheDir->isValid());
    if (!_child) {
        _prepareVehicle(_ftpRoot.path());
        _connection.vehicle->compInfoManager()->setMetadataCache(ComponentInformationCache::defaultInstance());
    }
}

bool ComponentInformationManagerTest::_request(CompInfo *compInfo)
{
    QSignalSpy complete(_machine(), &RequestMetaDataTypeStateMachine::requestComplete);
    _machine()->request(compInfo);
    return TestWait::forSignals(complete);
}

void ComponentInformationManagerTest::connectFetchesMetadata()
{
    if (_child) {
        QSKIP("the first process");
    }
    Vehicle *vehicle = _connection.vehicle;
    ParameterManager *parameters = vehicle->parameterManager();
    QVERIFY(parameters->parametersReady());
    // Translated from the compressed TS file; the pattern gives the indexed parameter its text.
    QCOMPARE(parameters->getParameter(-1, "SYS_AUTOSTART")->shortDescription(), QStringLiteral("Autostartskript"));
    QCOMPARE(parameters->getParameter(-1, "OUT_3_FUNC")->shortDescription(), QStringLiteral("Funktion von Ausgang 3"));

    QVERIFY(vehicle->eventManager()->existingEventHandler(MAV_COMP_ID_AUTOPILOT1));
    QCOMPARE(_http.requestCount("/events.json"), 1);

    QVERIFY(vehicle->actuators());
    QCOMPARE(vehicle->property("actuators").value<Actuators *>(), vehicle->actuators());
    QCOMPARE(vehicle->actuators()->jsonMetadata().object().value("version").toInt(), 1);

    // The metadata cache holds every file with a CRC.
    ComponentInformationCache *cache = ComponentInformationCache::defaultInstance();
    for (const auto &[crc, type] : {std::pair{s_generalCrc, 0}, {s_paramCrc, 1}, {s_eventsCrc, 4}, {s_actuatorsCrc, 5}}) {
        QVERIFY2(!cache->access(RequestMetaDataTypeStateMachine::cacheTag(crc, type)).isEmpty(), qPrintable(QString::number(type)));
    }
}

void ComponentInformationManagerTest::secondProcessServedFromCache()
{
    if (_child) {
        SimulatedVehicle &sim = _connection.sim;
        Vehicle *vehicle = _connection.vehicle;
        QCOMPARE(sim.ftpRequestCount(MavlinkFTP::kCmdOpenFileRO), 0);
        QCOMPARE(vehicle->parameterManager()->getParameter(-1, "SYS_AUTOSTART")->shortDescription(),
                 QStringLiteral("Autostartskript"));
        QVERIFY(vehicle->actuators());
        QVERIFY(vehicle->eventManager()->existingEventHandler(MAV_COMP_ID_AUTOPILOT1));
        return;
    }
    QStringList arguments;
#ifdef ZVR_TEST_GROUP
    arguments << QString::fromLatin1(metaObject()->className());
#endif
    arguments << QStringLiteral("secondProcessServedFromCache");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildEnv), QString::number(s_generalCrc));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const int served = _http.totalRequestCount();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForFinished(120000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    QCOMPARE(_http.totalRequestCount(), served);
}

void ComponentInformationManagerTest::sequenceProgressAndCallback()
{
    // A manager of its own: its records start empty.
    ComponentInformationCache cache(QDir(_cacheDir->path()));
    ComponentInformationManager manager(_connection.vehicle, _connection.vehicle->ftpManager());
    manager.setMetadataCache(&cache);
    QVERIFY(writeFile(_ftpRoot.filePath("general2.json"),
                      json({{"version", 1},
                            {"metadataTypes", QJsonArray{QJsonObject{{"type", 1}, {"uri", "mftp://[;comp=1]/param.json.xz"},
                                                                     {"fileCrc", double(s_paramCrc)}}}}})));
    _connection.sim.setComponentMetadata(SimulatedVehicle::ComponentMetadataAnswer::ComponentInformation,
                                         QStringLiteral("mftp://[;comp=1]/general2.json"), 0x12345678);
    const int prearmChecks = _connection.sim.commandCount(MAV_CMD_RUN_PREARM_CHECKS);

    QSignalSpy progress(&manager, &ComponentInformationManager::progressUpdate);
    int first = 0;
    int second = 0;
    const auto count = [](void *data) { ++*static_cast<int *>(data); };
    manager.requestAllComponentInformation(count, &first);
    manager.requestAllComponentInformation(count, &second);
    QTRY_COMPARE(second, 1);
    QTRY_VERIFY(!manager.isRunning());
    QCOMPARE(first, 0);

    QList<float> values;
    for (const QList<QVariant> &arguments : progress) {
        values.append(arguments.first().toFloat());
    }
    QCOMPARE(values, (QList<float>{1.0f, 1.0f, 0.0f, 1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6}));

    // Only parameters listed: events and actuators were skipped.
    QVERIFY(!cache.access(RequestMetaDataTypeStateMachine::cacheTag(s_paramCrc, 1)).isEmpty());
    QCOMPARE(_connection.sim.commandCount(MAV_CMD_RUN_PREARM_CHECKS), prearmChecks);
    QVERIFY(manager.compInfo(MAV_COMP_ID_AUTOPILOT1, COMP_METADATA_TYPE_ACTUATORS)->uris.uriMetaData.isEmpty());
    // The general record's own locations came from COMPONENT_INFORMATION and were cleared after.
    QCOMPARE(manager.compInfo(MAV_COMP_ID_AUTOPILOT1, COMP_METADATA_TYPE_GENERAL)->uris, CompInfo::Uris{});
}

void ComponentInformationManagerTest::generalTagAndCacheHit()
{
    ComponentInformationCache cache(QDir(_cacheDir->path()));
    _manager()->setMetadataCache(&cache);
    RecordingCompInfo general(COMP_METADATA_TYPE_GENERAL, _connection.vehicle);
    QVERIFY(_request(&general));
    QCOMPARE(general.uris.crcMetaData, s_generalCrc);
    QCOMPARE(general.uris.uriMetaData, QStringLiteral("mftp://[;comp=1]/general.json"));
    const QString cached = cache.access(QString::asprintf("%08x_00_0", s_generalCrc));
    QVERIFY(!cached.isEmpty());
    QCOMPARE(general.paths, QStringList{cached});

    // The second time comes from the cache, and the cached file stays.
    const int opens = _connection.sim.ftpRequestCount(MavlinkFTP::kCmdOpenFileRO);
    QVERIFY(_request(&general));
    QCOMPARE(_connection.sim.ftpRequestCount(MavlinkFTP::kCmdOpenFileRO), opens);
    QCOMPARE(general.paths.last(), cached);
    QVERIFY(QFile::exists(cached));
    _manager()->setMetadataCache(ComponentInformationCache::defaultInstance());
}

void ComponentInformationManagerTest::withoutCrcFilesAreDeleted()
{
    const QString http = _http.url(QStringLiteral("/")).toString();
    _http.setBody("/nocrc.json", json({{"n", 1}}));
    _http.setBody("/nocrc-summary.json", json({{"fr_FR", QJsonObject{{"url", http + "fr.ts"}}}}));
    RecordingCompInfo record(COMP_METADATA_TYPE_ACTUATORS, _connection.vehicle);
    record.uris.uriMetaData = http + "nocrc.json";
    record.uris.uriTranslation = http + "nocrc-summary.json";
    QVERIFY(_request(&record));
    QCOMPARE(record.contents, QList<QByteArray>{json({{"n", 1}})});
    QVERIFY(!QFile::exists(record.paths.first()));
    // The summary went too: nothing is left in the private folder.
    QCOMPARE(QDir(_manager()->workDir()).entryList(QDir::Files), QStringList());
}

// A file that is not what its CRC says is used for this vehicle, never kept under that CRC
// for the next ones; it is removed after use like a file without a CRC.
void ComponentInformationManagerTest::wrongCrcNotCached_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("over MAVLink FTP") << "mftp://[;comp=1]/changed.json" << false;
    QTest::newRow("compressed, over MAVLink FTP") << "mftp://[;comp=1]/changed.json.xz" << true;
    QTest::newRow("over HTTP") << "changed.json" << false;
}

void ComponentInformationManagerTest::wrongCrcNotCached()
{
    QFETCH(QString, uri);
    QFETCH(bool, compressed);
    ComponentInformationCache cache(QDir(_cacheDir->path()));
    _manager()->setMetadataCache(&cache);
    const QByteArray announced = json({{"version", 1}, {"state", "announced"}});
    const QByteArray served = json({{"version", 1}, {"state", "changed"}});
    if (compressed) {
        QVERIFY(TestArchive::writeXz(_ftpRoot.filePath("changed.json.xz"), served));
    } else {
        QVERIFY(writeFile(_ftpRoot.filePath("changed.json"), served));
    }
    _http.setBody("/changed.json", served);
    const QString location = uri.contains(QLatin1String("://")) ? uri : _http.url(QLatin1Char('/') + uri).toString();

    RecordingCompInfo record(COMP_METADATA_TYPE_ACTUATORS, _connection.vehicle);
    record.uris.uriMetaData = location;
    record.uris.crcMetaData = ZVRCompression::crc32(announced);
    record.uris.crcMetaDataValid = true;
    QVERIFY(_request(&record));
    QCOMPARE(record.contents, QList<QByteArray>{served});
    QVERIFY(cache.access(RequestMetaDataTypeStateMachine::cacheTag(record.uris.crcMetaData, COMP_METADATA_TYPE_ACTUATORS)).isEmpty());
    QVERIFY(!QFile::exists(record.paths.first()));
    QCOMPARE(QDir(_manager()->workDir()).entryList(QDir::Files), QStringList());
    _manager()->setMetadataCache(ComponentInformationCache::defaultInstance());
}

void ComponentInformationManagerTest::fallbackAfterPrimaryFails()
{
    ComponentInformationCache cache(QDir(_cacheDir->path()));
    _manager()->setMetadataCache(&cache);
    QVERIFY(writeFile(_ftpRoot.filePath("fallback.json"), json({{"from", "fallback"}})));
    QVERIFY(writeFile(_ftpRoot.filePath("broken.json"), "{ not json"));

    RecordingCompInfo record(COMP_METADATA_TYPE_PARAMETER, _connection.vehicle);
    // A primary whose file is not JSON neither enters the cache nor counts as fetched.
    const uint32_t fallbackCrc = ZVRCompression::crc32(json({{"from", "fallback"}}));
    record.uris = CompInfo::Uris{true, true, ZVRCompression::crc32("{ not json"), fallbackCrc,
                                 "mftp://[;comp=1]/broken.json", "MFTP://[;comp=1]/fallback.json"};
    QVERIFY(_request(&record));
    QCOMPARE(record.contents, QList<QByteArray>{json({{"from", "fallback"}})});
    QVERIFY(cache.access(RequestMetaDataTypeStateMachine::cacheTag(record.uris.crcMetaData, 1)).isEmpty());
    QCOMPARE(cache.access(RequestMetaDataTypeStateMachine::cacheTag(fallbackCrc, 1)), record.paths.first());
    _manager()->setMetadataCache(ComponentInformationCache::defaultInstance());
}

void ComponentInformationManagerTest::lateResultAfterTimeout()
{
    ComponentInformationCache cache(QDir(_cacheDir->path()));
    _manager()->setMetadataCache(&cache);
    LoopbackHttpServer::Response slow;
    slow.body = json({{"from", "slow primary"}});
    slow.delayMs = 1500;
    _http.setResponse("/slow.json", slow);
    _http.setBody("/fast.json", json({{"from", "fallback"}}));

    RecordingCompInfo record(COMP_METADATA_TYPE_PARAMETER, _connection.vehicle);
    const QString http = _http.url(QStringLiteral("/")).toString();
    const uint32_t fastCrc = ZVRCompression::crc32(json({{"from", "fallback"}}));
    record.uris = CompInfo::Uris{true, true, ZVRCompression::crc32(slow.body), fastCrc, http + "slow.json", http + "fast.json"};
    _machine()->setStateTimeoutOverride(QStringLiteral("RequestMetaDataJson"), 200);
    const bool completed = _request(&record);
    _machine()->setStateTimeoutOverride(QStringLiteral("RequestMetaDataJson"), -1);
    QVERIFY(completed);
    QCOMPARE(record.contents, QList<QByteArray>{json({{"from", "fallback"}})});

    // The slow answer, when it comes, reaches no record and no cache entry: once the server
    // has written it, a moment for the station to take it in.
    QTRY_COMPARE(_http.openRequestCount(), 0);
    QTest::qWait(200);
    QCOMPARE(record.paths.size(), 1);
    QVERIFY(cache.access(RequestMetaDataTypeStateMachine::cacheTag(record.uris.crcMetaData, 1)).isEmpty());
    QCOMPARE(readFile(cache.access(RequestMetaDataTypeStateMachine::cacheTag(fastCrc, 1))), json({{"from", "fallback"}}));
    _manager()->setMetadataCache(ComponentInformationCache::defaultInstance());
}

void ComponentInformationManagerTest::unsupportedSchemes_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x.json");
    QTest::newRow("no scheme") << QStringLiteral("/general.json");
}

void ComponentInformationManagerTest::unsupportedSchemes()
{
    QFETCH(QString, uri);
    RecordingCompInfo record(COMP_METADATA_TYPE_ACTUATORS, _connection.vehicle);
    record.uris.uriMetaData = uri;
    const int served = _http.totalRequestCount();
    QVERIFY(_request(&record));
    QCOMPARE(record.paths, QStringList{QString()});
    QCOMPARE(_http.totalRequestCount(), served);
}

void ComponentInformationManagerTest::slowDownloadRule_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<float>("progress");
    QTest::addColumn<bool>("abort");
    QTest::newRow("11 s at 0.25 predicts 44") << qint64(11000) << 0.25f << true;
    QTest::newRow("12 s at 0.3 predicts 40") << qint64(12000) << 0.3f << false;
    QTest::newRow("10.9 s counts as 10") << qint64(10900) << 0.1f << false;
    QTest::newRow("half done never aborts") << qint64(60000) << 0.5f << false;
    QTest::newRow("nothing after 11 s") << qint64(11000) << 0.0f << true;
}

void ComponentInformationManagerTest::slowDownloadRule()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(float, progress);
    QFETCH(bool, abort);
    QCOMPARE(RequestMetaDataTypeStateMachine::isSlowDownload(elapsedMs, progress), abort);
}

void ComponentInformationManagerTest::eventsWithoutFileStillAskForChecks()
{
    const int before = _connection.sim.commandCount(MAV_CMD_RUN_PREARM_CHECKS);
    CompInfoEvents events(MAV_COMP_ID_AUTOPILOT1, _connection.vehicle);
    events.setJson(QString());
    QTRY_COMPARE(_connection.sim.commandCount(MAV_CMD_RUN_PREARM_CHECKS), before + 1);
}

ZVR_VEHICLE_TEST_MAIN(ComponentInformationManagerTest)
#include "ComponentInformationManagerTest.moc"
