#include "FirmwareTestFiles.h"
#include "FirmwareUpgradeController.h"
#include "FirmwareUpgradeSettings.h"
#include "LinkManager.h"
#include "LoopbackHttpServer.h"
#include "SettingsManager.h"
#include "SimulatedBootloader.h"
#include "TestWait.h"
#include "VehicleTestSupport.h"
#include "ZVROptions.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace FirmwareTestFiles;
using Controller = FirmwareUpgradeController;

// Stands in for the page's rich-text log: keeps every appended line.
class StatusLog : public QQuickItem
{
    Q_OBJECT

public:
    Q_INVOKABLE void append(const QString &text) { lines.append(text); }
    QStringList lines;
};

namespace {

constexpr int kControllerWaitMs = 30000;

class SingleUrlOptions : public ZVROptions
{
public:
    explicit SingleUrlOptions(const QString &url) : _url(url) {}
    QString firmwareUpgradeSingleURL() const override { return _url; }

private:
    QString _url;
};

const QByteArray kStableImage = pattern(3000, 1);

QByteArray manifest()
{
    const auto entry = [](const QString &type, const QString &format, const QString &platform, int board,
                          const QString &brand, const QString &url) {
        return QJsonObject{{QStringLiteral("mav-type"), type},
                           {QStringLiteral("mav-firmware-version-type"), QStringLiteral("OFFICIAL")},
                           {QStringLiteral("mav-firmware-version"), QStringLiteral("4.5.0")},
                           {QStringLiteral("format"), format},
                           {QStringLiteral("platform"), platform},
                           {QStringLiteral("board_id"), board},
                           {QStringLiteral("brand_name"), brand},
                           {QStringLiteral("url"), url},
                           {QStringLiteral("bootloader_str"), QJsonArray{QStringLiteral("fmuv5-BL")}}};
    };
    const QJsonArray firmware{
        entry(QStringLiteral("Copter"), QStringLiteral("apj"), QStringLiteral("fmuv5"), 50, QStringLiteral("Pixhawk 4"),
              QStringLiteral("http://firmware.example.org/Copter/fmuv5/arducopter.apj")),
        entry(QStringLiteral("COPTER"), QStringLiteral("apj"), QStringLiteral("fmuv5"), 50, QString(),
              QStringLiteral("https://firmware.example.org/upper.apj")),
        entry(QStringLiteral("Copter"), QStringLiteral("bin"), QStringLiteral("fmuv5"), 50, QString(),
              QStringLiteral("https://firmware.example.org/bin.bin")),
        entry(QStringLiteral("Copter"), QStringLiteral("apj"), QStringLiteral("fmuv5-heli"), 50, QString(),
              QStringLiteral("https://firmware.example.org/copter-heli.apj")),
        entry(QStringLiteral("HELICOPTER"), QStringLiteral("apj"), QStringLiteral("fmuv5-heli"), 50, QString(),
              QStringLiteral("https://firmware.example.org/heli.apj")),
        entry(QStringLiteral("Copter"), QStringLiteral("apj"), QStringLiteral("fmuv5-alt"), 50, QString(),
              QStringLiteral("https://firmware.example.org/alt.apj")),
    };
    return QJsonDocument(QJsonObject{{QStringLiteral("format-version"), QStringLiteral("1.0.0")},
                                     {QStringLiteral("firmware"), firmware}})
        .toJson();
}

QByteArray sikImage()
{
    return ihxRecord(0x0000, 0, pattern(48, 3)) + ihxRecord(0x0030, 0, pattern(20, 4)) + ihxEnd();
}

} // namespace

class FirmwareUpgradeControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firmwareTable_data();
    void firmwareTable();
    void secureUrl_data();
    void secureUrl();
    void cataloguesAndNames();
    void flashesPx4Stable();
    void deferredFlash();
    void deferredUrlFlash();
    void wrongBoardErasesNothing();
    void cancelDuringDownload();
    void sikAutoFlashAfterReplug();
    void singleFirmwareMode();
    void suspensionLiftedByDestruction();

private:
    std::unique_ptr<Controller> makeController(const ZVROptions *options = nullptr);
    bool waitForBootloader(Controller &controller, SimulatedBootloader &sim);

    QTemporaryDir _settingsDir;
    QTemporaryDir _filesDir;
    LoopbackHttpServer _server;
    StatusLog *_log = nullptr;
    QQuickItem *_progress = nullptr;
};

