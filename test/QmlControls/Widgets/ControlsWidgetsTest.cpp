#include "MissionCommandTree.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"

#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

// The checklist line's states under clicks and telemetry, and the axis bar's edges.
class ControlsWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checklistButton_data();
    void checklistButton();
    void checklistTextStaysInside_data();
    void checklistTextStaysInside();
    void axisMonitorEdges();
    void checklistModelOrder();
    void thumbPadAxes_data();
    void thumbPadAxes();
    void thumbPadResizeAndRelease();
    void commandPickerSetsCommand();
    void flightModeMenuSetsMode();

private:
    std::unique_ptr<QObject> _create(const QByteArray &body);

    QQmlEngine _engine;
};

void ControlsWidgetsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::setUpEngine(_engine);
}

std::unique_ptr<QObject> ControlsWidgetsTest::_create(const QByteArray &body)
{
    QQmlComponent component(&_engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zelvaro\nimport Zelvaro.Controls\n" + body, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning() << component.errorString();
    }
    return object;
}

static const QString kGreen = QStringLiteral("#86cc6a");
static const QString kRed = QStringLiteral("#c31818");
static const QString kOrange = QStringLiteral("#f7a81f");

void ControlsWidgetsTest::checklistButton_data()
{
    QTest::addColumn<bool>("override");
    // Steps: "c" click, "f" telemetry failure on, "o" failure off; then the flag colour.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("colours");

    QTest::newRow("failure without override stays red, then manual")
        << false << QStringList{"f", "c", "c", "o", "c"} << QStringList{kRed, kRed, kRed, kOrange, kGreen};
    QTest::newRow("override passes telemetry, then manual")
        << true << QStringList{"f", "c", "c"} << QStringList{kOrange, kOrange, kGreen};
    QTest::newRow("new failure takes back the override")
        << true << QStringList{"f", "c", "c", "o", "f"} << QStringList{kOrange, kOrange, kGreen, kGreen, kOrange};
}

void ControlsWidgetsTest::checklistButton()
{
    QFETCH(bool, override);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, colours);

    std::unique_ptr<QObject> button = _create(QByteArray("PreFlightCheckButton { name: \"GPS\"; manualText: \"Check\"; "
                                                         "telemetryTextFailure: \"No fix\"; allowTelemetryFailureOverride: ")
                                              + (override ? "true" : "false") + " }");
    QVERIFY(button);
    QCOMPARE(button->property("flagColor").value<QColor>().name(), kOrange);
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i) == QLatin1String("c")) {
            QVERIFY(QMetaObject::invokeMethod(button.get(), "clicked"));
        } else {
            button->setProperty("telemetryFailure", steps.at(i) == QLatin1String("f"));
        }
        QCOMPARE(button->property("flagColor").value<QColor>().name(), colours.at(i));
    }
    QCOMPARE(button->property("passed").toBool(), colours.last() == kGreen);
    QVERIFY(QMetaObject::invokeMethod(button.get(), "reset"));
    QCOMPARE(button->property("passed").toBool(), false);
}

// The Ukrainian texts of the multirotor list at the width the checklist gives its lines. A
// heading wraps inside its width, clear of its arrow. A check line keeps room at its end: on
// screen a wrapped line is drawn a little wider than it measures, and the button's edge (the
// dialog's) cut its last letters off.
void ControlsWidgetsTest::checklistTextStaysInside_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qreal>("roomInDigits");

    QTest::newRow("check line") << QByteArray(
        "PreFlightCheckButton { width: 240; name: \"Двигуни\"; "
        "manualText: \"Пропелери вільні? Тоді плавно додайте газ. Працює належно?\" }") << 0.5;
    QTest::newRow("passed group heading, collapsed")
        << QByteArray("SectionHeader { width: 240; checked: false; text: \"Початкові перевірки мультиротора (пройдено)\" }")
        << 0.0;
    QTest::newRow("group heading, open")
        << QByteArray("SectionHeader { width: 240; text: \"Початкові перевірки мультиротора (пройдено)\" }") << 0.0;
}

