#include "QmlTestSupport.h"
#include "TestSourceTree.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <functional>

#include <memory>

// Every QML file of the module loads and instantiates offscreen inside a window,
// with the main window's context objects present, and prints nothing.
class ControlsQmlLoadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();
    void loadsWithoutMainWindow();
    void comboListShowsWholeEntries();
    void labelledValueKeepsOffTheEdge();
    void indicatorClearOfItsLabel_data();
    void indicatorClearOfItsLabel();
    void gaugeThresholdsClearOfTheFrame();
    void switchesListedApart_data();
    void switchesListedApart();
    void menuShowsWholeItemsInTheWindow();
    void dialogClosesWithItsPage();

private:
    static QString snippetFor(const QString &type);
};

void ControlsQmlLoadTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
}

// Required properties and the few types that need a particular parent.
QString ControlsQmlLoadTest::snippetFor(const QString &type)
{
    static const QHash<QString, QString> special = {
        {"ScreenTools", "Item { property real size: ScreenTools.defaultFontPixelHeight }"},
        {"ValueSlider", "ValueSlider { width: 300; decimalPlaces: 1; majorTickStepSize: 10; value: 25 }"},
        {"FactSlider", "FactSlider { width: 300; decimalPlaces: 1; majorTickStepSize: 10; fact: QtObject { property real value: 5; property real min: 0; property real max: 10; property string units: \"m\"; property int decimalPlaces: 1; property bool minIsDefaultForType: false; property bool maxIsDefaultForType: false; property string name: \"f\" } }"},
        {"PipView", "Item { anchors.fill: parent; Item { id: one; anchors.fill: parent; PipState { pipView: pip } } PipView { id: pip; item1: one; item1IsFullSettingsKey: \"test\" } }"},
        {"PipState", "Item { PipState { } }"},
        {"AltFrameCombo", "AltFrameCombo { altitudeFrame: 1; vehicle: null }"},
        {"ZVRPopupDialogFactory", "ZVRPopupDialogFactory { dialogComponent: Component { ZVRPopupDialog { title: \"t\" } } }"},
        {"ZVRPopupDialog", "ZVRPopupDialog { title: \"Title\"; destroyOnClose: false; buttons: Dialog.Ok | Dialog.Cancel; ZVRLabel { text: \"content\" } Component.onCompleted: open() }"},
        {"ZVRSimpleMessageDialog", "ZVRSimpleMessageDialog { title: \"Title\"; text: \"message\"; destroyOnClose: false; Component.onCompleted: open() }"},
        {"AltFrameDialog", "AltFrameDialog { currentAltFrame: 1; destroyOnClose: false; Component.onCompleted: open() }"},
        {"ZVRTabBar", "ZVRTabBar { ZVRTabButton { text: \"a\" } ZVRTabButton { text: \"b\" } ZVRTabButton { text: \"c\" } }"},
        {"ZVRComboBox", "ZVRComboBox { sizeToContents: true; model: [\"one\", \"three\"] }"},
        {"ZVROptionsComboBox", "ZVROptionsComboBox { model: [ { text: \"a\", visible: true, enabled: true, checked: true } ] }"},
        {"ToolStrip", "ToolStrip { maxHeight: 400; model: _actions.model; ToolStripActionList { id: _actions; model: [ ToolStripAction { text: \"Go\"; iconSource: \"/qmlimages/PiP.svg\" }, ToolStripAction { text: \"Panel\"; dropPanelComponent: Component { ZVRLabel { text: \"in panel\" } } } ] } Component.onCompleted: { simulateClick(1); simulateClick(0) } }"},
        {"ToolStripHoverButton", "ToolStripHoverButton { toolStripAction: ToolStripAction { text: \"x\" } }"},
        {"ToolStripDropPanel", "Item { ToolStripDropPanel { } }"},
        {"DropPanel", "DropPanel { sourceComponent: Component { ZVRLabel { text: \"x\" } } Component.onCompleted: open() }"},
        {"DropButton", "Item { anchors.fill: parent; DropButton { dropDownComponent: Component { ZVRLabel { text: \"x\" } } Component.onCompleted: checked = true } }"},
        {"PinnableStatusPanel", "Item { id: host; anchors.fill: parent; PinnableStatusPanel { title: \"p\"; positionSettingsKey: \"k\"; Component.onCompleted: openAbove(host); ZVRLabel { text: \"x\" } } }"},
        {"MvPanelPage", "MvPanelPage { width: 100; height: 100; ZVRLabel { text: \"x\" } }"},
        {"SetupPage", "SetupPage { width: 400; height: 300; pageDescription: \"d\"; pageComponent: Component { ZVRLabel { text: \"x\" } } }"},
        {"ToolIndicatorPage", "ToolIndicatorPage { contentComponent: Component { ZVRLabel { text: \"x\" } } }"},
        {"ZVRFlickable", "ZVRFlickable { width: 100; height: 100; contentHeight: 300; ZVRLabel { text: \"x\" } }"},
        {"ZVRListView", "ZVRListView { width: 100; height: 100; model: 20; delegate: ZVRLabel { text: index } }"},
        {"ZVRFlickableScrollIndicator", "ZVRFlickable { width: 100; height: 100; contentWidth: 300; contentHeight: 300 }"}, // created by the flickable itself
        {"SelectableControl", "SelectableControl { }"},
        {"ZVRMenu", "ZVRMenu { ZVRMenuItem { text: \"a\" } ZVRMenuSeparator { } ZVRMenuItem { text: \"b\"; visible: false } }"},
        {"ZVRMapLabel", "ZVRMapLabel { text: \"x\"; map: QtObject { property bool isSatelliteMap: true } }"},
        {"HeightIndicator", "HeightIndicator { map: QtObject { property bool isSatelliteMap: false } }"},
        {"ZVRMarqueeLabel", "ZVRMarqueeLabel { text: \"A label far too long for its width\"; maxWidth: 40 }"},
        {"ZVRColoredImage", "ZVRColoredImage { width: 16; height: 16; source: \"/qmlimages/PiP.svg\"; color: \"red\" }"},
        {"ZVRVectorImage", "ZVRVectorImage { width: 16; height: 16; source: \"qrc:/qmlimages/PiP.svg\" }"},
        {"ZVRMouseArea", "Item { width: 10; height: 10; ZVRMouseArea { fillItem: parent; debugMobile: true } }"},
        {"SettingsGroupLayout", "SettingsGroupLayout { heading: \"h\"; headingDescription: \"d\"; ZVRLabel { text: \"a\" } ZVRLabel { text: \"b\" } ZVRLabel { text: \"c\"; visible: false } }"},
        {"TimedProgressTracker", "TimedProgressTracker { timeoutSeconds: 100; Component.onCompleted: start() }"},
        {"VerticalStatusBar", "VerticalStatusBar { value: 5; maxValue: 10; threshold1: 3; threshold2: 8; label: \"v\" }"},
        {"ZVRButton", "ZVRButton { text: \"b\"; iconSource: \"/qmlimages/PiP.svg\" }"},
        {"HorizontalFactValueGrid", "HorizontalFactValueGrid { settingsGroup: telemetryBarSettingsGroup; specificVehicleForCard: null; settingsUnlocked: true }"},
        {"AxisMonitor", "AxisMonitor { width: 200; axisValue: -32768; deadbandValue: 1000; mapped: true; reversed: true }"},
        {"VehicleRotationCal", "VehicleRotationCal { width: 100; height: 100; calState: VehicleRotationCal.InProgress }"},
        {"ConnectionStatusRow", "ConnectionStatusRow { statusColor: \"green\"; statusText: \"Connected\"; buttonText: \"Stop\" }"},
        {"OfflineMapButton", "OfflineMapButton { width: 300; text: \"Set\"; size: \"1 MB\"; tiles: 5; complete: true; checked: true }"},
        {"APMSubMotorDisplay", "APMSubMotorDisplay { width: 100; height: 100; frameType: 2 }"},
        {"JoystickThumbPad", "JoystickThumbPad { yAxisPositiveRangeOnly: true; Component.onCompleted: yAxisReCentered() }"},
        {"PreFlightCheckGroup", "PreFlightCheckGroup { width: 300; name: \"G\"; PreFlightCheckButton { name: \"b\"; manualText: \"m\" } }"},
        {"PreFlightCheckModel", "Item { ListView { width: 300; height: 300; model: PreFlightCheckModel { PreFlightCheckGroup { width: 300; name: \"A\"; PreFlightCheckButton { name: \"a\" } } } } }"},
        {"MissionCommandDialog", "MissionCommandDialog { destroyOnClose: false; Component.onCompleted: open() }"},
        {"InstrumentValueEditDialog", "InstrumentValueEditDialog { destroyOnClose: false; Component.onCompleted: open() }"},
    };
    const QString snippet = special.value(type);
    return snippet.isEmpty() ? type + QStringLiteral(" { }") : snippet;
}

