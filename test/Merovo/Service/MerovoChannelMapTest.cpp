#include "FakeHidBackend.h"
#include "FakeJoystick.h"
#include "HidDescriptors.h"
#include "MerovoChannelMap.h"
#include "MerovoHidInput.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

// A map whose HID input reads the fake bus.
class FakeBusChannelMap : public MerovoChannelMap
{
public:
    FakeBusChannelMap() { hidInput()->setBackendFactory(FakeHidBus::factory()); }
};

// A joystick that names its device, so the map can look for it among the HID devices.
class IdentifiedJoystick : public FakeJoystick
{
    Q_OBJECT

public:
    IdentifiedJoystick(const QString &guid, quint16 vendorId, quint16 productId, int axes = 4, int buttons = 6)
        : FakeJoystick(guid, axes, buttons, 0)
        , _guid(guid)
        , _vendorId(vendorId)
        , _productId(productId)
    {
    }
    QString guid() const override { return _guid; }
    quint16 vendorId() const override { return _vendorId; }
    quint16 productId() const override { return _productId; }
    QString path() const override { return QStringLiteral("/dev/input/event7"); }

private:
    QString _guid;
    quint16 _vendorId;
    quint16 _productId;
};

// The channel map over the fake HID back end and over a joystick's polling thread: channel
// values, the saved map per controller, and the joystick's polling kept and released.
class MerovoChannelMapTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void axisValues_data();
    void axisValues();
    void buttonsThroughHid();
    void refusedChanges();
    void savedPerControllerAndSkippedWhenItNoLongerFits();
    void hidOnlyControllerNeedsHid();
    void readFailureDeactivatesUntilRetried();
    void joystickPollingIsSharedAndReleased();
    void joystickGoneDetaches();

private:
    FakeHidBus::Device &plugPad(const QString &path = QStringLiteral("/dev/hidraw3"))
    {
        return FakeHidBus::instance().plug(kVendor, kProduct, path, HidDescriptors::gamepad());
    }
    // Queues a game pad report with these buttons (bit i = button i + 1) and X, then polls.
    void sendPad(MerovoChannelMap &map, quint16 buttons, quint16 x = 0x8000)
    {
        FakeHidBus::instance().find(QStringLiteral("/dev/hidraw3"))->reports.enqueue(HidDescriptors::gamepadReport(buttons, x));
        map.hidInput()->poll();
    }

    static constexpr quint16 kVendor = 0x046D;
    static constexpr quint16 kProduct = 0xC215;
};

namespace {

MerovoChannelConfig channelConfigOf(MerovoChannelMap::SourceType type, int index, bool inverted = false,
                           MerovoChannelMap::ButtonMode mode = MerovoChannelMap::Momentary)
{
    MerovoChannelConfig c;
    c.sourceType = type;
    c.sourceIndex = index;
    c.inverted = inverted;
    c.buttonMode = mode;
    return c;
}

} // namespace

void MerovoChannelMapTest::initTestCase()
{
    QVERIFY(JoystickTestSupport::initSettings());
}

void MerovoChannelMapTest::init()
{
    FakeHidBus::instance().reset();
    QSettings().remove(QStringLiteral("Merovo"));
}

void MerovoChannelMapTest::axisValues_data()
{
    QTest::addColumn<float>("raw");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("value");

    QTest::newRow("bottom") << -32768.0f << false << 0;
    QTest::newRow("centre") << 0.0f << false << 50;
    QTest::newRow("top") << 32767.0f << false << 100;
    QTest::newRow("bottom inverted") << -32768.0f << true << 100;
    QTest::newRow("centre inverted") << 0.0f << true << 50;
    QTest::newRow("top inverted") << 32767.0f << true << 0;
    QTest::newRow("beyond the top") << 40000.0f << false << 100;
    QTest::newRow("rounds half away") << float(0.005 * 65535 - 32768) << false << 1;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false << 50;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << true << 50;
}

void MerovoChannelMapTest::axisValues()
{
    QFETCH(float, raw);
    QFETCH(bool, inverted);
    QFETCH(int, value);
    QCOMPARE(MerovoChannelMap::axisValue(raw, inverted), value);
}