void ControlsWidgetsTest::checklistTextStaysInside()
{
    QFETCH(QByteArray, body);
    QFETCH(qreal, roomInDigits);

    std::unique_ptr<QObject> object = _create(body);
    auto *control = qobject_cast<QQuickItem *>(object.get());
    QVERIFY(control);
    QQuickItem *label = nullptr;
    for (QQuickItem *item : control->findChildren<QQuickItem *>()) {
        if (item->property("wrapMode").isValid() && !item->property("text").toString().isEmpty()) {
            label = item;
            break;
        }
    }
    QVERIFY(label);
    const qreal leftPadding = label->property("leftPadding").toReal();
    // A wrapping text measures its whole width; its lines end within it.
    const qreal contentWidth = label->property("contentWidth").toReal();
    const qreal textWidth = label->property("wrapMode").toInt() == 0
                                ? contentWidth
                                : std::min(contentWidth, label->width() - leftPadding - label->property("rightPadding").toReal());
    const qreal textEnd = label->mapToItem(control, QPointF(leftPadding + textWidth, 0)).x();
    const qreal room = roomInDigits * QFontMetricsF(label->property("font").value<QFont>()).horizontalAdvance(QLatin1Char('0'));
    const qreal contentEnd = control->width() - control->property("rightPadding").toReal();
    QVERIFY2(textEnd <= contentEnd - room, qPrintable(QStringLiteral("text ends at %1 of %2").arg(textEnd).arg(contentEnd)));
    if (!control->property("checked").toBool()) {
        // The arrow of a closed heading sits at the end of its text's line.
        for (QQuickItem *item : label->childItems()) {
            if (item->isVisible()) {
                QVERIFY2(textEnd <= label->mapToItem(control, QPointF(item->x(), 0)).x(), "text under the arrow");
            }
        }
    }
}

void ControlsWidgetsTest::axisMonitorEdges()
{
    std::unique_ptr<QObject> axis = _create("AxisMonitor { width: 655.36; mapped: true; axisValue: -32768 }");
    QVERIFY(axis);
    QCOMPARE(axis->property("indicatorCenter").toReal(), 0.0);
    axis->setProperty("axisValue", 32767);
    QCOMPARE(axis->property("indicatorCenter").toReal(), 655.35);
    axis->setProperty("reversed", true);
    QCOMPARE(axis->property("indicatorCenter").toReal(), 0.01);
}

void ControlsWidgetsTest::checklistModelOrder()
{
    std::unique_ptr<QObject> model = _create(R"(
        PreFlightCheckModel {
            PreFlightCheckGroup { name: "A"; PreFlightCheckButton { name: "a"; manualText: "tick" } }
            PreFlightCheckGroup { name: "B"; PreFlightCheckButton { name: "b" } }
            PreFlightCheckGroup { name: "C"; PreFlightCheckButton { name: "c"; manualText: "tick" } }
        })");
    QVERIFY(model);
    const auto group = [&model](int index) {
        QObject *result = nullptr;
        QMetaObject::invokeMethod(model.get(), "get", Q_RETURN_ARG(QObject *, result), Q_ARG(int, index));
        return result;
    };
    const auto states = [&] {
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            QObject *g = group(i);
            if (!g) {
                return QStringLiteral("no group %1").arg(i);
            }
            out << QStringLiteral("%1%2%3").arg(g->property("enabled").toBool() ? "e" : "-",
                                                g->property("checked").toBool() ? "o" : "-",
                                                g->property("passed").toBool() ? "p" : "-");
        }
        return out.join(QLatin1Char(' '));
    };
    QCOMPARE(states(), QStringLiteral("eo- --p ---"));
    model->setProperty("enforceOrder", false);
    QVERIFY(QMetaObject::invokeMethod(model.get(), "reset"));
    QCOMPARE(states(), QStringLiteral("eo- e-p e--"));
    model->setProperty("enforceOrder", true);
    QVERIFY(QMetaObject::invokeMethod(model.get(), "reset"));
    QCOMPARE(states(), QStringLiteral("eo- --p ---"));
    QVariant passed;
    QVERIFY(QMetaObject::invokeMethod(model.get(), "isPassed", Q_RETURN_ARG(QVariant, passed)));
    QCOMPARE(passed.toBool(), false);
}