void ControlsQmlLoadTest::loadsWithoutWarnings_data()
{
    QTest::addColumn<QString>("type");
    const QFileInfoList files = QDir(zvrSourcePath(QStringLiteral(ZVR_CONTROLS_QML_DIR))).entryInfoList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    // The parameter editor's files need a vehicle: test/QmlControls/ParameterEditor loads them.
    // The position dialog needs the fact controls and its controller: test/QmlControls/TransformPosition.
    static const QStringList withVehicle = {QStringLiteral("ParameterEditor"), QStringLiteral("ParameterEditorDialog"),
                                            QStringLiteral("ParameterDiffDialog"), QStringLiteral("RCChannelMonitor"),
                                            QStringLiteral("RCToParamDialog"), QStringLiteral("PIDTuning"),
                                            QStringLiteral("EditPositionDialog"),
                                            // Their controller and manager are registered by their own tests.
                                            QStringLiteral("FTPFileBrowser"), QStringLiteral("AppUpdateBanner"),
                                            QStringLiteral("AppUpdateDialog"), QStringLiteral("AppUpdateStatusLabel"),
                                            // Its replay controller: test/QmlControls/LogReplay.
                                            QStringLiteral("LogReplayStatusBar")};
    for (const QFileInfo &file : files) {
        if (withVehicle.contains(file.baseName())) {
            continue;
        }
        QTest::newRow(qPrintable(file.baseName())) << file.baseName();
    }
}