void MerovoChannelMapTest::buttonsThroughHid()
{
    plugPad();
    IdentifiedJoystick joystick(QStringLiteral("pad-guid"), kVendor, kProduct);
    FakeBusChannelMap map;
    QSignalSpy source(&map, &MerovoChannelMap::inputSourceChanged);
    map.setActiveJoystick(&joystick);
    QCOMPARE(source.count(), 1);
    QVERIFY(map.usingHid());
    QVERIFY(map.hasActiveJoystick());
    QCOMPARE(map.axisCount(), 6);
    QCOMPARE(map.buttonCount(), 20);
    // HID input needs no joystick polling.
    QVERIFY(!joystick.isRunning());

    map.setChannelConfig(7, channelConfigOf(MerovoChannelMap::Button, 0));
    map.setChannelConfig(8, channelConfigOf(MerovoChannelMap::Button, 1, false, MerovoChannelMap::Toggle));
    map.setChannelConfig(9, channelConfigOf(MerovoChannelMap::Button, 16)); // the hat's "up"
    QSignalSpy vector(&map, &MerovoChannelMap::channelVectorChanged);

    sendPad(map, 0x0000, 0xFFFF);
    QCOMPARE(map.channelValue(1), 100);
    QCOMPARE(map.channelValue(7), 0);
    QCOMPARE(map.channelValue(8), 0);
    QCOMPARE(map.channelValue(9), 0);
    QCOMPARE(map.channelValue(32), 50);
    QCOMPARE(vector.count(), 1);

    // Toggle: the first press flips to 100, release keeps it, the second press returns to 0.
    const QList<quint16> presses{0x0003, 0x0000, 0x0002, 0x0000};
    const QList<int> toggles{100, 100, 0, 0};
    for (int i = 0; i < presses.size(); ++i) {
        sendPad(map, presses[i], 0xFFFF);
        QCOMPARE(map.channelValue(8), toggles[i]);
    }
    QCOMPARE(map.channelValue(7), 0);
    sendPad(map, 0x0002);
    QCOMPARE(map.channelValue(8), 100);
    // A new configuration of the channel starts from 0, and the held button does not flip it.
    map.setChannelConfig(8, channelConfigOf(MerovoChannelMap::Button, 1, true, MerovoChannelMap::Toggle));
    QCOMPARE(map.channelValue(8), 0);
    sendPad(map, 0x0002);
    QCOMPARE(map.channelValue(8), 0);

    // Out of range numbers.
    QCOMPARE(map.channelValue(0), 50);
    QCOMPARE(map.channelValue(33), 50);
    QCOMPARE(map.channelConfig(33), MerovoChannelConfig());
    QCOMPARE(map.channelVector().size(), 32);
}

