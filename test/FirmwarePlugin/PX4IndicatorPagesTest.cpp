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
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FirmwarePlugin_PX4Plugin)

using QmlTestSupport::findItem;

// PX4's toolbar pages against the offline PX4 vehicle's parameters: each loads quietly, and
// the geofence limit switches turn a limit off with 0 and back on with the value it had.
class PX4IndicatorPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesLoadQuietly_data();
    void pagesLoadQuietly();
    void geoFenceSwitches();
    void vehicleMembersReachQml();

private:
    std::unique_ptr<QObject> load(const QString &page) { return _fixture.load(QStringLiteral("Zelvaro.FirmwarePlugin.PX4"), page); }

    IndicatorPagesFixture _fixture;
};

void PX4IndicatorPagesTest::initTestCase()
{
    _fixture.init(ZVRMAVLink::FirmwareClassPX4);
    QCOMPARE(int(_fixture.offlineVehicle()->firmwareType()), int(MAV_AUTOPILOT_PX4));
}

void PX4IndicatorPagesTest::pagesLoadQuietly_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("battery") << "PX4BatteryIndicator";
    QTest::newRow("flight mode") << "PX4FlightModeIndicator";
    QTest::newRow("main status") << "PX4MainStatusIndicator";
}

void PX4IndicatorPagesTest::pagesLoadQuietly()
{
    QFETCH(QString, page);
    _fixture.verifyLoadsQuietly(QStringLiteral("Zelvaro.FirmwarePlugin.PX4"), page);
}

void PX4IndicatorPagesTest::geoFenceSwitches()
{
    std::unique_ptr<QObject> window = load(QStringLiteral("PX4FlightModeIndicator"));
    QVERIFY(window);
    QQuickItem *page = window->findChild<QQuickItem *>(QStringLiteral("page"));
    auto eval = [&](const QString &expression) {
        QQmlExpression expr(_fixture.engine()->contextForObject(page), page, expression);
        const QVariant result = expr.evaluate();
        if (expr.hasError()) {
            qWarning().noquote() << expr.error().toString();
        }
        return result;
    };
    // Limits stand in for the vehicle's facts: a name and a value. Off at 0, switching on takes
    // the slider's upper end; off and on again restores the previous limit.
    const QString result = eval(QStringLiteral(
        "(function() {"
        "  const distance = { name: 'GF_MAX_HOR_DIST', value: 0 };"
        "  const altitude = { name: 'GF_MAX_VER_DIST', value: 80 };"
        "  setLimitEnabled(distance, true, 900);"
        "  setLimitEnabled(altitude, false, 120);"
        "  const off = altitude.value;"
        "  setLimitEnabled(altitude, true, 120);"
        "  return [distance.value, off, altitude.value].join(',');"
        "})()")).toString();
    QCOMPARE(result, QStringLiteral("900,0,80"));

    // The RTL altitude tape ends at the parameter's own maximum or at 400 ft in the user's units.
    QVERIFY(eval("rtlAltitudeUpperEnd").toDouble() > 0);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the toolbar and guided actions read of a real PX4 vehicle, through QML.
void PX4IndicatorPagesTest::vehicleMembersReachQml()
{
    Vehicle *offline = MultiVehicleManager::instance()->offlineEditingVehicle();
    QQmlComponent component(_fixture.engine());
    component.setData("import QtQml\nQtObject { property var vehicle: null\n"
                      " readonly property string summary: vehicle ? [vehicle.flightModes.indexOf('Hold') >= 0, vehicle.pauseFlightMode,"
                      " vehicle.rtlFlightMode, vehicle.landFlightMode, vehicle.missionFlightMode, vehicle.multiRotor, vehicle.fixedWing,"
                      " vehicle.expandedToolbarIndicatorSource('FlightMode'), vehicle.minimumTakeoffAltitudeMeters() > 0,"
                      " vehicle.sysStatusSensorInfo !== null].join('|') : '' }",
                      QUrl(QStringLiteral("qrc:/test/vehicle.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    object->setProperty("vehicle", QVariant::fromValue(offline));
    QCOMPARE(object->property("summary").toString(),
             QStringLiteral("true|Hold|Return|Land|Mission|true|false|qrc:/qml/Zelvaro/FirmwarePlugin/PX4/PX4FlightModeIndicator.qml|true|true"));
}

QTEST_MAIN(PX4IndicatorPagesTest)
#include "PX4IndicatorPagesTest.moc"