namespace {

// The main window's context objects that pages and dialogs read: "globals" and "mainWindow".
std::unique_ptr<QObject> setUpMainWindowContext(QQmlEngine &engine)
{
    QQmlComponent contextComponent(&engine);
    contextComponent.setData(R"(
        import QtQuick
        QtObject {
            property QtObject globals: QtObject {
                property var activeVehicle: null
                property int validationErrorCount: 0
                property string navigationBlockedReason: ""
                property bool commingFromRIDIndicator: false
            }
            property QtObject mainWindow: QtObject {
                property real width: 800
                property real height: 600
                function allowViewSwitch(previousCount) { return true }
            }
        })", QUrl());
    std::unique_ptr<QObject> contextObjects(contextComponent.create());
    if (!contextObjects) {
        qWarning().noquote() << contextComponent.errorString();
        return contextObjects;
    }
    engine.rootContext()->setContextProperty("globals", contextObjects->property("globals").value<QObject *>());
    engine.rootContext()->setContextProperty("mainWindow", contextObjects->property("mainWindow").value<QObject *>());
    return contextObjects;
}

} // namespace

void ControlsQmlLoadTest::loadsWithoutWarnings()
{
    QFETCH(QString, type);

    QmlTestSupport::WarningCollector warnings;
    {
        QQmlEngine engine;
        QmlTestSupport::setUpEngine(engine);

        std::unique_ptr<QObject> contextObjects = setUpMainWindowContext(engine);
        QVERIFY(contextObjects);

        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Window\nimport ZVR\nimport Zelvaro.Controls\n"
            "Window { width: 800; height: 600; visible: true\n%1\n}\n").arg(snippetFor(type));
        QQmlComponent component(&engine);
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/%1Test.qml").arg(type)));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));

        // Let deferred loads, async images and polish run.
        for (int i = 0; i < 5; i++) {
            QCoreApplication::processEvents();
        }
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(warnings.take(), QStringList());
}

