// Each analyze page opened through the analyze view of the real application, against the
// real QML global and a simulated PX4 quadrotor over loopback UDP: it loads with no QML
// warning and shows its main item. The pages' own tests run against a stand-in global.
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SimulatedVehicle.h"
#include "TestLanguage.h"
#include "TestSourceTree.h"
#include "Vehicle.h"
#include "WalkthroughDriver.h"
#include "WalkthroughInApplication.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

class AnalyzePagesQmlTest : public QObject
{
    Q_OBJECT

public:
    explicit AnalyzePagesQmlTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void pageLoads_data();
    void pageLoads();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }

    ZVRApplication *_app;
    // Collects every QML warning (any category) once initTestCase installs its handler.
    WalkthroughDriver _driver;
    SimulatedVehicle _sim;
};

void AnalyzePagesQmlTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();
    QSettings settings;
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), port);
    settings.sync();
    _app->init();
    QVERIFY(window());
    _driver.setWindow(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    // A complete parameter set: a vehicle ready to fly raises no setup note over the view.
    _sim.setAutopilot(MAV_AUTOPILOT_PX4);
    _sim.setVehicleType(MAV_TYPE_QUADROTOR);
    _sim.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_sim.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    _sim.setOnboardLogs({{1704290709u, QByteArray(900, 'l')}});
    QVERIFY(_sim.start(port));
    // Every web request the connected vehicle causes goes to a closed loopback port. Set once the
    // UDP sockets are bound: a socket bound through an HTTP proxy fails.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    QTRY_VERIFY(MultiVehicleManager::instance()->activeVehicle()
                    && MultiVehicleManager::instance()->activeVehicle()->parameterManager()->parametersReady());
    // Whatever the arrival announces is closed as a person would.
    for (int note = 0; note < 4 && _driver.waitForItem(QStringLiteral("popupDialog_title"), 2000); ++note) {
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }

    QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.waitForItem(QStringLiteral("analyzeButton_Log Viewer")));
}

void AnalyzePagesQmlTest::cleanup()
{
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void AnalyzePagesQmlTest::cleanupTestCase()
{
    _sim.stop();
}

void AnalyzePagesQmlTest::pageLoads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("mainItem");

    QTest::newRow("log viewer") << QStringLiteral("Log Viewer") << QStringLiteral("logViewerOpenBin");
    // The vehicle's log listed by the real controller.
    QTest::newRow("onboard logs") << QStringLiteral("Onboard Logs") << QStringLiteral("onboardLogStatus_0");
    QTest::newRow("geotag") << QStringLiteral("GeoTag Images") << QStringLiteral("geoTagActionButton");
    QTest::newRow("console") << QStringLiteral("MAVLink Console") << QStringLiteral("mavlinkConsoleText");
    // The vehicle's own heartbeat, as the real controller saw it.
    QTest::newRow("inspector") << QStringLiteral("MAVLink Inspector") << QStringLiteral("mavlinkMessageButton_HEARTBEAT");
    QTest::newRow("vibration") << QStringLiteral("Vibration") << QStringLiteral("vibrationBarX");
}

void AnalyzePagesQmlTest::pageLoads()
{
    QFETCH(QString, page);
    QFETCH(QString, mainItem);

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_") + page));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("analyzeButton_") + page)->property("checked").toBool());
    QVERIFY2(_driver.waitForItem(mainItem), qPrintable(mainItem));
    QVERIFY(!_driver.visibleItem(QStringLiteral("analyzeRequiresVehicle")));
}

ZVR_TEST_MAIN_FUNCTION(AnalyzePagesQmlTest)
{
    return runInOffscreenApplication<AnalyzePagesQmlTest>(argc, argv);
}

#include "AnalyzePagesQmlTest.moc"
