#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "VehicleConfigSceneSupport.h"

#include "FirmwareTestFiles.h"
#include "FirmwareUpgradeController.h"
#include "FirmwareUpgradeSettings.h"
#include "LinkManager.h"
#include "LoopbackHttpServer.h"
#include "SimulatedBootloader.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "ZVROptions.h"
#include "ZVRSerialPortInfo.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)

using namespace ConnectedSimulatedVehicle;
using namespace FirmwareTestFiles;

// What the configuration view reads of the core plugin: the Firmware entry is offered.
class FirmwarePageCorePlugin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *options READ options CONSTANT)
    Q_PROPERTY(bool showAdvancedUI READ showAdvancedUI CONSTANT)

public:
    QObject *options() { return &_options; }
    bool showAdvancedUI() const { return true; }

private:
    ZVROptions _options;
};

namespace {

constexpr int kFlashWaitMs = 30000;

const QByteArray kImage = pattern(5000, 3);

} // namespace

// The firmware page in the vehicle configuration view, offscreen, with the simulated
// bootloader on a pseudo-terminal listed as a serial port and the catalogues on loopback.
class FirmwareUpgradePageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void preselectsPixhawk();
    void saysWhatToDoWithoutABoard_data();
    void saysWhatToDoWithoutABoard();
    void flashesPx4Stable();
    void flashesCustomApj();
    void flashesSiKAfterReplug();
    void otherBoardImageIsCancelled();
    void dialogMessages();
    void cancelKeepsSuspensionUntilLeft();

private:
    void _createScene();
    QQuickItem *_item(const QString &name) const;
    bool _click(const QString &name);
    QString _log() const;
    bool _waitForLog(const QString &text, int timeout = kFlashWaitMs);
    void _openPageAndFlash();
    void _acceptDialog();

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    FirmwarePageCorePlugin _corePlugin;
    LoopbackHttpServer _server;
    QTemporaryDir _filesDir;
};

void FirmwareUpgradePageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(initServices());
    FirmwareUpgradeController::registerQmlType();

    QVERIFY(_server.start());
    _server.setBody(QStringLiteral("/releases"), QByteArrayLiteral("[{\"name\": \"v1.15.4\", \"prerelease\": false}]"));
    _server.setBody(QStringLiteral("/manifest.json"), QByteArrayLiteral("{\"firmware\": []}"));
    JsonImage stable;
    stable.image = kImage;
    _server.setBody(QStringLiteral("/Firmware/stable/px4_fmu-v5_default.px4"), jsonImage(stable));
    // Board 51's stable build, mistakenly built for board 50.
    _server.setBody(QStringLiteral("/Firmware/stable/px4_fmu-v5x_default.px4"), jsonImage(stable));
    _server.setBody(QStringLiteral("/SiK/stable/radio~hm_trp.ihx"),
                    ihxRecord(0x0000, 0, pattern(64, 5)) + ihxRecord(0x0040, 0, pattern(10, 6)) + ihxEnd());
    FirmwareUpgradeController::Endpoints endpoints;
    endpoints.px4ReleasesUrl = _server.url(QStringLiteral("/releases")).toString();
    endpoints.ardupilotManifestUrl = _server.url(QStringLiteral("/manifest.json")).toString();
    endpoints.px4FirmwareBaseUrl = _server.url(QString()).toString();
    FirmwareUpgradeController::setEndpoints(endpoints);

    _engine = VehicleConfigScene::makeEngine();
    QVERIFY(_engine);
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    global->setProperty("corePlugin", QVariant::fromValue<QObject *>(&_corePlugin));
}

void FirmwareUpgradePageTest::init()
{
    SettingsManager::instance()->firmwareUpgradeSettings()->defaultFirmwareType()->setRawValue(12);
    LinkManager::instance()->allowConnections();
}

void FirmwareUpgradePageTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

void FirmwareUpgradePageTest::cleanupTestCase()
{
    _engine.reset();
}

void FirmwareUpgradePageTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _window = VehicleConfigScene::create(*_engine);
    QVERIFY(_window);
}

QQuickItem *FirmwareUpgradePageTest::_item(const QString &name) const
{
    return QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_window.get()), name, true);
}

// Presses and releases at the item's centre in the window, as a person clicks.
bool FirmwareUpgradePageTest::_click(const QString &name)
{
    QQuickItem *item = _item(name);
    if (!QmlTestSupport::clickCentre(item)) {
        qWarning() << "no enabled visible item" << name;
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

QString FirmwareUpgradePageTest::_log() const
{
    // What a person reads: the rich text without its markup.
    QQuickItem *log = _item(QStringLiteral("firmwareStatusLog"));
    QString text;
    if (log) {
        QMetaObject::invokeMethod(log, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, log->property("length").toInt()));
    }
    return text;
}

bool FirmwareUpgradePageTest::_waitForLog(const QString &text, int timeout)
{
    if (QTest::qWaitFor([&] { return _log().contains(text); }, timeout)) {
        return true;
    }
    qWarning().noquote() << "status log:" << _log();
    return false;
}

// Vehicle Configuration -> Firmware, then Flash on the preselected port.
void FirmwareUpgradePageTest::_openPageAndFlash()
{
    _createScene();
    QVERIFY(_click(QStringLiteral("configFirmwareButton")));
    QTRY_VERIFY(_item(QStringLiteral("firmwareFlashButton")));
    QTRY_VERIFY(_item(QStringLiteral("firmwareFlashButton"))->isEnabled());
    QVERIFY(LinkManager::instance()->connectionsSuspended());
    QVERIFY(_click(QStringLiteral("firmwareFlashButton")));
    QTRY_VERIFY(_item(QStringLiteral("firmwareFlashingLabel")));
}

void FirmwareUpgradePageTest::_acceptDialog()
{
    QTRY_VERIFY(_item(QStringLiteral("firmwareSelectDialogContent")));
    QTRY_VERIFY(_item(QStringLiteral("popupDialog_acceptButton")));
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));
}

void FirmwareUpgradePageTest::preselectsPixhawk()
{
    SimulatedBootloader sim;
    ZVRSerialPortInfo::PortDetails radio;
    radio.portName = QStringLiteral("ttyUSB7");
    radio.systemLocation = QStringLiteral("/dev/ttyUSB7");
    radio.description = QStringLiteral("<b>FT231X</b>");
    radio.vendorId = 1027;
    radio.productId = 24597;
    sim.setOtherPorts({radio});

    _createScene();
    QVERIFY(_click(QStringLiteral("configFirmwareButton")));
    QTRY_VERIFY(_item(QStringLiteral("firmwarePortCombo")));
    QQuickItem *combo = _item(QStringLiteral("firmwarePortCombo"));
    QTRY_COMPARE(combo->property("count").toInt(), 2);
    QTRY_COMPARE(combo->property("currentIndex").toInt(), 0);
    QCOMPARE(_item(QStringLiteral("firmwarePortLabel"))->property("text").toString(), QStringLiteral("Board:"));
    QTRY_VERIFY(_item(QStringLiteral("firmwarePortHint"))->property("text").toString().startsWith(QLatin1String("Choose the board")));
    QVERIFY(_waitForLog(QStringLiteral("Multiple devices detected"), 5000));
    // Several passes of the port scan later the line still stands once.
    auto *controller = _window->findChild<FirmwareUpgradeController *>();
    QVERIFY(controller);
    QSignalSpy scans(controller, &FirmwareUpgradeController::availablePortsChanged);
    QVERIFY(TestWait::forSignals(scans, 3));
    QCOMPARE(_log().count(QStringLiteral("Multiple devices detected")), 1);
    // The radio's description is shown as it is, not as markup.
    QCOMPARE(combo->property("textFormat").toInt(), int(Qt::PlainText));
}

