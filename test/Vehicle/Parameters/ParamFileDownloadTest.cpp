#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "FTPManager.h"
#include "ParameterManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <chrono>
#include <functional>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace std::chrono_literals;

namespace ParamFileDownloadTestSupport {

constexpr auto kListMs = 400ms;
// A list timer that never expires within a test: what arrives then was asked at once.
constexpr auto kNeverMs = 3600s;

ParameterManager::Timings listTimings(std::chrono::milliseconds requestList)
{
    ParameterManager::Timings timings;
    timings.requestList = requestList;
    timings.waitingParam = 250ms;
    return timings;
}

// Records each download request; the test then finishes it as it likes.
class ScriptedFtpManager : public FTPManager
{
public:
    explicit ScriptedFtpManager(Vehicle *vehicle) : FTPManager(vehicle) {}

    bool download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                  bool checkSize, OpenRetry openRetry) override
    {
        Q_UNUSED(checkSize);
        Q_UNUSED(openRetry);
        requests.append({fromCompId, fromURI, toDir, fileName});
        return accept;
    }

    struct Request
    {
        uint8_t componentId;
        QString uri;
        QString dir;
        QString fileName;
    };
    QList<Request> requests;
    bool accept = true;

    void deliver(const QByteArray &bytes)
    {
        const Request &request = requests.last();
        const QString path = QDir(request.dir).filePath(request.fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        emit downloadComplete(path, QString(), MavlinkFTP::kErrNone);
    }
    void fail(const QString &error, MavlinkFTP::ErrorCode_t nakCode)
    {
        emit downloadComplete(QString(), error, nakCode);
    }
};

void announceFtp(SimulatedVehicle &sim)
{
    mavlink_autopilot_version_t version = sim.autopilotVersion();
    version.capabilities |= MAV_PROTOCOL_CAPABILITY_FTP;
    sim.setAutopilotVersion(version);
}

QByteArray packedFile()
{
    // FILE_A int8 -1 (default 4), FILE_B float 1.0
    return QByteArray::fromHex("1C67 0200 0200" "11 50 46494C455F41 FF 04" "04 05 42 0000803F");
}

} // namespace ParamFileDownloadTestSupport

using namespace ParamFileDownloadTestSupport;

class ParamFileDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void packedFileLoads_data();
    void packedFileLoads();
    void fallBack_data();
    void fallBack();
    void overRealFtp_data();
    void overRealFtp();

private:
    Vehicle *_connect(bool accept, std::chrono::milliseconds requestList = kListMs);

    std::unique_ptr<SimulatedVehicle> _sim;
    SharedLinkInterfacePtr _link;
    ScriptedFtpManager *_ftp = nullptr;
};

void ParamFileDownloadTest::initTestCase()
{
    QVERIFY(initServices());
}

void ParamFileDownloadTest::cleanup()
{
    if (_sim) {
        _sim->stop();
    }
    _link.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _sim.reset();
    _ftp = nullptr;
    app()->messages.clear();
}

Vehicle *ParamFileDownloadTest::_connect(bool accept, std::chrono::milliseconds requestList)
{
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _sim->setHeartbeatInterval(200);
    announceFtp(*_sim);
    _sim->setComponentParameters(1, {{QStringLiteral("P_A"), MAV_PARAM_TYPE_REAL32, 2.0f}});
    _sim->setComponentParameters(MAV_COMP_ID_CAMERA, {{QStringLiteral("CAM_A"), MAV_PARAM_TYPE_INT32, 3}});
    Vehicle *created = nullptr;
    QObject context;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context,
            [this, &created, accept, requestList](Vehicle *vehicle) {
                created = vehicle;
                vehicle->parameterManager()->setTimings(listTimings(requestList));
                _ftp = new ScriptedFtpManager(vehicle);
                _ftp->accept = accept;
                vehicle->setFtpManager(_ftp);
            });
    quint16 port = 0;
    _link = VehicleTestSupport::connectUdpLink(QStringLiteral("FTP link"), &port);
    if (!_link || !_sim->start(port)) {
        return nullptr;
    }
    (void) TestWait::until([&created] { return created != nullptr; });
    return created;
}

