#include "PIDTuningSampler.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "Vehicle.h"
#include "ZvrTestMain.h"

#include <QtCharts/QXYSeries>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

// The tuning chart on a host page: the telemetry mode it asks for, the points it plots
// while the vehicle is armed, and the mode it gives back.
class PIDTuningQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plotsWhileArmed();
};

void PIDTuningQmlTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    qmlRegisterTypesAndRevisions<PIDTuningSampler>("ZVR", 1);
}

void PIDTuningQmlTest::plotsWhileArmed()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    QQmlComponent vehicleComponent(&engine);
    vehicleComponent.setData(R"(
        import QtQuick
        QtObject {
            property bool armed: false
            property bool flying: false
            property bool landing: false
            property string flightMode: "Manual"
            property string pauseFlightMode: "Hold"
            property var autotune: null
            property var modes: []
            property QtObject roll: QtObject { property real rawValue: 3.5 }
            function setPIDTuningTelemetryMode(mode) { modes.push(mode); modes = modes }
        })", QUrl());
    std::unique_ptr<QObject> vehicle(vehicleComponent.create());
    QVERIFY2(vehicle, qPrintable(vehicleComponent.errorString()));
    // "modes" logs the telemetry modes asked for.
    const QStringList seam = QmlFakeSeam::faults(vehicle.get(), &Vehicle::staticMetaObject, nullptr,
                                                 QStringLiteral("PIDTuningQmlTest vehicle"), {QStringLiteral("modes")});
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    QQmlComponent globalsComponent(&engine);
    globalsComponent.setData("import QtQuick\nQtObject { property var activeVehicle: null }", QUrl());
    std::unique_ptr<QObject> globals(globalsComponent.create());
    globals->setProperty("activeVehicle", QVariant::fromValue(vehicle.get()));
    engine.rootContext()->setContextProperty(QStringLiteral("globals"), globals.get());

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zelvaro.Controls
        Window {
            width: 1000; height: 700; visible: true
            property alias tuning: _tuning
            PIDTuning {
                id: _tuning
                availableWidth: 1000; availableHeight: 700
                title: "Rate"; unit: "deg/s"; tuningMode: 1
                axis: [ { name: "Roll", plot: [ { name: "Response", value: globals.activeVehicle.roll.rawValue },
                                                 { name: "Setpoint", value: NaN } ], params: [] },
                        { name: "Pitch", plot: [ { name: "Response", value: 1 } ], params: [] } ]
            }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    QCOMPARE(vehicle->property("modes").toList(), QVariantList{1});

    QObject *chart = window->findChild<QObject *>(QStringLiteral("pidChart"));
    QVERIFY(chart);
    QCOMPARE(chart->property("title").toString(), QStringLiteral("Roll Rate"));
    QObject *tuning = window->property("tuning").value<QObject *>();
    const QVariantList series = tuning->property("_series").toList();
    QCOMPARE(series.size(), 2);
    auto *response = qobject_cast<QXYSeries *>(series.at(0).value<QObject *>());
    auto *setpoint = qobject_cast<QXYSeries *>(series.at(1).value<QObject *>());
    QVERIFY(response && setpoint);
    QCOMPARE(response->name(), QStringLiteral("Response"));
    QCOMPARE(response->color(), QColor("#21be2b"));
    QTRY_VERIFY(response->count() > 3);
    QCOMPARE(response->at(0).y(), 3.5);
    QCOMPARE(setpoint->count(), 0);

    // Stopped, the chart stands still; arming the vehicle starts it again.
    QObject *startStop = window->findChild<QObject *>(QStringLiteral("startStopButton"));
    QVERIFY(startStop);
    QVERIFY(QMetaObject::invokeMethod(startStop, "clicked"));
    QCOMPARE(startStop->property("text").toString(), QStringLiteral("Start"));
    // The sampling timer stops with the click; ten of its ticks later the chart still stands.
    const int stoppedCount = response->count();
    QTest::qWait(100);
    QCOMPARE(response->count(), stoppedCount);
    vehicle->setProperty("armed", true);
    QCOMPARE(startStop->property("text").toString(), QStringLiteral("Stop"));
    QTRY_VERIFY(response->count() > stoppedCount);

    window.reset();
    QCOMPARE(vehicle->property("modes").toList(), (QVariantList{1, 0}));
    QCOMPARE(warnings.take(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(PIDTuningQmlTest)
{
    QApplication app(argc, argv);
    PIDTuningQmlTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PIDTuningQmlTest.moc"