// Nothing plugged in: the chooser says so instead of standing blank, and the page says what to do.
// The ports are listed by the test, so a machine with a serial console of its own sees the same.
void FirmwareUpgradePageTest::saysWhatToDoWithoutABoard_data()
{
    QTest::addColumn<bool>("serialConsole");
    QTest::newRow("no port") << false;
    QTest::newRow("only a port that is no board") << true;
}

void FirmwareUpgradePageTest::saysWhatToDoWithoutABoard()
{
    QFETCH(bool, serialConsole);
    ZVRSerialPortInfo::setPortLister([serialConsole] {
        QList<ZVRSerialPortInfo> ports;
        if (serialConsole) {
            ZVRSerialPortInfo::PortDetails console;
            console.portName = QStringLiteral("ttyS0");
            console.systemLocation = QStringLiteral("/dev/ttyS0");
            ports.append(ZVRSerialPortInfo(console));
        }
        return ports;
    });
    const auto restoreLister = qScopeGuard([] { ZVRSerialPortInfo::setPortLister({}); });

    _createScene();
    QVERIFY(_click(QStringLiteral("configFirmwareButton")));
    QTRY_VERIFY(_item(QStringLiteral("firmwarePortCombo")));
    QQuickItem *combo = _item(QStringLiteral("firmwarePortCombo"));
    QTRY_COMPARE(combo->property("count").toInt(), serialConsole ? 1 : 0);
    QCOMPARE(combo->property("currentIndex").toInt(), -1);
    QCOMPARE(combo->property("alternateText").toString(), QStringLiteral("No board found"));
    QCOMPARE(_item(QStringLiteral("firmwarePortLabel"))->property("text").toString(), QStringLiteral("Board:"));
    QVERIFY(_item(QStringLiteral("firmwarePortHint"))->property("text").toString().startsWith(QLatin1String("Plug the autopilot")));
    QVERIFY(!_item(QStringLiteral("firmwareFlashButton"))->isEnabled());
}

void FirmwareUpgradePageTest::flashesPx4Stable()
{
    SimulatedBootloader::Config config;
    config.eraseDelayMs = 1500;
    SimulatedBootloader sim(config);
    _openPageAndFlash();
    _acceptDialog();

    // Erasing: Cancel stays on screen but cannot be pressed.
    QTRY_VERIFY(_item(QStringLiteral("firmwareCancelButton")) &&
                    !_item(QStringLiteral("firmwareCancelButton"))->isEnabled());
    QVERIFY(_waitForLog(QStringLiteral("Upgrade complete")));
    QByteArray expected = kImage;
    expected.append(QByteArray(int(sim.flash().size()) - expected.size(), char(0xFF)));
    QCOMPARE(sim.flashCrc(), SimulatedBootloader::crc(expected));
    QTRY_VERIFY(_item(QStringLiteral("firmwareFlashButton")));
    QVERIFY(!LinkManager::instance()->connectionsSuspended());
}

void FirmwareUpgradePageTest::flashesCustomApj()
{
    JsonImage custom;
    custom.image = pattern(2000, 9);
    const QString path = _filesDir.filePath(QStringLiteral("custom.apj"));
    QVERIFY(write(path, jsonImage(custom)));

    SimulatedBootloader sim;
    _openPageAndFlash();
    QTRY_VERIFY(_item(QStringLiteral("firmwareSelectDialogContent")));
    QVERIFY(_click(QStringLiteral("firmwareAdvancedCheck")));
    QTRY_VERIFY(_item(QStringLiteral("firmwareVersionCombo")));
    // "Custom firmware file..." opens the file dialog; the person's choice comes back from it.
    QQuickItem *versions = _item(QStringLiteral("firmwareVersionCombo"));
    QVERIFY(QMetaObject::invokeMethod(versions, "activated", Q_ARG(int, 3)));
    QObject *fileDialog = QmlTestSupport::findInWindow(qobject_cast<QQuickWindow *>(_window.get()),
                                                       QStringLiteral("firmwareFileDialog"));
    QVERIFY(fileDialog);
    QVERIFY(QMetaObject::invokeMethod(fileDialog, "acceptedForLoad", Q_ARG(QString, path)));

    QVERIFY(_waitForLog(QStringLiteral("Upgrade complete")));
    QCOMPARE(sim.flash().left(custom.image.size()), custom.image);
}