void ParamFileDownloadTest::packedFileLoads_data()
{
    QTest::addColumn<QList<float>>("progress");
    QTest::addColumn<bool>("cameraSpeaks");
    QTest::newRow("no progress reported") << QList<float>() << true;
    // A size announced far above the file's own: the progress never passes a tenth of a percent,
    // and no other component's value stops the list timer.
    QTest::newRow("size announced far above the file") << QList<float>{0.0002f, 0.0004f} << false;
}

void ParamFileDownloadTest::packedFileLoads()
{
    QFETCH(QList<float>, progress);
    QFETCH(bool, cameraSpeaks);
    Vehicle *vehicle = _connect(true);
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_COMPARE(_ftp->requests.count(), 1);
    const ScriptedFtpManager::Request request = _ftp->requests.first();
    QCOMPARE(request.componentId, static_cast<uint8_t>(1));
    QCOMPARE(request.uri, QStringLiteral("@PARAM/param.pck?withdefaults=1"));
    QCOMPARE(request.fileName, QStringLiteral("param.pck"));
    QCOMPARE(QFileInfo(request.dir).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(QDir::cleanPath(request.dir) != QDir::cleanPath(QDir::tempPath()));

    // While the file comes, the autopilot's own values are not taken; other components' are.
    if (cameraSpeaks) {
        _sim->sendParameter(1, 0, 0);
        _sim->sendParameter(MAV_COMP_ID_CAMERA, 0, 0);
        QTRY_VERIFY(parameters->parameterExists(MAV_COMP_ID_CAMERA, QStringLiteral("CAM_A")));
        QVERIFY(!parameters->parameterExists(1, QStringLiteral("P_A")));
    }

    for (const float value : progress) {
        emit _ftp->commandProgress(value);
    }
    _ftp->deliver(packedFile());
    QTRY_VERIFY(parameters->parametersReady());
    // Past the list timer's interval (a timer of the same thread started later fires after it):
    // the file that came is not asked for again, nor the list.
    bool listTimePassed = false;
    QTimer::singleShot(kListMs * 3, this, [&listTimePassed] { listTimePassed = true; });
    QTRY_VERIFY(listTimePassed);
    QCOMPARE(_ftp->requests.count(), 1);
    Fact *fileA = parameters->getParameter(1, QStringLiteral("FILE_A"));
    QCOMPARE(fileA->rawValue(), QVariant(-1));
    QCOMPARE(fileA->type(), FactMetaData::valueTypeInt8);
    QVERIFY(fileA->metaData()->defaultValueAvailable());
    QCOMPARE(fileA->metaData()->rawDefaultValue(), QVariant(4));
    QCOMPARE(parameters->getParameter(1, QStringLiteral("FILE_B"))->rawValue(), QVariant(1.0f));
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 0);
    QVERIFY(!QDir(request.dir).exists());
}

void ParamFileDownloadTest::fallBack_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<float>>("progress");
    QTest::addColumn<QString>("error"); // empty: a file that does not parse
    QTest::addColumn<int>("nakCode");
    QTest::addColumn<bool>("listAtOnce");
    QTest::addColumn<int>("downloads");

    const QString notFound = MavlinkFTP::errorCodeToString(MavlinkFTP::kErrFailFileNotFound, 0);
    QTest::newRow("not found at first") << true << QList<float>() << notFound
                                        << int(MavlinkFTP::kErrFailFileNotFound) << true << 1;
    // The text is for people and may be translated; the code decides.
    QTest::newRow("not found, text translated") << true << QList<float>()
                                                << QStringLiteral("die Datei wurde auf dem Fahrzeug nicht gefunden")
                                                << int(MavlinkFTP::kErrFailFileNotFound) << true << 1;
    QTest::newRow("refused with a not-found text") << true << QList<float>() << notFound
                                                   << int(MavlinkFTP::kErrFail) << false << 2;
    // No answer: the FTP client has retried already, so the list is asked at once.
    QTest::newRow("unanswered at first") << true << QList<float>() << QStringLiteral("Timeout")
                                         << int(MavlinkFTP::kErrNone) << true << 1;
    QTest::newRow("stalled in the first percent") << true << QList<float>{0.0005f, 0.002f} << QStringLiteral("Timeout")
                                                  << int(MavlinkFTP::kErrNone) << true << 1;
    QTest::newRow("refused, stalled in the first percent")
        << true << QList<float>{0.0005f, 0.002f} << QStringLiteral("busy") << int(MavlinkFTP::kErrFail) << true << 1;
    QTest::newRow("file does not parse") << true << QList<float>() << QString() << int(MavlinkFTP::kErrNone) << true
                                         << 1;
    QTest::newRow("download refused") << false << QList<float>() << QString() << int(MavlinkFTP::kErrNone) << true << 1;
}