void ControlsQmlLoadTest::loadsWithoutMainWindow()
{
    // Outside the main window (no mainWindow, no globals) the controls still load quietly.
    QmlTestSupport::WarningCollector warnings;
    {
        QQmlEngine engine;
        QmlTestSupport::setUpEngine(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Zelvaro.Controls
            Window {
                width: 400; height: 300; visible: true
                Column {
                    ZVRTextField { Component.onCompleted: { showValidationError("bad", "1"); clearValidationError() } }
                    ZVRToolBarButton { text: "t" }
                    ZVRButton { text: "b" }
                    ZVRCheckBox { text: "c" }
                }
            })", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCoreApplication::processEvents();
    }
    QCOMPARE(warnings.take(), QStringList());
}

namespace {

// A window of the controls from QML text (its imports added), shown on the screen.
std::unique_ptr<QObject> showControlsWindow(QQmlEngine &engine, const QByteArray &window)
{
    QmlTestSupport::setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.Controls\n" + window, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning() << component.errorString();
        return object;
    }
    if (!QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(object.get()))) {
        object.reset();
    }
    return object;
}

} // namespace

void ControlsQmlLoadTest::comboListShowsWholeEntries()
{
    // A narrow box whose entries differ only at their end: its open list is as wide as the
    // widest entry, so none is cut to the same beginning.
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 600; height: 400; visible: true
            property alias box: _box
            ZVRComboBox {
                id: _box
                objectName: "box"
                x: 20; y: 20; width: 80
                model: ["MAV_FRAME_GLOBAL", "MAV_FRAME_GLOBAL_RELATIVE_ALT", "MAV_FRAME_GLOBAL_TERRAIN_ALT_INT"]
            }
        })");
    QVERIFY(object);
    auto *box = object->property("box").value<QQuickItem *>();
    QVERIFY(QmlTestSupport::clickCentre(box));
    auto *popup = box->property("popup").value<QObject *>();
    QTRY_VERIFY(popup->property("opened").toBool());
    const qreal listWidth = popup->property("width").toReal();
    QList<QQuickItem *> texts;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->metaObject()->className() == QByteArray("QQuickText") && item->property("text").toString().startsWith("MAV_")
            && item->parentItem() != box) {
            texts.append(item);
        }
        for (QQuickItem *child : item->childItems()) {
            collect(child);
        }
    };
    collect(popup->property("contentItem").value<QQuickItem *>());
    QCOMPARE(texts.size(), 3);
    for (QQuickItem *text : texts) {
        QVERIFY2(text->property("implicitWidth").toReal() <= text->width() + 0.5 && text->width() <= listWidth,
                 qPrintable(QStringLiteral("%1: %2 of %3 in a list %4 wide").arg(text->property("text").toString())
                                .arg(text->width()).arg(text->property("implicitWidth").toReal()).arg(listWidth)));
    }
    QCOMPARE(warnings.take(), QStringList());
}

// A labelled value ends inside its row by a field's padding, as the controls of other rows
// do: flush with the row's end it touched the frame of its group.
void ControlsQmlLoadTest::labelledValueKeepsOffTheEdge()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 600; height: 400; visible: true
            property alias row: _row
            LabelledLabel { id: _row; x: 20; y: 20; width: 300; label: "Active Key"; labelText: "None" }
        })");
    QVERIFY(object);
    auto *row = object->property("row").value<QQuickItem *>();
    QmlTestSupport::settle();
    QQuickItem *value = nullptr;
    for (QQuickItem *child : row->childItems()) {
        if (child->property("text").toString() == QLatin1String("None")) {
            value = child;
        }
    }
    QVERIFY(value);
    const qreal textRight = value->mapToItem(row, QPointF(value->property("contentWidth").toReal(), 0)).x();
    QVERIFY2(textRight <= row->width() - 3, qPrintable(QStringLiteral("ends at %1 of %2").arg(textRight).arg(row->width())));
    QCOMPARE(warnings.take(), QStringList());
}

