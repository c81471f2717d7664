#include "AppSettings.h"
#include "CameraDefinitionFetcher.h"
#include "Fact.h"
#include "LoopbackHttpServer.h"
#include "SettingsManager.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "VehicleCameraControl.h"
#include "ZVRCameraParamIO.h"
#include "ZvrTestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>
#include <cstring>
#include <memory>

using namespace std::chrono_literals;

// A camera without a vehicle whose definition comes from a loopback HTTP server or the
// cache: what is cached and when, what a failed or refused download leaves, and the
// settings model on top (exclusions, range limits, completion, localisation).
class CameraSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void downloadThenCache();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void noSavePathNoCache();
    void endlessBodyStaysBounded();
    void exclusions();
    void rangeLimits();
    void completion_data();
    void completion();
    void localizedNotCached();

private:
    std::unique_ptr<VehicleCameraControl> _camera(const QString &uri, const char *vendor = "Acme");
    QString _parameterDir() const { return _saveDir->path() + QStringLiteral("/Parameters"); }
    QStringList _savedFiles() const;

    QTemporaryDir _settingsDir;
    std::unique_ptr<QTemporaryDir> _saveDir;
    LoopbackHttpServer _server;
};

namespace {

QByteArray cameraSettingsTestFile(const QString &name)
{
    QFile file(zvrSourcePath(QStringLiteral("test/Camera/definitions/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mavlink_param_ext_value_t cameraSettingsTestValue(const char *name, uint32_t value)
{
    mavlink_param_ext_value_t message{};
    std::strncpy(message.param_id, name, sizeof(message.param_id));
    message.param_type = MAV_PARAM_EXT_TYPE_UINT32;
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeUint32, value, message.param_value, nullptr);
    return message;
}

// An HTTP server on a thread of its own that answers one request with a body that never
// ends, written as fast as the client takes it; counts what it wrote.
class EndlessBodyServer : public QThread
{
public:
    std::atomic<qint64> written{0};
    std::atomic<quint16> port{0};
    std::atomic<bool> stop{false};

protected:
    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost)) {
            return;
        }
        port = server.serverPort();
        if (!server.waitForNewConnection(30000)) {
            return;
        }
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        socket->waitForReadyRead(5000);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n");
        const QByteArray chunk(64 * 1024, ' ');
        while (!stop && socket->state() == QAbstractSocket::ConnectedState) {
            if (socket->bytesToWrite() < chunk.size()) {
                written += socket->write(chunk);
            }
            socket->waitForBytesWritten(50);
        }
    }
};

} // namespace

void CameraSettingsTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    VehicleCameraControl::setParamIOTimings({20ms, 20ms});
    QVERIFY(_server.start());
    for (const char *name : {"settings.xml", "malformed.xml", "writeonly.xml", "nocontrols.xml"}) {
        _server.setBody(QStringLiteral("/") + name, cameraSettingsTestFile(name));
    }
}

void CameraSettingsTest::init()
{
    _saveDir = std::make_unique<QTemporaryDir>();
    QVERIFY(_saveDir->isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir->path());
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void CameraSettingsTest::cleanup()
{
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
    QLocale::setDefault(QLocale::system());
}

std::unique_ptr<VehicleCameraControl> CameraSettingsTest::_camera(const QString &uri, const char *vendor)
{
    mavlink_camera_information_t info{};
    std::strncpy(reinterpret_cast<char *>(info.vendor_name), vendor, sizeof(info.vendor_name));
    std::strncpy(reinterpret_cast<char *>(info.model_name), "X1", sizeof(info.model_name));
    info.cam_definition_version = 3;
    std::strncpy(info.cam_definition_uri, qPrintable(uri), sizeof(info.cam_definition_uri));
    auto camera = std::make_unique<VehicleCameraControl>(&info, nullptr, 100);
    // The definition step ends with _initWhenReady, which says so with infoChanged.
    QSignalSpy ready(camera.get(), &MavlinkCameraControlInterface::infoChanged);
    if (camera->activeSettings().isEmpty() && !camera->paramComplete()) {
        (void)TestWait::forSignals(ready);
    }
    return camera;
}

QStringList CameraSettingsTest::_savedFiles() const
{
    QStringList files;
    QDirIterator it(_saveDir->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next().mid(_saveDir->path().size() + 1));
    }
    return files;
}

