#include "FakeHidBackend.h"
#include "HidDescriptors.h"
#include "MerovoHidInput.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Finding, opening and polling a HID controller through the fake HID back end.
class MerovoHidInputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void candidateChoice_data();
    void candidateChoice();
    void failuresCloseAndSayWhy_data();
    void failuresCloseAndSayWhy();
    void pollReadsAtMost64Reports();
    void readFailureStopsAndReports();
};

namespace {

constexpr quint16 kInputVendor = 0x046D;
constexpr quint16 kInputProduct = 0xC215;
const QString kNotAvailable = QStringLiteral("The selected controller is not available through HID.");
const QString kNotUnique = QStringLiteral("Cannot identify the selected HID controller uniquely.");

} // namespace

void MerovoHidInputTest::init()
{
    FakeHidBus::instance().reset();
}

void MerovoHidInputTest::candidateChoice_data()
{
    // Devices "path|serial|usagePage|usage" (serial "-" for none); the request; the path opened.
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("error");

    QTest::newRow("only candidate") << QStringList{"/dev/hidraw1|-|0|0"} << "/dev/input/event9" << "" << "/dev/hidraw1" << "";
    QTest::newRow("no candidate") << QStringList{} << "" << "" << "" << kNotAvailable;
    // A keyboard interface of the same device is no controller.
    QTest::newRow("usage filter") << QStringList{"/dev/hidraw1|-|1|6", "/dev/hidraw2|-|1|5"} << "" << "" << "/dev/hidraw2" << "";
    QTest::newRow("two, no path") << QStringList{"/dev/hidraw1|-|1|4", "/dev/hidraw2|-|1|4"} << "" << "" << "" << kNotUnique;
    QTest::newRow("two, path differs in case")
        << QStringList{"/dev/HIDRAW1|-|1|4", "/dev/hidraw2|-|1|4"} << "/dev/hidraw1" << "" << "/dev/HIDRAW1" << "";
    QTest::newRow("two, serial picks")
        << QStringList{"/dev/hidraw1|A1|1|4", "/dev/hidraw2|B2|1|4", "/dev/hidraw3|-|1|4"} << "" << "B2" << "/dev/hidraw2" << "";
    // The path test comes before the serial filter.
    QTest::newRow("path beats serial")
        << QStringList{"/dev/hidraw1|A1|1|4", "/dev/hidraw2|B2|1|4"} << "/dev/hidraw1" << "B2" << "/dev/hidraw1" << "";
    QTest::newRow("serial matches none") << QStringList{"/dev/hidraw1|A1|1|4"} << "" << "Z9" << "" << kNotAvailable;
}

void MerovoHidInputTest::candidateChoice()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, path);
    QFETCH(QString, serial);
    QFETCH(QString, opened);
    QFETCH(QString, error);

    FakeHidBus &bus = FakeHidBus::instance();
    bus.joystickToHidPath.insert(QStringLiteral("/dev/input/event9"), QStringLiteral("/dev/hidraw1"));
    for (const QString &line : std::as_const(devices)) {
        const QStringList parts = line.split(QLatin1Char('|'));
        FakeHidBus::Device &device = bus.plug(kInputVendor, kInputProduct, parts[0], HidDescriptors::gamepad());
        device.info.hasSerial = parts[1] != QLatin1String("-");
        device.info.serial = device.info.hasSerial ? parts[1] : QString();
        device.info.usagePage = quint16(parts[2].toUInt());
        device.info.usage = quint16(parts[3].toUInt());
    }
    // A device with other ids is never considered.
    bus.plug(kInputVendor, 0x1111, QStringLiteral("/dev/hidraw9"), HidDescriptors::gamepad());

    MerovoHidInput input;
    input.setBackendFactory(FakeHidBus::factory());
    QCOMPARE(input.start(path, kInputVendor, kInputProduct, serial), error.isEmpty());
    QCOMPARE(input.errorString(), error);
    QCOMPARE(bus.openedPath, opened);
    QCOMPARE(input.isOpen(), error.isEmpty());
    QCOMPARE(input.axisCount(), error.isEmpty() ? 6 : 0);
    QCOMPARE(input.buttonCount(), error.isEmpty() ? 20 : 0);
    // The library is released exactly when it was taken and the input closes.
    input.stop();
    QCOMPARE(bus.exitCount, bus.initCount);
    QVERIFY(bus.openedPath.isEmpty());
}