void FirmwareUpgradePageTest::flashesSiKAfterReplug()
{
    SimulatedBootloader::Config config;
    config.board = SimulatedBootloader::Board::SiKRadio;
    config.boardId = 78;
    config.description = QStringLiteral("FT231X USB UART");
    SimulatedBootloader sim(config);
    _openPageAndFlash();
    QVERIFY(_waitForLog(QStringLiteral("Found device"), 5000));

    sim.setPlugged(false);
    QVERIFY(_waitForLog(QStringLiteral("waiting for it to reappear in bootloader mode"), 5000));
    sim.setPlugged(true);
    QVERIFY(_waitForLog(QStringLiteral("Upgrade complete")));
    QVERIFY(!_item(QStringLiteral("firmwareSelectDialogContent")));
    QCOMPARE(sim.flash().left(74), pattern(64, 5) + pattern(10, 6));
}

void FirmwareUpgradePageTest::otherBoardImageIsCancelled()
{
    SimulatedBootloader::Config config;
    config.boardId = 51;
    SimulatedBootloader sim(config);
    _openPageAndFlash();
    _acceptDialog();
    QVERIFY(_waitForLog(QStringLiteral("Upgrade cancelled")));
    QVERIFY(_log().contains(QStringLiteral("Downloaded firmware board id does not match hardware board id: 50 != 51")));
    QVERIFY(_log().contains(QStringLiteral("If upgrade failed")));
    QCOMPARE(sim.eraseCount(), 0);
    QTRY_VERIFY(_item(QStringLiteral("firmwareFlashButton")));
}

void FirmwareUpgradePageTest::dialogMessages()
{
    SimulatedBootloader sim;
    _openPageAndFlash();
    QTRY_VERIFY(_item(QStringLiteral("firmwareSelectDialogContent")));
    QVERIFY(_click(QStringLiteral("firmwareApmRadio")));
    QTRY_VERIFY(_item(QStringLiteral("firmwareNoFirmwareLabel")));
    QVERIFY(_click(QStringLiteral("popupDialog_acceptButton")));

    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    const QVariantMap message = global->property("lastMessage").value<QJSValue>().toVariant().toMap();
    QCOMPARE(message.value(QStringLiteral("text")).toString(),
             QStringLiteral("Either firmware list is still downloading, or no firmware is available for current selection."));
    // The dialog stays for another choice.
    QVERIFY(_item(QStringLiteral("firmwareSelectDialogContent")));
    QCOMPARE(SettingsManager::instance()->firmwareUpgradeSettings()->defaultFirmwareType()->rawValue().toInt(), 3);
}

void FirmwareUpgradePageTest::cancelKeepsSuspensionUntilLeft()
{
    SimulatedBootloader sim;
    _openPageAndFlash();
    QTRY_VERIFY(_item(QStringLiteral("firmwareSelectDialogContent")));
    QVERIFY(_click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_item(QStringLiteral("firmwareSelectDialogContent")));
    QVERIFY(_item(QStringLiteral("firmwareFlashingLabel")));
    QVERIFY(_click(QStringLiteral("firmwareCancelButton")));
    QVERIFY(_waitForLog(QStringLiteral("Cancelled. Select a port and press Flash to try again."), 5000));
    QVERIFY(!_log().contains(QStringLiteral("Upgrade cancelled")));
    QVERIFY(LinkManager::instance()->connectionsSuspended());

    // Leaving the page gives auto-connect back.
    QVERIFY(_click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(!LinkManager::instance()->connectionsSuspended());
}

ZVR_TEST_MAIN_FUNCTION(FirmwareUpgradePageTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    FirmwareUpgradePageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "FirmwareUpgradePageTest.moc"