void FirmwareUpgradeControllerTest::initTestCase()
{
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
    QVERIFY(_server.start());
    _server.setBody(QStringLiteral("/repos/PX4/Firmware/releases"),
                    QByteArrayLiteral("[{\"name\": \"v1.16.0-beta1\", \"prerelease\": true},"
                                      " {\"name\": \"v1.15.4\", \"prerelease\": false},"
                                      " {\"name\": \"v1.15.3\"}]"));
    _server.setBody(QStringLiteral("/manifest.json"), manifest());
    JsonImage stable;
    stable.image = kStableImage;
    _server.setBody(QStringLiteral("/Firmware/stable/px4_fmu-v5_default.px4"), jsonImage(stable));
    _server.setBody(QStringLiteral("/SiK/stable/radio~hm_trp.ihx"), sikImage());

    Controller::Endpoints endpoints;
    endpoints.px4ReleasesUrl = _server.url(QStringLiteral("/repos/PX4/Firmware/releases")).toString();
    endpoints.ardupilotManifestUrl = _server.url(QStringLiteral("/manifest.json")).toString();
    endpoints.px4FirmwareBaseUrl = _server.url(QString()).toString();
    Controller::setEndpoints(endpoints);
}

void FirmwareUpgradeControllerTest::init()
{
    _log = new StatusLog;
    _progress = new QQuickItem;
    LinkManager::instance()->allowConnections();
}

void FirmwareUpgradeControllerTest::cleanup()
{
    delete _log;
    delete _progress;
}

std::unique_ptr<Controller> FirmwareUpgradeControllerTest::makeController(const ZVROptions *options)
{
    auto controller = std::make_unique<Controller>(options, nullptr);
    controller->setProperty("statusLog", QVariant::fromValue(static_cast<QQuickItem *>(_log)));
    controller->setProperty("progressBar", QVariant::fromValue(_progress));
    return controller;
}

bool FirmwareUpgradeControllerTest::waitForBootloader(Controller &controller, SimulatedBootloader &sim)
{
    QSignalSpy select(&controller, &Controller::showFirmwareSelectDlg);
    controller.startBoardSearch();
    controller.flashPort(sim.systemLocation());
    return TestWait::until([&] { return select.count() == 1; });
}

void FirmwareUpgradeControllerTest::firmwareTable_data()
{
    QTest::addColumn<uint32_t>("boardId");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QStringList>("urls");

    const QString base = QStringLiteral("http://fw.example.org");
    QTest::newRow("sik 1060") << 80u << QString() << QStringList{QStringLiteral("https://fw.example.org/SiK/stable/radio~hb1060.ihx")};
    QTest::newRow("sik 1000") << 78u << QString() << QStringList{QStringLiteral("https://fw.example.org/SiK/stable/radio~hm_trp.ihx")};
    QTest::newRow("fmuv2") << 9u << QString()
                           << QStringList{QStringLiteral("https://fw.example.org/Firmware/stable/px4_fmu-v2_default.px4"),
                                          QStringLiteral("https://fw.example.org/Firmware/beta/px4_fmu-v2_default.px4"),
                                          QStringLiteral("https://fw.example.org/Firmware/master/px4_fmu-v2_default.px4")};
    QTest::newRow("fmuv3") << 255u << QString()
                           << QStringList{QStringLiteral("https://fw.example.org/Firmware/stable/px4_fmu-v3_default.px4"),
                                          QStringLiteral("https://fw.example.org/Firmware/beta/px4_fmu-v3_default.px4"),
                                          QStringLiteral("https://fw.example.org/Firmware/master/px4_fmu-v3_default.px4")};
    QTest::newRow("unknown") << 4242u << QString() << QStringList();
    QTest::newRow("single") << 4242u << QStringLiteral("http://vendor.example.org/fw.px4")
                            << QStringList{QStringLiteral("https://vendor.example.org/fw.px4")};
}

void FirmwareUpgradeControllerTest::firmwareTable()
{
    QFETCH(uint32_t, boardId);
    QFETCH(QString, single);
    QFETCH(QStringList, urls);

    const Controller::FirmwareTable table = Controller::firmwareTable(boardId, QStringLiteral("http://fw.example.org"), single);
    QCOMPARE(table.size(), urls.size());
    if (urls.size() == 3) {
        QCOMPARE(table.value({Controller::AutoPilotStackPX4, Controller::StableFirmware, Controller::DefaultVehicleFirmware}), urls.at(0));
        QCOMPARE(table.value({Controller::AutoPilotStackPX4, Controller::BetaFirmware, Controller::DefaultVehicleFirmware}), urls.at(1));
        QCOMPARE(table.value({Controller::AutoPilotStackPX4, Controller::DeveloperFirmware, Controller::DefaultVehicleFirmware}), urls.at(2));
    } else if (urls.size() == 1) {
        QCOMPARE(table.values().first(), urls.first());
    }
}