void MerovoChannelMapTest::refusedChanges()
{
    plugPad();
    IdentifiedJoystick joystick(QStringLiteral("pad-guid"), kVendor, kProduct);
    FakeBusChannelMap map;
    map.setActiveJoystick(&joystick);
    QSignalSpy changed(&map, &MerovoChannelMap::channelConfigChanged);
    const MerovoChannelConfig before = map.channelConfig(3);

    MerovoChannelConfig badMode = channelConfigOf(MerovoChannelMap::Button, 0);
    badMode.buttonMode = static_cast<MerovoChannelMap::ButtonMode>(2);
    MerovoChannelConfig badType = channelConfigOf(MerovoChannelMap::Axis, 0);
    badType.sourceType = static_cast<MerovoChannelMap::SourceType>(3);
    for (const MerovoChannelConfig &refused : {badMode, badType, channelConfigOf(MerovoChannelMap::Axis, 6),
                                               channelConfigOf(MerovoChannelMap::Button, 20), channelConfigOf(MerovoChannelMap::Axis, -1)}) {
        map.setChannelConfig(3, refused);
    }
    map.setChannelConfig(0, channelConfigOf(MerovoChannelMap::Axis, 0));
    map.setChannelConfig(33, channelConfigOf(MerovoChannelMap::Axis, 0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(map.channelConfig(3), before);
    // Nothing was changed, so nothing was saved.
    QVERIFY(QSettings().childGroups().contains(QStringLiteral("Merovo")) == false);

    // None drops whatever else was passed.
    map.setChannelConfig(3, channelConfigOf(MerovoChannelMap::None, 4, true, MerovoChannelMap::Toggle));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(map.channelConfig(3), MerovoChannelConfig());
    QVERIFY(map.hasAnyMappedChannel());
}

void MerovoChannelMapTest::savedPerControllerAndSkippedWhenItNoLongerFits()
{
    plugPad();
    IdentifiedJoystick joystick(QStringLiteral("pad-guid"), kVendor, kProduct);
    QString group;
    {
        FakeBusChannelMap map;
        map.setActiveJoystick(&joystick);
        group = map.settingsGroup();
        QCOMPARE(group, QStringLiteral("Merovo/ChannelMaps/") + QString::fromLatin1(QByteArray("pad-guid/hid-v1").toBase64(
                                                                    QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
        // The default layout (axes 0..5 on channels 1..6) is not written.
        for (int channel = 1; channel <= 6; ++channel) {
            QCOMPARE(map.channelConfig(channel), channelConfigOf(MerovoChannelMap::Axis, channel - 1));
        }
        QCOMPARE(map.channelConfig(7), MerovoChannelConfig());
        QSettings settings;
        settings.beginGroup(group);
        QVERIFY(settings.childGroups().isEmpty());
        settings.endGroup();

        map.setChannelConfig(2, channelConfigOf(MerovoChannelMap::Button, 3, false, MerovoChannelMap::Toggle));
        map.setChannelConfig(5, channelConfigOf(MerovoChannelMap::None, -1));
    }

    // A restart: the saved map comes back; an entry beyond the controller's axes is skipped.
    {
        QSettings settings;
        settings.setValue(group + QStringLiteral("/7/sourceType"), 1);
        settings.setValue(group + QStringLiteral("/7/sourceIndex"), 6);
        settings.setValue(group + QStringLiteral("/8/sourceType"), 2);
        settings.setValue(group + QStringLiteral("/8/sourceIndex"), 0);
        settings.setValue(group + QStringLiteral("/8/buttonMode"), 2);
        settings.setValue(group + QStringLiteral("/9/sourceType"), 1);
        settings.setValue(group + QStringLiteral("/9/sourceIndex"), 5);
        settings.setValue(group + QStringLiteral("/9/inverted"), true);
    }
    FakeBusChannelMap map;
    map.setActiveJoystick(&joystick);
    QCOMPARE(map.channelConfig(1), channelConfigOf(MerovoChannelMap::Axis, 0));
    QCOMPARE(map.channelConfig(2), channelConfigOf(MerovoChannelMap::Button, 3, false, MerovoChannelMap::Toggle));
    QCOMPARE(map.channelConfig(5), MerovoChannelConfig());
    QCOMPARE(map.channelConfig(7), MerovoChannelConfig());
    QCOMPARE(map.channelConfig(8), MerovoChannelConfig());
    QCOMPARE(map.channelConfig(9), channelConfigOf(MerovoChannelMap::Axis, 5, true));

    // The same controller read through the joystick has a map of its own.
    FakeHidBus::instance().reset();
    map.setActiveJoystick(nullptr);
    map.setActiveJoystick(&joystick);
    QVERIFY(!map.usingHid());
    QVERIFY(map.settingsGroup() != group);
    QCOMPARE(map.channelConfig(2), channelConfigOf(MerovoChannelMap::Axis, 1));
    map.setActiveJoystick(nullptr);
}

void MerovoChannelMapTest::hidOnlyControllerNeedsHid()
{
    FakeHidBus::instance().plug(MerovoChannelMap::kHidOnlyVendorId, MerovoChannelMap::kHidOnlyProductId,
                                QStringLiteral("/dev/hidraw4"), HidDescriptors::bytes({0xFE}));
    FakeHidBus::instance().plug(kVendor, kProduct, QStringLiteral("/dev/hidraw5"), HidDescriptors::bytes({0xFE}));
    IdentifiedJoystick hidOnly(QStringLiteral("radio-guid"), MerovoChannelMap::kHidOnlyVendorId, MerovoChannelMap::kHidOnlyProductId);
    IdentifiedJoystick other(QStringLiteral("pad-guid"), kVendor, kProduct);
    FakeBusChannelMap map;

    map.setActiveJoystick(&hidOnly);
    QVERIFY(!map.hasActiveJoystick());
    QCOMPARE(map.inputError(), QStringLiteral("The controller's HID report descriptor is not supported."));
    QCOMPARE(map.axisCount(), 0);
    QVERIFY(!map.hasAnyMappedChannel());
    QVERIFY(!hidOnly.isRunning());

    // Any other controller falls back to the joystick's own input.
    map.setActiveJoystick(&other);
    QVERIFY(map.hasActiveJoystick());
    QVERIFY(!map.usingHid());
    QVERIFY(map.inputError().isEmpty());
    QCOMPARE(map.axisCount(), 4);
    QCOMPARE(map.buttonCount(), 6);
    QTRY_VERIFY(other.isRunning());
    other.setAxis(0, 32767);
    QTRY_COMPARE(map.channelValue(1), 100);
    map.setActiveJoystick(nullptr);
    QVERIFY(!other.isRunning());
}

void MerovoChannelMapTest::readFailureDeactivatesUntilRetried()
{
    plugPad();
    IdentifiedJoystick joystick(QStringLiteral("pad-guid"), kVendor, kProduct);
    FakeBusChannelMap map;
    map.setActiveJoystick(&joystick);
    sendPad(map, 0, 0xFFFF);
    QCOMPARE(map.channelValue(1), 100);

    QSignalSpy source(&map, &MerovoChannelMap::inputSourceChanged);
    FakeHidBus::instance().find(QStringLiteral("/dev/hidraw3"))->readFails = true;
    map.hidInput()->poll();
    QCOMPARE(source.count(), 1);
    QVERIFY(!map.hasActiveJoystick());
    QCOMPARE(map.inputError(), QStringLiteral("HID controller disconnected or input failed."));
    QCOMPARE(map.channelValue(1), 50);
    QCOMPARE(map.axisCount(), 6);

    // Handing the same joystick again retries HID.
    FakeHidBus::instance().find(QStringLiteral("/dev/hidraw3"))->readFails = false;
    map.setActiveJoystick(&joystick);
    QVERIFY(map.hasActiveJoystick());
    QVERIFY(map.usingHid());
    QVERIFY(map.inputError().isEmpty());
}

void MerovoChannelMapTest::joystickPollingIsSharedAndReleased()
{
    FakeJoystick joystick(QStringLiteral("Plain"), 4, 6);
    {
        FakeBusChannelMap map;
        map.setActiveJoystick(&joystick);
        QVERIFY(!map.usingHid());
        QVERIFY(joystick.isRunning());
        // Detaching when the map is the only user stops the polling thread.
        map.setActiveJoystick(nullptr);
        QVERIFY(!joystick.isRunning());

        // Calibration polls too: detaching leaves its thread running.
        joystick.startConfiguration();
        map.setActiveJoystick(&joystick);
        map.setActiveJoystick(nullptr);
        QVERIFY(joystick.isRunning());
        map.setActiveJoystick(&joystick);
        joystick.stopConfiguration();
        QVERIFY(joystick.isRunning());
        // The map's own destruction releases its reference.
    }
    QVERIFY(!joystick.isRunning());
}

void MerovoChannelMapTest::joystickGoneDetaches()
{
    auto *joystick = new FakeJoystick(QStringLiteral("Leaving"), 4, 6);
    FakeBusChannelMap map;
    map.setActiveJoystick(joystick);
    joystick->setAxis(1, -32768);
    QTRY_COMPARE(map.channelValue(2), 0);
    QSignalSpy source(&map, &MerovoChannelMap::inputSourceChanged);
    delete joystick;
    QCOMPARE(source.count(), 1);
    QVERIFY(!map.hasActiveJoystick());
    QCOMPARE(map.channelValue(2), 50);
    QCOMPARE(map.axisCount(), 0);
}

QTEST_GUILESS_MAIN(MerovoChannelMapTest)
#include "MerovoChannelMapTest.moc"