void ControlsQmlLoadTest::indicatorClearOfItsLabel_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::newRow("radio button") << QByteArray("ZVRRadioButton");
    QTest::newRow("check box") << QByteArray("ZVRCheckBox");
}

// The circle or box of a choice stands half a character or more from its label's first letter:
// a quarter of one left them touching.
void ControlsQmlLoadTest::indicatorClearOfItsLabel()
{
    QFETCH(QByteArray, control);
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 400; height: 200; visible: true
            property alias control: _control
            readonly property real charWidth: ScreenTools.defaultFontPixelWidth
            )" + control + R"( { id: _control; x: 20; y: 20; text: "Вручну" }
        })");
    QVERIFY(object);
    auto *choice = object->property("control").value<QQuickItem *>();
    auto *indicator = choice->property("indicator").value<QQuickItem *>();
    auto *label = choice->property("contentItem").value<QQuickItem *>();
    QVERIFY(indicator && label);
    QmlTestSupport::settle();
    const qreal indicatorRight = indicator->mapToScene(QPointF(indicator->width(), 0)).x();
    // The label's first letter, not its box: the box starts under the indicator.
    const qreal textLeft = label->mapToScene(QPointF(label->property("leftPadding").toReal(), 0)).x();
    const qreal charWidth = object->property("charWidth").toReal();
    QVERIFY2(textLeft - indicatorRight >= charWidth / 2,
             qPrintable(QStringLiteral("%1 px apart, a character is %2").arg(textLeft - indicatorRight).arg(charWidth)));
    QVERIFY(textLeft + label->property("contentWidth").toReal() <= choice->mapToScene(QPointF(choice->width(), 0)).x() + 0.5);
    QCOMPARE(warnings.take(), QStringList());
}

// A gauge's threshold figures end inside its frame: flush with the frame's edge, the border
// covered their last digit.
void ControlsQmlLoadTest::gaugeThresholdsClearOfTheFrame()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 300; height: 300; visible: true
            property alias gauge: _gauge
            VerticalStatusBar { id: _gauge; x: 20; y: 20; maxValue: 100; value: 75; threshold1: 30; threshold2: 60 }
        })");
    QVERIFY(object);
    auto *gauge = object->property("gauge").value<QQuickItem *>();
    QmlTestSupport::settle();
    QList<QQuickItem *> figures;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        const QString text = item->property("text").toString();
        if (text == QLatin1String("30") || text == QLatin1String("60")) {
            figures.append(item);
        }
        for (QQuickItem *child : item->childItems()) {
            collect(child);
        }
    };
    collect(gauge);
    QCOMPARE(figures.size(), 2);
    for (QQuickItem *figure : figures) {
        // A figure sits on its threshold's line, a child of the frame.
        QQuickItem *frame = figure->parentItem()->parentItem();
        const qreal border = frame->property("border").value<QObject *>()->property("width").toReal();
        const qreal inside = frame->mapToScene(QPointF(frame->width() - border, 0)).x();
        const qreal textRight = figure->mapToScene(QPointF(figure->width(), 0)).x();
        QVERIFY2(textRight < inside,
                 qPrintable(QStringLiteral("%1 ends at %2, the border starts at %3")
                                .arg(figure->property("text").toString()).arg(textRight).arg(inside)));
    }
    QCOMPARE(warnings.take(), QStringList());
}

void ControlsQmlLoadTest::switchesListedApart_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("without text") << QByteArray("");
    QTest::newRow("with text") << QByteArray("Лише змінені");
}

