#include "ComboBoxEntry.h"
#include "FakeHidBackend.h"
#include "FakeJoystick.h"
#include "HidDescriptors.h"
#include "MerovoChannelMap.h"
#include "MerovoHidInput.h"
#include "QmlTestSupport.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_MerovoPlugin)

namespace {

constexpr quint16 kPageVendor = 0x046D;
constexpr quint16 kPageProduct = 0xC215;

class PadJoystick : public FakeJoystick
{
public:
    PadJoystick()
        : FakeJoystick(QStringLiteral("Test Pad"), 4, 6)
    {
    }
    QString guid() const override { return QStringLiteral("page-pad"); }
    quint16 vendorId() const override { return kPageVendor; }
    quint16 productId() const override { return kPageProduct; }
};

} // namespace

// The controller mapping page, pressed as a person does, on a channel map fed by the fake
// HID back end: detecting a button and an axis, choosing a source, the live values, closing.
class MerovoMappingPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void detectAssignAndClose();

private:
    void sendPad(quint16 buttons, quint16 x = 0x8000)
    {
        FakeHidBus::instance().find(QStringLiteral("/dev/hidraw3"))->reports.enqueue(HidDescriptors::gamepadReport(buttons, x));
        _map->hidInput()->poll();
        QmlTestSupport::settle();
    }
    QQuickItem *item(const QString &name) const { return QmlTestSupport::findInWindow(_window, name, true); }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    std::unique_ptr<MerovoChannelMap> _map;
    QQuickWindow *_window = nullptr;
};

void MerovoMappingPageTest::initTestCase()
{
    QVERIFY(JoystickTestSupport::initSettings());
    QmlTestSupport::loadFonts();
    FakeHidBus::instance().plug(kPageVendor, kPageProduct, QStringLiteral("/dev/hidraw3"), HidDescriptors::gamepad());
    QSettings().remove(QStringLiteral("Merovo"));
}

void MerovoMappingPageTest::detectAssignAndClose()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    PadJoystick joystick;
    _map = std::make_unique<MerovoChannelMap>();
    _map->hidInput()->setBackendFactory(FakeHidBus::factory());

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.Merovo
        Window {
            id: _window
            width: 1000; height: 900; visible: true
            property var map
            property var stick
            MerovoMappingPage { anchors.fill: parent; channelMap: _window.map; joystick: _window.stick }
        })", QUrl(QStringLiteral("qrc:/test/MerovoMappingPageTest.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("map"), QVariant::fromValue<QObject *>(_map.get())},
         {QStringLiteral("stick"), QVariant::fromValue<QObject *>(&joystick)}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    _window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QmlTestSupport::settle();

    // Shown with a joystick, the page hands it to the map, which reads it through HID.
    QVERIFY(_map->usingHid());
    QCOMPARE(text(QStringLiteral("merovoMappingJoystickName")), QStringLiteral("Test Pad — 6 axes, 20 buttons"));
    QVERIFY(!item(QStringLiteral("merovoMappingNoJoystick")));
    QVERIFY(!item(QStringLiteral("merovoMappingInputError")));
    QCOMPARE(text(QStringLiteral("merovoChannelNumber_1")), QStringLiteral("1"));
    // Each column header fits its column, and the rows keep to the columns.
    const QStringList headers{"Channel", "Source", "Index", "Inverted", "Assign"};
    const QStringList cells{"merovoChannelNumber_1", "merovoChannelSource_1", "merovoChannelIndex_1",
                            "merovoChannelInvert_1", "merovoChannelCapture_1"};
    for (int column = 0; column < headers.count(); ++column) {
        QQuickItem *label = item(QStringLiteral("merovoMappingHeader_") + headers.at(column));
        QQuickItem *cell = item(cells.at(column));
        QVERIFY(label && cell);
        QVERIFY2(label->implicitWidth() <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 > %3").arg(headers.at(column)).arg(label->implicitWidth()).arg(label->width())));
        QCOMPARE(cell->mapToScene(QPointF(0, 0)).x(), label->mapToScene(QPointF(0, 0)).x());
        QCOMPARE(cell->width(), label->width());
    }

    // Live value of channel 1 (axis 0 by default).
    sendPad(0, 0xFFFF);
    QCOMPARE(text(QStringLiteral("merovoChannelValue_1")), QStringLiteral("100"));
    QVERIFY(item(QStringLiteral("merovoChannelPreview_1"))->width() > 0);
    sendPad(0);
    QCOMPARE(text(QStringLiteral("merovoChannelValue_1")), QStringLiteral("50"));

    // Detect on channel 3, then press button 2: a button assignment.
    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("merovoChannelCapture_3"))));
    QCOMPARE(text(QStringLiteral("merovoChannelCapture_3")), QStringLiteral("Cancel"));
    sendPad(0);
    sendPad(0x0002);
    QCOMPARE(_map->channelConfig(3).sourceType, MerovoChannelMap::Button);
    QCOMPARE(_map->channelConfig(3).sourceIndex, 1);
    QCOMPARE(text(QStringLiteral("merovoChannelCapture_3")), QStringLiteral("Detect"));
    QCOMPARE(item(QStringLiteral("merovoChannelSource_3"))->property("currentIndex").toInt(), 2);
    QCOMPARE(item(QStringLiteral("merovoChannelIndex_3"))->property("currentIndex").toInt(), 1);
    QCOMPARE(text(QStringLiteral("merovoChannelValue_3")), QStringLiteral("100"));
    sendPad(0);

    // Detect on channel 10: a small drift is ignored, a full stick throw assigns axis 0.
    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("merovoChannelCapture_10"))));
    sendPad(0, 0x9000);
    QCOMPARE(_map->channelConfig(10).sourceType, MerovoChannelMap::None);
    sendPad(0, 0xFFFF);
    QCOMPARE(_map->channelConfig(10).sourceType, MerovoChannelMap::Axis);
    QCOMPARE(_map->channelConfig(10).sourceIndex, 0);
    sendPad(0);

    // The source drop-down: "Axis" on channel 12 starts at index 0; then "Inverted".
    QQuickItem *source = item(QStringLiteral("merovoChannelSource_12"));
    QVERIFY(source);
    QVERIFY(QmlTestSupport::clickCentre(source));
    QQuickItem *axisEntry = ComboBoxEntry::opened(source, 1);
    QVERIFY(QmlTestSupport::clickCentre(axisEntry));
    QVERIFY(ComboBoxEntry::closed(source));
    QCOMPARE(_map->channelConfig(12).sourceType, MerovoChannelMap::Axis);
    QCOMPARE(_map->channelConfig(12).sourceIndex, 0);
    QVERIFY(item(QStringLiteral("merovoChannelIndex_12"))->isEnabled());
    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("merovoChannelInvert_12"))));
    QVERIFY(_map->channelConfig(12).inverted);
    QCOMPARE(text(QStringLiteral("merovoChannelValue_12")), QStringLiteral("50"));

    // Kept in the settings for this controller.
    QSettings settings;
    QCOMPARE(settings.value(_map->settingsGroup() + QStringLiteral("/12/inverted")).toBool(), true);

    // "Close" removes the page and leaves the input bound.
    QPointer<QQuickItem> page = item(QStringLiteral("merovoMappingPage"));
    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("merovoMappingCloseButton"))));
    QTRY_VERIFY(page.isNull());
    QVERIFY(_map->hasActiveJoystick());
    QVERIFY(warnings.take().isEmpty());

    root.reset();
    _map.reset();
}

QTEST_MAIN(MerovoMappingPageTest)
#include "MerovoMappingPageTest.moc"
