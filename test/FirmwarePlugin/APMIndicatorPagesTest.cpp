#include "IndicatorPagesFixture.h"
#include "QmlTestSupport.h"

#include "AppSettings.h"
#include "FactPanelController.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRMAVLink.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FirmwarePlugin_APMPlugin)

using QmlTestSupport::findItem;

// ArduPilot's toolbar pages against the offline ArduPilot copter's parameters: each loads
// quietly, and the battery page shows its failsafes while a monitor is configured.
class APMIndicatorPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesLoadQuietly_data();
    void pagesLoadQuietly();
    void batterySectionsFollowMonitor();

private:
    std::unique_ptr<QObject> load(const QString &page) { return _fixture.load(QStringLiteral("Zelvaro.FirmwarePlugin.APM"), page); }

    IndicatorPagesFixture _fixture;
};

void APMIndicatorPagesTest::initTestCase()
{
    _fixture.init(ZVRMAVLink::FirmwareClassArduPilot);
    QCOMPARE(int(_fixture.offlineVehicle()->firmwareType()), int(MAV_AUTOPILOT_ARDUPILOTMEGA));
}

void APMIndicatorPagesTest::pagesLoadQuietly_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("support forwarding") << "APMSupportForwardingIndicator";
    QTest::newRow("battery") << "APMBatteryIndicator";
    QTest::newRow("flight mode") << "APMFlightModeIndicator";
    QTest::newRow("main status") << "APMMainStatusIndicator";
}

void APMIndicatorPagesTest::pagesLoadQuietly()
{
    QFETCH(QString, page);
    _fixture.verifyLoadsQuietly(QStringLiteral("Zelvaro.FirmwarePlugin.APM"), page);
}

void APMIndicatorPagesTest::batterySectionsFollowMonitor()
{
    Vehicle *offline = MultiVehicleManager::instance()->offlineEditingVehicle();
    Fact *monitor = offline->parameterManager()->getParameter(-1, QStringLiteral("BATT_MONITOR"));

    QmlTestSupport::WarningCollector warnings;
    monitor->containerSetRawValue(4);
    std::unique_ptr<QObject> window = load(QStringLiteral("APMBatteryIndicator"));
    QVERIFY(window);
    QQuickItem *page = window->findChild<QQuickItem *>(QStringLiteral("page"));
    QVERIFY(findItem(page, QStringLiteral("batteryFailsafe_BATT_FS_LOW_ACT")));
    QVERIFY(findItem(page, QStringLiteral("batteryFailsafe_BATT_FS_CRT_ACT")));

    // No monitor: no failsafe sections.
    monitor->containerSetRawValue(0);
    QTRY_VERIFY(!findItem(page, QStringLiteral("batteryFailsafe_BATT_FS_LOW_ACT")));
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(APMIndicatorPagesTest)
#include "APMIndicatorPagesTest.moc"
