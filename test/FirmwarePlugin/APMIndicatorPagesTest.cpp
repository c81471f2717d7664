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
    std::unique_ptr<QObject> load(const QString &page);

    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
};

void APMIndicatorPagesTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
    AppSettings *app = SettingsManager::instance()->appSettings();
    app->disableAllPersistence()->setRawValue(true);
    app->offlineEditingFirmwareClass()->setRawValue(ZVRMAVLink::FirmwareClassArduPilot);
    app->offlineEditingVehicleClass()->setRawValue(ZVRMAVLink::VehicleClassMultiRotor);
    MultiVehicleManager::instance()->init();
    Vehicle *offline = MultiVehicleManager::instance()->offlineEditingVehicle();
    QVERIFY(offline);
    QCOMPARE(int(offline->firmwareType()), int(MAV_AUTOPILOT_ARDUPILOTMEGA));

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    FactPanelController::registerQmlType();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

std::unique_ptr<QObject> APMIndicatorPagesTest::load(const QString &page)
{
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.FirmwarePlugin.APM\n"
                                          "Window { width: 800; height: 600; visible: true\n %1 { objectName: \"page\" }\n}\n")
                               .arg(page);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/APMIndicatorPagesTest.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    return window;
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
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = load(page);
    QVERIFY(window);
    QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("page")));
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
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