void ControlsWidgetsTest::thumbPadAxes_data()
{
    QTest::addColumn<bool>("positiveOnly");
    QTest::addColumn<qreal>("stickY");
    QTest::addColumn<qreal>("yAxis");

    QTest::newRow("positive-only bottom") << true << qreal(200) << qreal(0);
    QTest::newRow("positive-only top") << true << qreal(0) << qreal(1);
    QTest::newRow("positive-only middle") << true << qreal(100) << qreal(0.5);
    QTest::newRow("full range bottom") << false << qreal(200) << qreal(-1);
    QTest::newRow("full range top") << false << qreal(0) << qreal(1);
}

void ControlsWidgetsTest::thumbPadAxes()
{
    QFETCH(bool, positiveOnly);
    QFETCH(qreal, stickY);
    QFETCH(qreal, yAxis);

    std::unique_ptr<QObject> pad = _create(QByteArray("JoystickThumbPad { width: 200; height: 200; yAxisPositiveRangeOnly: ")
                                           + (positiveOnly ? "true" : "false") + " }");
    QVERIFY(pad);
    pad->setProperty("stickY", 100.0);
    pad->setProperty("stickY", stickY);
    QCOMPARE(pad->property("yAxis").toReal() + 10, yAxis + 10);
    pad->setProperty("stickX", 0.0);
    QCOMPARE(pad->property("xAxis").toReal(), -1.0);
    pad->setProperty("stickX", 200.0);
    QCOMPARE(pad->property("xAxis").toReal(), 1.0);
}

void ControlsWidgetsTest::thumbPadResizeAndRelease()
{
    std::unique_ptr<QObject> pad = _create("JoystickThumbPad { width: 200; height: 200; yAxisPositiveRangeOnly: true }");
    QVERIFY(pad);
    // The first re-centring without re-centre puts a positive-only stick at the bottom: no throttle.
    QVariant y;
    QVERIFY(QMetaObject::invokeMethod(pad.get(), "yAxisReCentered", Q_RETURN_ARG(QVariant, y)));
    QCOMPARE(y.toReal() + 1, 1.0);
    QCOMPARE(pad->property("stickY").toReal(), 200.0);

    pad->setProperty("stickX", 30.0);
    const qreal yAxisBefore = pad->property("yAxis").toReal();
    QVERIFY(QMetaObject::invokeMethod(pad.get(), "resize", Q_ARG(QVariant, 0.5)));
    QCOMPARE(pad->property("stickY").toReal(), 100.0);
    QCOMPARE(pad->property("stickX").toReal(), 100.0);
    QCOMPARE(pad->property("yAxis").toReal(), yAxisBefore); // not recomputed while resizing

    // A left pad at the view's left edge takes a thumb inside it and follows it, clamped.
    pad->setProperty("uiTotalWidth", 1000.0);
    QVariant accepted;
    QVERIFY(QMetaObject::invokeMethod(pad.get(), "press", Q_RETURN_ARG(QVariant, accepted), Q_ARG(QVariant, 150.0),
                                      Q_ARG(QVariant, 120.0)));
    QVERIFY(accepted.toBool());
    QCOMPARE(pad->property("xPositionDelta").toReal(), 50.0);
    QVERIFY(QMetaObject::invokeMethod(pad.get(), "move", Q_ARG(QVariant, 250.0), Q_ARG(QVariant, -20.0)));
    QCOMPARE(pad->property("stickX").toReal(), 200.0);
    QCOMPARE(pad->property("yAxis").toReal(), 1.0);
    QVERIFY(QMetaObject::invokeMethod(pad.get(), "release"));
    QCOMPARE(pad->property("stickX").toReal(), 100.0);
    QCOMPARE(pad->property("stickY").toReal(), 0.0); // the throttle stays where it was released
    QCOMPARE(pad->property("touchActive").toBool(), false);
}

