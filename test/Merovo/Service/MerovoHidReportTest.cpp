#include "HidDescriptors.h"
#include "MerovoHidReport.h"

#include <QtTest/QTest>

using HidDescriptors::bytes;

// Report descriptors parsed and input reports decoded against them.
class MerovoHidReportTest : public QObject
{
    Q_OBJECT

private slots:
    void descriptors_data();
    void descriptors();
    void reports_data();
    void reports();
    void reportIdsSelectTheirFields();
    void refusedDescriptorEmptiesTheReport();
};

namespace {

// A joystick application collection around `body`.
QByteArray inJoystickCollection(const QByteArray &body)
{
    return bytes({0x05, 0x01, 0x09, 0x04, 0xA1, 0x01}) + body + bytes({0xC0});
}

const QByteArray kOneAxisItem = bytes({0x09, 0x30, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02});

} // namespace

void MerovoHidReportTest::descriptors_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("axes");
    QTest::addColumn<int>("buttons");

    QTest::newRow("game pad") << HidDescriptors::gamepad() << true << 6 << 20;
    QTest::newRow("long item") << inJoystickCollection(bytes({0xFE, 0x00, 0x00}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("data past the end") << inJoystickCollection(kOneAxisItem) + bytes({0x26, 0xFF}) << false << 0 << 0;
    // Only controller collections give values; a mouse's X is not an axis.
    QTest::newRow("mouse collection")
        << bytes({0x05, 0x01, 0x09, 0x02, 0xA1, 0x01}) + kOneAxisItem + bytes({0xC0}) << false << 0 << 0;
    QTest::newRow("no collection") << kOneAxisItem << false << 0 << 0;
    QTest::newRow("multi-axis controller")
        << bytes({0x05, 0x01, 0x09, 0x08, 0xA1, 0x01}) + kOneAxisItem + bytes({0xC0}) << true << 1 << 0;
    // A physical collection inside the joystick inherits it.
    QTest::newRow("nested physical") << inJoystickCollection(bytes({0x09, 0x01, 0xA1, 0x00}) + kOneAxisItem + bytes({0xC0})) << true << 1 << 0;
    QTest::newRow("open collection") << inJoystickCollection(kOneAxisItem).chopped(1) << false << 0 << 0;
    QTest::newRow("end without collection") << inJoystickCollection(kOneAxisItem) + bytes({0xC0}) << false << 0 << 0;
    QTest::newRow("report id 0") << inJoystickCollection(bytes({0x85, 0x00}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("input before the first report id")
        << inJoystickCollection(kOneAxisItem + bytes({0x85, 0x01}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("pop without push") << inJoystickCollection(bytes({0xB4}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("push left open") << inJoystickCollection(bytes({0xA4}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("push and pop") << inJoystickCollection(bytes({0xA4, 0x75, 0x10, 0xB4}) + kOneAxisItem) << true << 1 << 0;
    QTest::newRow("delimiter") << inJoystickCollection(bytes({0xA9, 0x01}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("report size above 32768") << inJoystickCollection(bytes({0x77, 0x01, 0x80, 0x00, 0x00}) + kOneAxisItem) << false << 0 << 0;
    QTest::newRow("report count 0")
        << inJoystickCollection(bytes({0x09, 0x30, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x00, 0x81, 0x02})) << false << 0 << 0;
    QTest::newRow("value wider than 32 bits")
        << inJoystickCollection(bytes({0x09, 0x30, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x28, 0x95, 0x01, 0x81, 0x02})) << false << 0 << 0;
    QTest::newRow("empty logical range")
        << inJoystickCollection(bytes({0x09, 0x30, 0x15, 0x05, 0x25, 0x05, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02})) << false << 0 << 0;
    QTest::newRow("usage maximum below minimum")
        << inJoystickCollection(bytes({0x05, 0x09, 0x19, 0x05, 0x29, 0x01, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x04, 0x81, 0x02}))
        << false << 0 << 0;
    // Arrays, relative and constant inputs only take their bits.
    QTest::newRow("relative input skipped")
        << inJoystickCollection(bytes({0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06}) + kOneAxisItem) << true << 1 << 0;
    QTest::newRow("unknown usage skipped")
        << inJoystickCollection(bytes({0x09, 0x40, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}) + kOneAxisItem) << true << 1 << 0;
    QTest::newRow("simulation throttle and d-pad")
        << inJoystickCollection(bytes({0x05, 0x02, 0x09, 0xBB, 0x15, 0x00, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02,
                           0x05, 0x01, 0x19, 0x90, 0x29, 0x93, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x04, 0x81, 0x02,
                           0x95, 0x04, 0x81, 0x03}))
        << true << 1 << 4;
    // A 32-bit usage names its own page.
    QTest::newRow("full usage") << inJoystickCollection(bytes({0x05, 0x09, 0x0B, 0x30, 0x00, 0x01, 0x00, 0x15, 0x00, 0x25, 0x7F,
                                                   0x75, 0x08, 0x95, 0x01, 0x81, 0x02}))
                                << true << 1 << 0;
}

void MerovoHidReportTest::descriptors()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(bool, accepted);
    QFETCH(int, axes);
    QFETCH(int, buttons);

    MerovoHidReport report;
    QCOMPARE(report.setDescriptor(descriptor), accepted);
    QCOMPARE(report.axes().size(), axes);
    QCOMPARE(report.buttons().size(), buttons);
}

void MerovoHidReportTest::reports_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<float>>("axes");
    QTest::addColumn<QList<bool>>("buttons");

    const QByteArray pad = HidDescriptors::gamepad();
    // Buttons 1 and 16, padding, hat 1 (up and right), X 0, Y 65535, Z 32768, Rz 0, Rx 255, Ry 0.
    QList<bool> pressed(20, false);
    pressed[0] = pressed[15] = true;
    pressed[16] = pressed[17] = true;
    QTest::newRow("game pad") << pad << bytes({0x01, 0x80, 0xAA, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00})
                              << QList<float>{-32768, 32767, 0, -32768, 32767, -32768}
                              << pressed;

    // The hat's null state (8) releases all four directions; 4 is down alone.
    QTest::newRow("hat null") << pad << bytes({0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                              << QList<float>{-32768, -32768, -32768, -32768, -32768, -32768} << QList<bool>(20, false);
    QList<bool> down(20, false);
    down[18] = true;
    QTest::newRow("hat down") << pad << bytes({0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                              << QList<float>{-32768, -32768, -32768, -32768, -32768, -32768} << down;

    // A 10-bit axis 0..1023 after 6 bits of padding: both ends, and a value above the range clamped.
    const QByteArray tenBit = inJoystickCollection(bytes({0x75, 0x06, 0x95, 0x01, 0x81, 0x01, 0x09, 0x30, 0x15, 0x00, 0x26, 0xFF, 0x03,
                                              0x75, 0x0A, 0x95, 0x01, 0x81, 0x02}));
    QTest::newRow("10-bit top") << tenBit << bytes({0xC0, 0xFF}) << QList<float>{32767} << QList<bool>{};
    QTest::newRow("10-bit bottom") << tenBit << bytes({0x3F, 0x00}) << QList<float>{-32768} << QList<bool>{};
    const QByteArray tenBitLow = inJoystickCollection(bytes({0x75, 0x06, 0x95, 0x01, 0x81, 0x01, 0x09, 0x30, 0x15, 0x00, 0x26, 0xF4, 0x01,
                                                 0x75, 0x0A, 0x95, 0x01, 0x81, 0x02}));
    QTest::newRow("10-bit clamped") << tenBitLow << bytes({0xC0, 0xFF}) << QList<float>{32767} << QList<bool>{};

    // Signed 8 bits, -127..127: 0xFF is -1, just below the middle.
    const QByteArray signed8 = inJoystickCollection(bytes({0x09, 0x30, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}));
    QTest::newRow("signed 8-bit") << signed8 << bytes({0xFF}) << QList<float>{float(126.0 / 254.0 * 65535.0 - 32768.0)}
                                  << QList<bool>{};
    QTest::newRow("signed 8-bit minimum") << signed8 << bytes({0x81}) << QList<float>{-32768} << QList<bool>{};
}

void MerovoHidReportTest::reports()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(QByteArray, input);
    QFETCH(QList<float>, axes);
    QFETCH(QList<bool>, buttons);

    MerovoHidReport report;
    QVERIFY(report.setDescriptor(descriptor));
    QVERIFY(report.readReport(input));
    QCOMPARE(report.buttons(), buttons);
    QCOMPARE(report.axes().size(), axes.size());
    for (int i = 0; i < axes.size(); ++i) {
        QVERIFY2(qAbs(report.axes().at(i) - axes.at(i)) < 0.01f, qPrintable(QString::number(report.axes().at(i))));
    }
    // One byte short of the report is ignored and keeps the values.
    QVERIFY(!report.readReport(input.chopped(1)));
    QVERIFY(!report.readReport({}));
    QCOMPARE(report.buttons(), buttons);
}

void MerovoHidReportTest::reportIdsSelectTheirFields()
{
    // Report 1: one 8-bit axis; report 2: 8 buttons.
    const QByteArray descriptor = inJoystickCollection(bytes({0x85, 0x01}) + kOneAxisItem
                                           + bytes({0x85, 0x02, 0x05, 0x09, 0x19, 0x01, 0x29, 0x08, 0x15, 0x00, 0x25, 0x01,
                                                    0x75, 0x01, 0x95, 0x08, 0x81, 0x02}));
    MerovoHidReport report;
    QVERIFY(report.setDescriptor(descriptor));
    QVERIFY(report.usesReportIds());
    QCOMPARE(report.reportBits(1), 8);
    QCOMPARE(report.reportBits(2), 8);

    // The id byte is not counted in the offsets: bit 0 after it is button 1.
    QVERIFY(report.readReport(bytes({0x02, 0x05})));
    QCOMPARE(report.buttons(), (QList<bool>{true, false, true, false, false, false, false, false}));
    QCOMPARE(report.axes(), QList<float>{0.0f});
    QVERIFY(report.readReport(bytes({0x01, 0x7F})));
    QCOMPARE(report.axes(), QList<float>{32767.0f});
    QCOMPARE(report.buttons().at(0), true);
    // An id without fields.
    QVERIFY(!report.readReport(bytes({0x03, 0x00})));
}

void MerovoHidReportTest::refusedDescriptorEmptiesTheReport()
{
    MerovoHidReport report;
    QVERIFY(report.setDescriptor(HidDescriptors::gamepad()));
    QVERIFY(!report.setDescriptor(bytes({0xFE})));
    QVERIFY(report.isEmpty());
    QVERIFY(report.axes().isEmpty() && report.buttons().isEmpty());
    QVERIFY(!report.readReport(bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
}

QTEST_GUILESS_MAIN(MerovoHidReportTest)
#include "MerovoHidReportTest.moc"