void CameraSettingsTest::downloadThenCache()
{
    const QString uri = _server.url(QStringLiteral("/settings.xml")).toString();
    {
        auto camera = _camera(uri);
        QVERIFY(!camera->isBasic());
        QCOMPARE(camera->activeSettings().size(), 9);
        QCOMPARE(camera->version(), 3);
        QCOMPARE(camera->cacheFilePath(), _parameterDir() + QStringLiteral("/Acme_X1_003.xml"));
    }
    QCOMPARE(_server.requestCount(QStringLiteral("/settings.xml")), 1);
    QFile cache(_parameterDir() + QStringLiteral("/Acme_X1_003.xml"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QCOMPARE(cache.readAll(), cameraSettingsTestFile(QStringLiteral("settings.xml")) + '\n');
    cache.close();

    // The next connection reads the cache inside the constructor and fetches nothing.
    auto again = _camera(uri);
    QCOMPARE(again->activeSettings().size(), 9);
    QCOMPARE(_server.requestCount(QStringLiteral("/settings.xml")), 1);
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QCOMPARE(cache.readAll(), cameraSettingsTestFile(QStringLiteral("settings.xml")) + '\n');
}

void CameraSettingsTest::failuresWriteNothing_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QByteArray>("vendor");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("404") << _server.url(QStringLiteral("/missing.xml")).toString() << QByteArray("Acme") << QStringList();
    QTest::newRow("file uri") << QUrl::fromLocalFile(zvrSourcePath("test/Camera/definitions/settings.xml")).toString()
                              << QByteArray("Acme") << QStringList();
    QTest::newRow("qrc uri") << QStringLiteral("qrc:/json/CameraMetaData.json") << QByteArray("Acme") << QStringList();
    QTest::newRow("oversize") << _server.url(QStringLiteral("/big.xml")).toString() << QByteArray("Acme") << QStringList();
    QTest::newRow("malformed section") << _server.url(QStringLiteral("/malformed.xml")).toString() << QByteArray("Acme")
                                       << QStringList();
    // A vendor that climbs out of the folder stays inside it, under a harmless name.
    QTest::newRow("climbing vendor") << _server.url(QStringLiteral("/settings.xml")).toString()
                                     << QByteArray("../../x") << QStringList({"Parameters/_._.._x_X1_003.xml"});
}

void CameraSettingsTest::failuresWriteNothing()
{
    QFETCH(QString, uri);
    QFETCH(QByteArray, vendor);
    QFETCH(QStringList, saved);
    LoopbackHttpServer::Response big;
    big.body = "<c>" + QByteArray(int(VehicleCameraControl::kMaxHttpDefinitionBytes), ' ') + "</c>";
    _server.setResponse(QStringLiteral("/big.xml"), big);
    auto camera = _camera(uri, vendor.constData());
    QCOMPARE(camera->isBasic(), saved.isEmpty());
    if (saved.isEmpty()) {
        // A basic camera is complete at once and offers no settings.
        QVERIFY(camera->paramComplete());
        QVERIFY(camera->activeSettings().isEmpty());
        QVERIFY(!camera->getFact(QStringLiteral("CAM_EV")));
    }
    QCOMPARE(_savedFiles(), saved);
}

void CameraSettingsTest::noSavePathNoCache()
{
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
    auto camera = _camera(_server.url(QStringLiteral("/settings.xml")).toString());
    QVERIFY(camera->cacheFilePath().isEmpty());
    QCOMPARE(camera->activeSettings().size(), 9);
    QVERIFY(_savedFiles().isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("/Acme_X1_003.xml")));
}

// A body that never ends is dropped at the size limit without the program taking in more
// than about that much, also while the main thread is busy and reads nothing.
void CameraSettingsTest::endlessBodyStaysBounded()
{
    EndlessBodyServer server;
    server.start();
    QVERIFY(TestWait::until([&] { return server.port != 0; }));
    CameraDefinitionFetcher fetcher(nullptr, 100);
    QSignalSpy fetched(&fetcher, &CameraDefinitionFetcher::fetched);
    // Dropped as too large, not left to the request's timeout.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Camera definition larger than")));
    fetcher.fetch(QStringLiteral("http://127.0.0.1:%1/endless.xml").arg(server.port.load()), QString(), QString());
    // The main thread busy for a while, as it is with a fleet or a map being drawn.
    QVERIFY(TestWait::until([&] { return server.written > 0; }));
    QThread::msleep(1500);
    QVERIFY(TestWait::forSignals(fetched));
    QVERIFY(fetched.first().first().toByteArray().isEmpty());
    server.stop = true;
    server.wait();
    const qint64 bound = 4 * CameraDefinitionFetcher::kMaxHttpDefinitionBytes;
    QVERIFY2(server.written < bound, qPrintable(QStringLiteral("%1 bytes taken in").arg(server.written.load())));
}