void FirmwareUpgradeControllerTest::secureUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("secured");

    QTest::newRow("http") << "http://firmware.example.org/a.apj" << "https://firmware.example.org/a.apj";
    QTest::newRow("HTTP port 80") << "HTTP://firmware.example.org:80/a.apj" << "https://firmware.example.org/a.apj";
    QTest::newRow("https") << "https://firmware.example.org/a.apj" << "https://firmware.example.org/a.apj";
    QTest::newRow("loopback") << "http://127.0.0.1:8080/a.apj" << "http://127.0.0.1:8080/a.apj";
    QTest::newRow("localhost") << "http://localhost/a.apj" << "http://localhost/a.apj";
    QTest::newRow("local file") << "/home/user/a.apj" << "/home/user/a.apj";
}

void FirmwareUpgradeControllerTest::secureUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, secured);
    QCOMPARE(Controller::secureUrl(url), secured);
}

void FirmwareUpgradeControllerTest::cataloguesAndNames()
{
    SimulatedBootloader sim;
    auto controller = makeController();
    QTRY_COMPARE(controller->px4StableVersion(), QStringLiteral("v1.15.4"));
    QCOMPARE(controller->px4BetaVersion(), QStringLiteral("v1.16.0-beta1"));
    QTRY_VERIFY(!controller->downloadingFirmwareList());
    QVERIFY(waitForBootloader(*controller, sim));

    // Two copter entries for board 50 survive the filters; http urls are upgraded.
    QCOMPARE(controller->apmFirmwareNames(),
             QStringList({QStringLiteral("Choose board type"), QStringLiteral("Pixhawk 4 - 4.5.0"),
                          QStringLiteral("fmuv5-alt - 4.5.0")}));
    QCOMPARE(controller->apmFirmwareUrls(),
             QStringList({QString(), QStringLiteral("https://firmware.example.org/Copter/fmuv5/arducopter.apj"),
                          QStringLiteral("https://firmware.example.org/alt.apj")}));
    QCOMPARE(controller->apmFirmwareNamesBestIndex(), 0);

    // The helicopter setting sees the one helicopter entry alone.
    Fact *vehicleType = SettingsManager::instance()->firmwareUpgradeSettings()->apmVehicleType();
    vehicleType->setRawValue(1);
    QCOMPARE(controller->apmFirmwareNames(), QStringList({QStringLiteral("fmuv5-heli - 4.5.0")}));
    vehicleType->setRawValue(0);

    // NuttX builds are "px4" entries: none here.
    Fact *chibios = SettingsManager::instance()->firmwareUpgradeSettings()->apmChibiOS();
    chibios->setRawValue(1);
    QVERIFY(controller->apmFirmwareNames().isEmpty());
    chibios->setRawValue(0);
}

void FirmwareUpgradeControllerTest::flashesPx4Stable()
{
    SimulatedBootloader sim;
    auto controller = makeController();
    QSignalSpy complete(controller.get(), &Controller::flashComplete);
    QVERIFY(waitForBootloader(*controller, sim));
    QVERIFY(LinkManager::instance()->connectionsSuspended());

    controller->flash(Controller::AutoPilotStackPX4, Controller::StableFirmware);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(_log->lines.last(), QStringLiteral("<b>Upgrade complete</b>"));
    QVERIFY(_log->lines.contains(QStringLiteral("  Board ID: 50")));
    QVERIFY(!LinkManager::instance()->connectionsSuspended());

    QByteArray expected = kStableImage;
    expected.append(QByteArray(int(sim.flash().size()) - expected.size(), char(0xFF)));
    QCOMPARE(sim.flashCrc(), SimulatedBootloader::crc(expected));
    QCOMPARE(_progress->property("value").toDouble(), 1.0);
}

// Asked for between the board's arrival and its bootloader's answer.
void FirmwareUpgradeControllerTest::deferredFlash()
{
    SimulatedBootloader sim;
    auto controller = makeController();
    QSignalSpy complete(controller.get(), &Controller::flashComplete);
    QSignalSpy select(controller.get(), &Controller::showFirmwareSelectDlg);
    connect(controller.get(), &Controller::boardFound, controller.get(),
            [c = controller.get()] { c->flash(Controller::AutoPilotStackPX4, Controller::StableFirmware); });
    controller->startBoardSearch();
    controller->flashPort(sim.systemLocation());
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(select.count(), 0);
    QCOMPARE(sim.flash().left(kStableImage.size()), kStableImage);
}

void FirmwareUpgradeControllerTest::deferredUrlFlash()
{
    JsonImage custom;
    custom.image = pattern(500, 7);
    const QString path = _filesDir.filePath(QStringLiteral("custom.apj"));
    QVERIFY(write(path, jsonImage(custom)));

    SimulatedBootloader sim;
    auto controller = makeController();
    QSignalSpy complete(controller.get(), &Controller::flashComplete);
    connect(controller.get(), &Controller::boardFound, controller.get(),
            [c = controller.get(), path] { c->flashFirmwareUrl(path); });
    controller->startBoardSearch();
    controller->flashPort(sim.systemLocation());
    QTRY_COMPARE(complete.count(), 1);
    QVERIFY(_log->lines.contains(QStringLiteral("Using firmware file %1").arg(path)));
    QCOMPARE(sim.flash().left(500), custom.image);
}