void ParamFileDownloadTest::fallBack()
{
    QFETCH(bool, accept);
    QFETCH(QList<float>, progress);
    QFETCH(QString, error);
    QFETCH(int, nakCode);
    QFETCH(bool, listAtOnce);
    QFETCH(int, downloads);

    Vehicle *vehicle = _connect(accept, accept ? kListMs : kNeverMs);
    QVERIFY(vehicle);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_COMPARE(_ftp->requests.count(), 1);
    const QString dir = _ftp->requests.first().dir;
    if (accept) {
        for (const float value : progress) {
            emit _ftp->commandProgress(value);
        }
        if (!progress.isEmpty()) {
            // Data flowed: no retry while the transfer runs, however long.
            QTest::qWait(static_cast<int>(kListMs.count()) * 2);
            QCOMPARE(_ftp->requests.count(), 1);
        }
        if (listAtOnce) {
            parameters->setTimings(listTimings(kNeverMs));
        }
        if (error.isEmpty()) {
            _ftp->deliver(QByteArray::fromHex("1B67 0200 0200 0100 4101"));
        } else {
            _ftp->fail(error, static_cast<MavlinkFTP::ErrorCode_t>(nakCode));
        }
    }
    if (listAtOnce) {
        QTRY_COMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 1);
    } else {
        QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), 0);
    }
    if (downloads == 2) {
        QTRY_COMPARE(_ftp->requests.count(), 2);
        _ftp->fail(MavlinkFTP::errorCodeToString(MavlinkFTP::kErrFailFileNotFound, 0),
                   MavlinkFTP::kErrFailFileNotFound);
    }
    QTRY_VERIFY(parameters->parametersReady());
    QCOMPARE(_ftp->requests.count(), downloads);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("P_A"))->rawValue().toFloat(), 2.0f);
    QVERIFY(!parameters->parameterLoadFailed());
    for (const ScriptedFtpManager::Request &request : _ftp->requests) {
        QVERIFY(!QDir(request.dir).exists());
    }
    QVERIFY(!QDir(dir).exists());
}

// The vehicle's own FTP client against the simulated vehicle's server, a tenth of the
// list's first answers lost: the packed file when the vehicle serves it, also when a tenth of
// the FTP messages are lost each way; the parameter list at once when it answers "file not
// found", when its capabilities lack FTP (then without any FTP request), and at the first
// open's timeout when it does not answer FTP at all or the open's reply is lost (the session
// that open made is ended). The list timer never expires here, so a list that came came at once.
enum class FtpServer { PackedFile, FileNotFound, NoCapability, Silent, OpenReplyLost };

void ParamFileDownloadTest::overRealFtp_data()
{
    QTest::addColumn<int>("serverRow");
    QTest::addColumn<double>("loss");
    QTest::addColumn<bool>("endlessBurst");
    QTest::newRow("packed file") << int(FtpServer::PackedFile) << 0.0 << false;
    QTest::newRow("packed file, 10 % lost each way") << int(FtpServer::PackedFile) << 10.0 << false;
    // Zeros past the end for as long as the session lasts: the file stops at its length.
    QTest::newRow("packed file, burst without end") << int(FtpServer::PackedFile) << 0.0 << true;
    QTest::newRow("file not found") << int(FtpServer::FileNotFound) << 0.0 << false;
    QTest::newRow("no FTP capability") << int(FtpServer::NoCapability) << 0.0 << false;
    QTest::newRow("FTP unanswered") << int(FtpServer::Silent) << 0.0 << false;
    QTest::newRow("first open's reply lost") << int(FtpServer::OpenReplyLost) << 0.0 << false;
}