void ControlsWidgetsTest::commandPickerSetsCommand()
{
    std::unique_ptr<QObject> window = _create(R"(
        Window {
            width: 800; height: 600; visible: true
            property QtObject item: QtObject {
                property string category: "Camera"
                property int command: 16
                property var hint: null
                function setMapCenterHintForCommandChange(coordinate) { hint = coordinate }
            }
            property QtObject testMap: QtObject { property string center: "map centre" }
            property QtObject tree: QtObject {
                function categoriesForVehicle(vehicle) { return [ "Basic", "Camera" ] }
                function getCommandsForCategory(vehicle, category, flyThrough) {
                    return category === "Camera" ? [ { friendlyName: "Photo", description: "Take one", command: 2000 },
                                                     { friendlyName: "Video", description: "Start", command: 2500 } ]
                                                 : [ { friendlyName: "Waypoint", description: "Fly to", command: 16 } ]
                }
            }
            property var dialog: null
            Component { id: dialogComponent; MissionCommandDialog { missionItem: item; map: testMap } }
            Component.onCompleted: {
                Zelvaro.missionCommandTree = tree
                dialog = dialogComponent.createObject(contentItem)
                dialog.open()
            }
        })");
    QVERIFY(window);
    // item.hint records the map centre it was handed.
    const QStringList seam = QmlFakeSeam::faults(window->property("item").value<QObject *>(),
                                                 &SimpleMissionItem::staticMetaObject, nullptr,
                                                 QStringLiteral("commandPickerSetsCommand item"), {QStringLiteral("hint")})
                             + QmlFakeSeam::faults(window->property("tree").value<QObject *>(),
                                                   &MissionCommandTree::staticMetaObject, nullptr,
                                                   QStringLiteral("commandPickerSetsCommand tree"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    QObject *dialog = window->property("dialog").value<QObject *>();
    QVERIFY(dialog);
    QObject *combo = dialog->findChild<QObject *>(QStringLiteral("categoryCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->property("currentText").toString(), QStringLiteral("Camera"));
    auto *content = dialog->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    QTRY_VERIFY(QmlTestSupport::findItem(content, QStringLiteral("command_2500")));
    QVERIFY(!QmlTestSupport::findItem(content, QStringLiteral("command_16")));

    QVERIFY(QMetaObject::invokeMethod(dialog, "selectCommand", Q_ARG(QVariant, 2500)));
    QObject *item = window->property("item").value<QObject *>();
    QCOMPARE(item->property("command").toInt(), 2500);
    QCOMPARE(item->property("hint").toString(), QStringLiteral("map centre"));
    QQmlProperty::write(QmlTestSupport::zelvaroGlobal(_engine), QStringLiteral("missionCommandTree"), QVariant());
}

void ControlsWidgetsTest::flightModeMenuSetsMode()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> window = _create(R"(
        Window {
            width: 400; height: 300; visible: true
            property QtObject vehicle: QtObject {
                property string flightMode: "Manual"
                property var flightModes: [ "Manual", "Hold", "Mission" ]
                property bool flightModeSetAvailable: true
            }
            property alias label: _label
            FlightModeMenu { id: _label; currentVehicle: vehicle }
        })");
    QVERIFY(window);
    QObject *label = window->property("label").value<QObject *>();
    QObject *vehicle = window->property("vehicle").value<QObject *>();
    const QStringList seam = QmlFakeSeam::faults(vehicle, &Vehicle::staticMetaObject, nullptr,
                                                 QStringLiteral("flightModeMenuSetsMode vehicle"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    QCOMPARE(label->property("text").toString(), QStringLiteral("Manual"));
    QObject *menu = label->findChild<QObject *>(QStringLiteral("flightModeMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->property("count").toInt(), 3);

    QQuickItem *hold = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, hold), Q_ARG(int, 1)));
    QVERIFY(hold);
    QVERIFY(QMetaObject::invokeMethod(hold, "triggered"));
    QCOMPARE(vehicle->property("flightMode").toString(), QStringLiteral("Hold"));
    QCOMPARE(label->property("text").toString(), QStringLiteral("Hold"));

    // A new list of modes rebuilds the menu; without a vehicle the label says so.
    vehicle->setProperty("flightModes", QStringList{QStringLiteral("Stabilized"), QStringLiteral("Land")});
    QCOMPARE(menu->property("count").toInt(), 2);
    label->setProperty("currentVehicle", QVariant::fromValue<QObject *>(nullptr));
    QCOMPARE(label->property("text").toString(), QStringLiteral("N/A"));
    QCOMPARE(menu->property("count").toInt(), 0);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(ControlsWidgetsTest)
#include "ControlsWidgetsTest.moc"