void FirmwareUpgradeControllerTest::wrongBoardErasesNothing()
{
    JsonImage other;
    other.boardId = 51;
    other.image = pattern(200);
    const QString path = _filesDir.filePath(QStringLiteral("other.px4"));
    QVERIFY(write(path, jsonImage(other)));

    SimulatedBootloader sim;
    auto controller = makeController();
    QSignalSpy errors(controller.get(), &Controller::error);
    QVERIFY(waitForBootloader(*controller, sim));
    controller->flashFirmwareUrl(path);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(_log->lines.last(), QStringLiteral("<b>Upgrade cancelled</b>"));
    QVERIFY(_log->lines.contains(
        QStringLiteral("Downloaded firmware board id does not match hardware board id: 51 != 50")));
    QCOMPARE(sim.eraseCount(), 0);
    // A failure lifts the suspension.
    QVERIFY(!LinkManager::instance()->connectionsSuspended());
}

void FirmwareUpgradeControllerTest::cancelDuringDownload()
{
    LoopbackHttpServer::Response slow;
    JsonImage stable;
    stable.image = kStableImage;
    slow.body = jsonImage(stable);
    slow.delayMs = 1500;
    _server.setResponse(QStringLiteral("/slow/image.px4"), slow);

    SimulatedBootloader sim;
    auto controller = makeController();
    QSignalSpy erase(controller.get(), &Controller::eraseStarted);
    QSignalSpy errors(controller.get(), &Controller::error);
    QVERIFY(waitForBootloader(*controller, sim));
    controller->flashFirmwareUrl(_server.url(QStringLiteral("/slow/image.px4")).toString());
    QTRY_COMPARE(_server.openRequestCount(), 1);
    controller->cancel();
    // Time for the slow download to have ended and an erase to have begun, had the cancel not held.
    QTest::qWait(2500);
    QCOMPARE(erase.count(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(sim.eraseCount(), 0);
    // A cancel alone keeps the suspension.
    QVERIFY(LinkManager::instance()->connectionsSuspended());
}

void FirmwareUpgradeControllerTest::sikAutoFlashAfterReplug()
{
    SimulatedBootloader::Config config;
    config.board = SimulatedBootloader::Board::SiKRadio;
    config.boardId = 78;
    config.description = QStringLiteral("FT231X USB UART");
    SimulatedBootloader sim(config);

    auto controller = makeController();
    QSignalSpy found(controller.get(), &Controller::boardFound);
    QSignalSpy gone(controller.get(), &Controller::boardGone);
    QSignalSpy select(controller.get(), &Controller::showFirmwareSelectDlg);
    QSignalSpy complete(controller.get(), &Controller::flashComplete);
    controller->startBoardSearch();
    controller->flashPort(sim.systemLocation());
    QTRY_COMPARE(found.count(), 1);
    QVERIFY(!controller->pixhawkBoard());

    sim.setPlugged(false);
    QTRY_COMPARE(gone.count(), 1);
    sim.setPlugged(true);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(select.count(), 0);
    QCOMPARE(sim.flash().left(68), pattern(48, 3) + pattern(20, 4));
}

void FirmwareUpgradeControllerTest::singleFirmwareMode()
{
    SingleUrlOptions options(_server.url(QStringLiteral("/Firmware/stable/px4_fmu-v5_default.px4")).toString());
    SimulatedBootloader sim;
    auto controller = makeController(&options);
    QSignalSpy complete(controller.get(), &Controller::flashComplete);
    QVERIFY(waitForBootloader(*controller, sim));
    controller->flashSingleFirmwareMode(Controller::StableFirmware);
    QTRY_COMPARE(complete.count(), 1);
    QCOMPARE(sim.flash().left(kStableImage.size()), kStableImage);
}

void FirmwareUpgradeControllerTest::suspensionLiftedByDestruction()
{
    auto controller = makeController();
    controller->startBoardSearch();
    QVERIFY(LinkManager::instance()->connectionsSuspended());
    QCOMPARE(LinkManager::instance()->connectionsSuspendedReason(),
             QStringLiteral("Connect not allowed during Firmware Upgrade."));
    controller->cancel();
    QVERIFY(LinkManager::instance()->connectionsSuspended());
    controller.reset();
    QVERIFY(!LinkManager::instance()->connectionsSuspended());
}

QTEST_MAIN(FirmwareUpgradeControllerTest)
#include "FirmwareUpgradeControllerTest.moc"