void CameraSettingsTest::exclusions()
{
    auto camera = _camera(_server.url(QStringLiteral("/settings.xml")).toString());
    QSignalSpy changed(camera.get(), &MavlinkCameraControlInterface::activeSettingsChanged);
    // Right after loading every control setting shows; values from the camera apply the rules.
    QVERIFY(camera->activeSettings().contains(QStringLiteral("CAM_ISO")));
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_EXPMODE", 0));
    QVERIFY(!camera->activeSettings().contains(QStringLiteral("CAM_ISO")));
    QVERIFY(!camera->activeSettings().contains(QStringLiteral("CAM_SHUTTERSPD")));
    QVERIFY(camera->activeSettings().contains(QStringLiteral("CAM_EV")));
    // The default mode (video) hides the photo format all along.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_EXPMODE", 1));
    QCOMPARE(camera->activeSettings(),
             QStringList({"CAM_EXPMODE", "CAM_ISO", "CAM_SHUTTERSPD", "CAM_VIDRES", "CAM_VIDFMT", "CAM_CUSTOM", "CAM_RESET"}));
    // A setting without a control of its own still excludes others.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_MODE", 0));
    QCOMPARE(camera->activeSettings(),
             QStringList({"CAM_EXPMODE", "CAM_ISO", "CAM_SHUTTERSPD", "CAM_VIDFMT", "CAM_PHOTOFMT", "CAM_CUSTOM", "CAM_RESET"}));
    QCOMPARE(changed.count(), 3);
    // The same value again changes nothing.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_MODE", 0));
    QCOMPARE(changed.count(), 3);
}

void CameraSettingsTest::rangeLimits()
{
    auto camera = _camera(_server.url(QStringLiteral("/settings.xml")).toString());
    Fact *format = camera->getFact(QStringLiteral("CAM_VIDFMT"));
    QVERIFY(format);
    const QStringList full({"30 fps", "60 fps", "120 fps"});
    QCOMPARE(format->enumStrings(), full);

    // 4K limits the formats; its misaligned option "Bad" is dropped with its name.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_VIDRES", 0));
    QCOMPARE(format->enumStrings(), QStringList({"30 fps"}));
    QCOMPARE(format->enumValues(), QVariantList{QVariant(1u)});
    // 1080p limits only while CAM_ISO>100 holds (text comparison): not at 100, so reset.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_ISO", 100));
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_VIDRES", 1));
    QCOMPARE(format->enumStrings(), full);
    // A change of the setting named in the condition applies the limit.
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_ISO", 1600));
    QCOMPARE(format->enumStrings(), QStringList({"60 fps"}));
    camera->handleParamExtValue(cameraSettingsTestValue("CAM_ISO", 100));
    QCOMPARE(format->enumStrings(), full);
}

void CameraSettingsTest::completion_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<bool>("completeAtOnce");
    QTest::addColumn<int>("facts");
    // All settings write-only: complete at once, nothing to read.
    QTest::newRow("write-only") << "writeonly.xml" << false << true << 2;
    // No control settings: the settings load but the camera counts as basic.
    QTest::newRow("no controls") << "nocontrols.xml" << true << true << 2;
    // Readable settings complete once each answered or was given up.
    QTest::newRow("readable") << "settings.xml" << false << false << 10;
}

void CameraSettingsTest::completion()
{
    QFETCH(QString, file);
    QFETCH(bool, basic);
    QFETCH(bool, completeAtOnce);
    QFETCH(int, facts);
    auto camera = _camera(_server.url(QStringLiteral("/") + file).toString());
    QCOMPARE(camera->isBasic(), basic);
    QCOMPARE(camera->paramComplete(), completeAtOnce);
    int found = 0;
    for (const QString &name : camera->factNames()) {
        found += camera->paramIO(name) ? 1 : 0;
    }
    QCOMPARE(found, facts);
    if (!completeAtOnce) {
        QSignalSpy ready(camera.get(), &MavlinkCameraControlInterface::parametersReady);
        QVERIFY(!camera->iso());
        // No link: every readable setting is given up after its retries.
        QVERIFY(TestWait::forSignals(ready));
        QVERIFY(camera->paramComplete());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(camera->iso(), camera->getFact(QStringLiteral("CAM_ISO")));
        QCOMPARE(camera->mode(), camera->getFact(QStringLiteral("CAM_MODE")));
        QCOMPARE(camera->getFact(QStringLiteral("camera.CAM_ISO")), camera->iso());
    }
}

void CameraSettingsTest::localizedNotCached()
{
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    auto camera = _camera(_server.url(QStringLiteral("/settings.xml")).toString());
    QCOMPARE(camera->getFact(QStringLiteral("CAM_ISO"))->shortDescription(), QStringLiteral("ISO-BR"));
    QCOMPARE(camera->getFact(QStringLiteral("CAM_SHUTTERSPD"))->shortDescription(), QStringLiteral("Velocidade BR"));
    // The cache keeps the text as received.
    QFile cache(camera->cacheFilePath());
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QCOMPARE(cache.readAll(), cameraSettingsTestFile(QStringLiteral("settings.xml")) + '\n');
}

ZVR_TEST_MAIN_FUNCTION(CameraSettingsTest)
{
    QCoreApplication app(argc, argv);
    CameraSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CameraSettingsTest.moc"