// Switches one under another, as the log viewer lists its fields, stand apart: each is as tall
// as its track at least, where a line of text was lower and the tracks overlapped.
void ControlsQmlLoadTest::switchesListedApart()
{
    QFETCH(QByteArray, text);
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 300; height: 300; visible: true
            property alias column: _column
            Column {
                id: _column
                x: 20; y: 20
                Repeater { model: 3; ZVRCheckBoxSlider { text: ")" + text + R"(" } }
            }
        })");
    QVERIFY(object);
    auto *column = object->property("column").value<QQuickItem *>();
    QmlTestSupport::settle();
    QList<QRectF> tracks;
    for (QQuickItem *control : column->childItems()) {
        if (!control->inherits("QQuickAbstractButton")) {
            continue;
        }
        QQuickItem *track = nullptr;
        for (QQuickItem *part : control->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (part->inherits("QQuickRectangle")) {
                track = part;
            }
        }
        QVERIFY(track);
        tracks.append(track->mapRectToScene(QRectF(0, 0, track->width(), track->height())));
    }
    QCOMPARE(tracks.size(), 3);
    for (int i = 1; i < tracks.size(); ++i) {
        QVERIFY2(tracks[i].top() >= tracks[i - 1].bottom(),
                 qPrintable(QStringLiteral("track %1 starts at %2, the one above ends at %3")
                                .arg(i).arg(tracks[i].top()).arg(tracks[i - 1].bottom())));
    }
    QCOMPARE(warnings.take(), QStringList());
}

void ControlsQmlLoadTest::menuShowsWholeItemsInTheWindow()
{
    // A plan item's menu opened near the window's right edge, with a long Ukrainian item:
    // every item whole, and the menu inside the window.
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        Window {
            width: 500; height: 300; visible: true
            property alias menu: _menu
            ZVRMenu {
                id: _menu
                ZVRMenuItem { text: "Short" }
                ZVRMenuItem { text: "На позицію попереднього елемента місії" }
            }
        })");
    QVERIFY(object);
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    QObject *menu = object->property("menu").value<QObject *>();
    QQmlExpression popup(engine.rootContext(), object.get(), QStringLiteral("menu.popup(480, 20)"));
    popup.evaluate();
    QTRY_VERIFY(menu->property("opened").toBool());
    QQuickItem *longItem = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, longItem), Q_ARG(int, 1)));
    QVERIFY(longItem);
    QVERIFY2(longItem->width() >= longItem->implicitWidth(),
             qPrintable(QStringLiteral("%1 of %2").arg(longItem->width()).arg(longItem->implicitWidth())));
    const qreal x = menu->property("x").toReal();
    const qreal width = menu->property("width").toReal();
    QVERIFY2(x >= 0 && x + width <= window->width(), qPrintable(QStringLiteral("%1 + %2").arg(x).arg(width)));
    QCOMPARE(warnings.take(), QStringList());
}

// A dialog opened from a page closes when the page goes, and gives back the count of invalid
// fields it raised: otherwise the count stays up and view switches are refused.
void ControlsQmlLoadTest::dialogClosesWithItsPage()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    std::unique_ptr<QObject> contextObjects = setUpMainWindowContext(engine);
    QVERIFY(contextObjects);
    QObject *globals = contextObjects->property("globals").value<QObject *>();
    std::unique_ptr<QObject> object = showControlsWindow(engine, R"(
        import QtQuick.Controls
        Window {
            width: 800; height: 600; visible: true
            property alias page: _page
            property var dialog: null
            Item {
                id: _page
                anchors.fill: parent
                ZVRPopupDialogFactory { id: _factory; dialogComponent: _dialogComponent }
                Component {
                    id: _dialogComponent
                    ZVRPopupDialog {
                        title: "Edit"
                        buttons: Dialog.Ok
                        ZVRTextField { objectName: "field" }
                    }
                }
            }
            function openDialog() { dialog = _factory.open() }
        })");
    QVERIFY(object);
    QVERIFY(QMetaObject::invokeMethod(object.get(), "openDialog"));
    QPointer<QObject> dialog = object->property("dialog").value<QObject *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    auto *field = dialog->findChild<QObject *>(QStringLiteral("field"));
    QVERIFY(field);
    QVERIFY(QMetaObject::invokeMethod(field, "showValidationError", Q_ARG(QVariant, QStringLiteral("bad")), Q_ARG(QVariant, QStringLiteral("1")), Q_ARG(QVariant, true)));
    QCOMPARE(globals->property("validationErrorCount").toInt(), 1);

    delete object->property("page").value<QObject *>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
    QCOMPARE(globals->property("validationErrorCount").toInt(), 0);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(ControlsQmlLoadTest)
#include "ControlsQmlLoadTest.moc"