void ParamFileDownloadTest::overRealFtp()
{
    QFETCH(int, serverRow);
    QFETCH(double, loss);
    QFETCH(bool, endlessBurst);
    const auto server = static_cast<FtpServer>(serverRow);
    const bool served = server == FtpServer::PackedFile;

    constexpr int kCount = 1000;
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _sim->setHeartbeatInterval(200);
    if (server != FtpServer::NoCapability) {
        announceFtp(*_sim);
    }
    if (server == FtpServer::Silent) {
        _sim->setFtpSilent(MavlinkFTP::kCmdOpenFileRO);
    }
    QList<SimulatedVehicle::Parameter> list;
    for (int i = 0; i < kCount; ++i) {
        const MAV_PARAM_TYPE type = i % 3 == 0 ? MAV_PARAM_TYPE_INT32 : MAV_PARAM_TYPE_REAL32;
        list.append({QStringLiteral("SIM_P%1").arg(i, 4, 10, QLatin1Char('0')), type,
                     type == MAV_PARAM_TYPE_INT32 ? QVariant(i) : QVariant(i / 4.0)});
        if (i % 10 == 5) {
            _sim->dropParameter(1, i, 1);
        }
    }
    _sim->setComponentParameters(1, list);
    _sim->setArduPilotParamFloats(true);
    _sim->setServesParamFile(served);
    _sim->setFtpLinkLoss(loss);
    _sim->setFtpEndlessBurst(endlessBurst);
    if (server == FtpServer::OpenReplyLost) {
        // Carried out, so the vehicle holds a session; only a repeat brings its number back.
        _sim->setServesParamFile(true);
        _sim->dropFtpReply(MavlinkFTP::kCmdOpenFileRO);
    }
    QObject context;
    int opensBeforeList = -1;
    connect(_sim.get(), &SimulatedVehicle::messageReceived, &context, [&](const mavlink_message_t &message) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_REQUEST_LIST && opensBeforeList < 0) {
            opensBeforeList = _sim->ftpRequestCount(MavlinkFTP::kCmdOpenFileRO);
        }
    });
    Vehicle *vehicle = nullptr;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [&vehicle](Vehicle *added) {
        vehicle = added;
        vehicle->parameterManager()->setTimings(listTimings(kNeverMs));
    });
    quint16 port = 0;
    _link = VehicleTestSupport::connectUdpLink(QStringLiteral("FTP link"), &port);
    QVERIFY(_link && _sim->start(port));
    QTRY_VERIFY(vehicle != nullptr);
    ParameterManager *parameters = vehicle->parameterManager();
    QTRY_VERIFY(parameters->parametersReady());

    const int opens = _sim->ftpRequestCount(MavlinkFTP::kCmdOpenFileRO);
    if (server == FtpServer::NoCapability) {
        QCOMPARE(_sim->ftpRequests().count(), 0);
    } else {
        QCOMPARE(_sim->ftpRequests().first().path, QStringLiteral("@PARAM/param.pck?withdefaults=1"));
    }
    const bool openUnanswered = server == FtpServer::Silent || server == FtpServer::OpenReplyLost;
    if (openUnanswered) {
        // The list at the first open's timeout; the open is repeated in the background.
        QCOMPARE(opensBeforeList, 1);
        QTRY_VERIFY(_sim->ftpRequestCount(MavlinkFTP::kCmdOpenFileRO) >= 2);
    } else if (server != FtpServer::NoCapability) {
        QVERIFY2(loss > 0.0 ? opens >= 1 : opens == 1, qPrintable(QString::number(opens)));
    }
    QCOMPARE(_sim->ftpRequestsLost() + _sim->ftpRepliesLost() > 0, loss > 0.0);
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST), served ? 0 : 1);
    QCOMPARE(_sim->ftpRequestCount(MavlinkFTP::kCmdBurstReadFile) > 0, served);
    // A session the lost reply hid is ended once a repeat brings its number.
    QTRY_COMPARE(_sim->ftpOpenSessions(), 0);
    QCOMPARE(_sim->ftpRequestCount(MavlinkFTP::kCmdTerminateSession) > 0, served || server == FtpServer::OpenReplyLost);
    QVERIFY(!parameters->parameterLoadFailed());
    QVERIFY(!parameters->missingParameters());
    QCOMPARE(parameters->parameterNames(1).count(), kCount);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SIM_P0999"))->rawValue().toInt(), 999);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SIM_P0998"))->rawValue().toFloat(), 249.5f);
    QCOMPARE(parameters->getParameter(1, QStringLiteral("SIM_P0995"))->rawValue().toFloat(), 248.75f);
}

ZVR_VEHICLE_TEST_MAIN(ParamFileDownloadTest)
#include "ParamFileDownloadTest.moc"