void MerovoHidInputTest::failuresCloseAndSayWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");

    QTest::newRow("ids of 0") << "ids" << "";
    QTest::newRow("library") << "init" << "Could not initialize HID input.";
    QTest::newRow("open") << "open" << "Could not open the selected HID controller.";
    QTest::newRow("no descriptor") << "empty" << "The controller's HID report descriptor is not supported.";
    QTest::newRow("refused descriptor") << "refused" << "The controller's HID report descriptor is not supported.";
}

void MerovoHidInputTest::failuresCloseAndSayWhy()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);

    FakeHidBus &bus = FakeHidBus::instance();
    FakeHidBus::Device &device = bus.plug(kInputVendor, kInputProduct, QStringLiteral("/dev/hidraw1"), HidDescriptors::gamepad());
    device.openFails = fault == QLatin1String("open");
    if (fault == QLatin1String("empty")) {
        device.descriptor.clear();
    } else if (fault == QLatin1String("refused")) {
        device.descriptor = HidDescriptors::bytes({0xFE, 0x00, 0x00});
    }
    bus.initFails = fault == QLatin1String("init");

    MerovoHidInput input;
    input.setBackendFactory(FakeHidBus::factory());
    const quint16 vendor = fault == QLatin1String("ids") ? 0 : kInputVendor;
    QVERIFY(!input.start(QString(), vendor, kInputProduct, QString()));
    QCOMPARE(input.errorString(), error);
    QVERIFY(!input.isOpen());
    QCOMPARE(input.axisCount(), 0);
    QCOMPARE(bus.exitCount, bus.initCount);
    QVERIFY(bus.openedPath.isEmpty());
}

void MerovoHidInputTest::pollReadsAtMost64Reports()
{
    FakeHidBus::Device &device =
        FakeHidBus::instance().plug(kInputVendor, kInputProduct, QStringLiteral("/dev/hidraw1"), HidDescriptors::gamepad());
    MerovoHidInput input;
    input.setBackendFactory(FakeHidBus::factory());
    QVERIFY(input.start(QString(), kInputVendor, kInputProduct, QString()));
    QSignalSpy changed(&input, &MerovoHidInput::rawInputChanged);

    for (int i = 0; i < 70; ++i) {
        device.reports.enqueue(HidDescriptors::gamepadReport());
    }
    // A report of the wrong length is skipped without a signal.
    device.reports.enqueue(HidDescriptors::bytes({0x01}));
    device.reports.enqueue(HidDescriptors::gamepadReport(0x0001));

    input.poll();
    QCOMPARE(changed.count(), MerovoHidInput::kMaxReportsPerPoll);
    const QList<float> axes = changed.last().at(0).value<QList<float>>();
    QCOMPARE(axes.size(), 6);
    QVERIFY(qAbs(axes.at(0)) < 1.0f);
    input.poll();
    QCOMPARE(changed.count(), 71);
    QCOMPARE(changed.last().at(1).value<QList<bool>>().at(0), true);
    // The 5 ms timer drains what arrives later without being asked.
    device.reports.enqueue(HidDescriptors::gamepadReport());
    QTRY_COMPARE(changed.count(), 72);
}

void MerovoHidInputTest::readFailureStopsAndReports()
{
    FakeHidBus &bus = FakeHidBus::instance();
    bus.plug(kInputVendor, kInputProduct, QStringLiteral("/dev/hidraw1"), HidDescriptors::gamepad());
    MerovoHidInput input;
    input.setBackendFactory(FakeHidBus::factory());
    QVERIFY(input.start(QString(), kInputVendor, kInputProduct, QString()));
    QSignalSpy failed(&input, &MerovoHidInput::readFailed);

    bus.find(QStringLiteral("/dev/hidraw1"))->readFails = true;
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(input.errorString(), QStringLiteral("HID controller disconnected or input failed."));
    QVERIFY(!input.isOpen());
    QCOMPARE(input.axisCount(), 0);
    QCOMPARE(bus.exitCount, bus.initCount);
    input.poll(); // closed: nothing more
    QCOMPARE(failed.count(), 1);
}

QTEST_GUILESS_MAIN(MerovoHidInputTest)
#include "MerovoHidInputTest.moc"
