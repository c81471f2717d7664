#include "GPSDriverLog.h"
#include "GPSDriverUBX.h"
#include "UbxScript.h"

#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

namespace {

struct UbxSetup
{
    explicit UbxSetup(bool withSatellites = true)
        : driver(&ScriptedReceiver::callback, &receiver, &gps, withSatellites ? &satellites : nullptr)
    {
        receiver.setScript(ubx.script());
        driver.setClock(receiver.clock());
    }

    int configure(uint8_t mode, uint32_t baud = 0)
    {
        GPSHelper::GPSConfig config;
        config.outputMode = mode;
        requested = baud;
        return driver.configure(requested, config);
    }
    // Queues the bytes and collects receive() results until the stream runs dry.
    QList<int> feed(const QByteArray &bytes)
    {
        receiver.queue(bytes);
        QList<int> results;
        for (int result; (result = driver.receive(100)) > 0;) {
            results.append(result);
        }
        return results;
    }

    UbxScript ubx;
    ScriptedReceiver receiver;
    sensor_gps_s gps;
    satellite_info_s satellites;
    GPSDriverUBX driver;
    uint32_t requested = 0;
};

// Little-endian payload writer.
struct Payload
{
    explicit Payload(int size) : bytes(size, '\0') {}
    Payload &u8(int at, uint8_t v) { bytes[at] = char(v); return *this; }
    Payload &u16(int at, uint16_t v) { qToLittleEndian(v, bytes.data() + at); return *this; }
    Payload &u32(int at, uint32_t v) { qToLittleEndian(v, bytes.data() + at); return *this; }
    Payload &i32(int at, int32_t v) { qToLittleEndian(v, bytes.data() + at); return *this; }
    QByteArray bytes;
};

QByteArray navPvt(uint8_t flags, int32_t lat, int32_t lon)
{
    Payload p(92);
    p.u16(4, 2026).u8(6, 12).u8(7, 15).u8(8, 12).u8(9, 30).u8(10, 5).u8(11, 7).i32(16, 250000000);
    p.u8(20, 3).u8(21, flags).u8(23, 17).i32(24, lon).i32(28, lat).i32(32, 450000).i32(36, 400000);
    p.u32(40, 1500).u32(44, 2500).i32(48, 1000).i32(52, -2000).i32(56, 300).i32(60, 2236).u32(68, 50);
    return UbxScript::frame(0x01, 0x07, p.bytes);
}

QByteArray navHpposllh(uint8_t invalid, int32_t lat, int8_t latHp, int32_t lon, int8_t lonHp)
{
    Payload p(36);
    p.u8(3, invalid).i32(8, lon).i32(12, lat).i32(16, 450000).i32(20, 400000);
    p.u8(24, uint8_t(lonHp)).u8(25, uint8_t(latHp)).u8(26, 5).u8(27, 3).u32(28, 140).u32(32, 210);
    return UbxScript::frame(0x01, 0x14, p.bytes);
}

QByteArray navSvin(uint32_t duration, uint32_t meanAcc, bool valid, bool active)
{
    // Zurich-ish, in centimetres of ECEF.
    Payload p(40);
    p.u32(8, duration).i32(12, 428362474).i32(16, 64655148).i32(20, 472577070).u32(28, meanAcc);
    p.u8(36, valid).u8(37, active);
    return UbxScript::frame(0x01, 0x3B, p.bytes);
}

const QByteArray kRtcmFrame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");

} // namespace

class GPSDriverUBXTest : public QObject
{
    Q_OBJECT

private slots:
    void lineSpeed_data();
    void lineSpeed();
    void boardKind_data();
    void boardKind();
    void fixedBase_data();
    void fixedBase();
    void surveyInThenRtcm();
    void rtcmSwitchAcknowledged_data();
    void rtcmSwitchAcknowledged();
    void rtkFixedPositionFromHpposllh();
    void navSatBeyondTwenty();
    void unwantedMessagesSwitchedOffOncePerSecond();
    void badFramesDropped();
    void resetTypes();
};

void GPSDriverUBXTest::lineSpeed_data()
{
    QTest::addColumn<uint32_t>("lineBaud");
    QTest::addColumn<bool>("valset");
    QTest::addColumn<QByteArray>("hardware");
    QTest::addColumn<uint32_t>("requested");
    QTest::addColumn<int>("result");
    QTest::addColumn<uint32_t>("finalBaud");
    QTest::addColumn<QList<uint32_t>>("tried");

    QTest::newRow("CFG-VALSET at 38400 moves to 115200")
        << 38400u << true << QByteArray("00190000") << 0u << 0 << 115200u << QList<uint32_t>{38400, 115200};
    QTest::newRow("legacy at 9600 ends at 38400")
        << 9600u << false << QByteArray("00070000") << 0u << 0 << 38400u << QList<uint32_t>{38400, 57600, 9600, 38400};
    QTest::newRow("legacy board kind 8 moves to 115200")
        << 9600u << false << QByteArray("00080000") << 0u << 0 << 115200u
        << QList<uint32_t>{38400, 57600, 9600, 38400, 115200};
    QTest::newRow("115200 asked: only 115200 tried")
        << 115200u << true << QByteArray("00190000") << 115200u << 0 << 115200u << QList<uint32_t>{115200};
    QTest::newRow("asked a speed the receiver is not at")
        << 9600u << true << QByteArray("00190000") << 115200u << -1 << 115200u << QList<uint32_t>{115200};
}

void GPSDriverUBXTest::lineSpeed()
{
    QFETCH(uint32_t, lineBaud);
    QFETCH(bool, valset);
    QFETCH(QByteArray, hardware);
    QFETCH(uint32_t, requested);
    QFETCH(int, result);
    QFETCH(uint32_t, finalBaud);
    QFETCH(QList<uint32_t>, tried);

    UbxSetup setup;
    setup.ubx.lineBaud = lineBaud;
    setup.ubx.speaksValset = valset;
    setup.ubx.hardwareVersion = hardware;
    setup.ubx.extensions = {"PROTVER=15.00"};
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, requested), result);
    QCOMPARE(setup.receiver.bauds, tried);
    if (result == 0) {
        QCOMPARE(setup.requested, finalBaud);
        QCOMPARE(setup.ubx.lineBaud, finalBaud);
        QCOMPARE(setup.driver.usesValset(), valset);
        QVERIFY(setup.driver.usesNavPvt());
    }
}

void GPSDriverUBXTest::boardKind_data()
{
    QTest::addColumn<QByteArray>("hardware");
    QTest::addColumn<QList<QByteArray>>("extensions");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint32_t>("measurementPeriod");

    QTest::newRow("M9") << QByteArray("00190000") << QList<QByteArray>{"PROTVER=32.00"} << 9 << 125u;
    QTest::newRow("F9P") << QByteArray("00190000") << QList<QByteArray>{"MOD=ZED-F9P"} << 10 << 200u;
    QTest::newRow("F9P L1L5") << QByteArray("00190000") << QList<QByteArray>{"FWVER=HPGL1L5 1.40"} << 12 << 200u;
    QTest::newRow("DAN-F10N") << QByteArray("000A0000") << QList<QByteArray>{"MOD=DAN-F10N"} << 13 << 100u;
    QTest::newRow("X20") << QByteArray("000B0000") << QList<QByteArray>{"PROTVER=40.00"} << 14 << 100u;
    // The kind is set once the first extension begins: without one it stays unknown.
    QTest::newRow("no extensions") << QByteArray("00190000") << QList<QByteArray>{} << 0 << 100u;
    QTest::newRow("unknown hardware") << QByteArray("0BAD\x01") << QList<QByteArray>{"MOD=X"} << 0 << 100u;
}

void GPSDriverUBXTest::boardKind()
{
    QFETCH(QByteArray, hardware);
    QFETCH(QList<QByteArray>, extensions);
    QFETCH(int, kind);
    QFETCH(uint32_t, measurementPeriod);

    UbxSetup setup;
    setup.ubx.hardwareVersion = hardware;
    setup.ubx.extensions = extensions;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    QCOMPARE(int(setup.driver.boardKind()), kind);
    const QHash<uint32_t, uint32_t> keys = setup.ubx.valsetKeys();
    QCOMPARE(keys.value(0x30210001), measurementPeriod);
    QCOMPARE(keys.value(0x20110021), 7u); // airborne
    QCOMPARE(keys.value(0x20910015 + 1), 10u); // NAV-SAT on UART1
    // USB rates are not set on the boards without USB.
    QCOMPARE(keys.contains(0x20910006 + 3), kind != 11 && kind != 13);
    // No constellation asked for: only the L5 health override on the newest boards.
    QCOMPARE(keys.contains(0x1031001F), false);
    QCOMPARE(keys.contains(0x10320001), kind == 13 || kind == 14);
}

void GPSDriverUBXTest::fixedBase_data()
{
    QTest::addColumn<bool>("valset");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("lat");
    QTest::addColumn<int>("latHp");

    QTest::newRow("CFG-VALSET north") << true << 47.123456789 << 471234567 << 89;
    QTest::newRow("CFG-VALSET south") << true << -47.123456789 << -471234567 << -89;
    QTest::newRow("legacy TMODE3") << false << 47.123456789 << 471234567 << 89;
}

void GPSDriverUBXTest::fixedBase()
{
    QFETCH(bool, valset);
    QFETCH(double, latitude);
    QFETCH(int, lat);
    QFETCH(int, latHp);

    UbxSetup setup;
    setup.ubx.speaksValset = valset;
    setup.ubx.lineBaud = valset ? 38400 : 9600;
    setup.ubx.hardwareVersion = valset ? "00190000" : "00080000";
    setup.driver.setBasePosition(latitude, 8.5, 500.25f, 1500.0f);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly), 0);
    QCOMPARE(int(setup.driver.dynamicModel()), 2); // stationary

    if (valset) {
        const QHash<uint32_t, uint32_t> keys = setup.ubx.valsetKeys();
        QCOMPARE(keys.value(0x20030001), 2u); // fixed
        QCOMPARE(keys.value(0x20030002), 1u); // LLH
        QCOMPARE(int32_t(keys.value(0x40030009)), lat);
        QCOMPARE(int8_t(keys.value(0x2003000C)), int8_t(latHp));
        QCOMPARE(int32_t(keys.value(0x4003000A)), 85000000);
        QCOMPARE(int32_t(keys.value(0x4003000B)), 50025); // cm
        QCOMPARE(keys.value(0x4003000F), 15000u);        // 0.1 mm
        // RTCM on at 1 Hz straight away.
        QCOMPARE(keys.value(0x209102BD + 1), 1u);
        QCOMPARE(keys.value(0x20910303 + 1), 1u);
        QCOMPARE(keys.value(0x30210001), 1000u);
    } else {
        QByteArray tmode;
        for (const UbxScript::Message &message : setup.ubx.received) {
            if (message.cls == 0x06 && message.id == 0x71) {
                tmode = message.payload;
            }
        }
        QCOMPARE(tmode.size(), 40);
        QCOMPARE(qFromLittleEndian<uint16_t>(tmode.constData() + 2), uint16_t(0x0102));
        QCOMPARE(qFromLittleEndian<int32_t>(tmode.constData() + 4), lat);
        QCOMPARE(int(int8_t(tmode.at(16))), latHp);
        QCOMPARE(qFromLittleEndian<uint32_t>(tmode.constData() + 20), 15000u);
        QCOMPARE(setup.ubx.count(0x06, 0x01), 1 + 4 + 6 + 1 + 6); // rates, RTCM off, NAV-SVIN off, RTCM on
    }
}

void GPSDriverUBXTest::surveyInThenRtcm()
{
    UbxSetup setup;
    setup.driver.setSurveyInSpecs(20000, 180);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly), 0);
    QHash<uint32_t, uint32_t> keys = setup.ubx.valsetKeys();
    QCOMPARE(keys.value(0x20030001), 1u); // survey-in
    QCOMPARE(keys.value(0x40030010), 180u);
    QCOMPARE(keys.value(0x40030011), 20000u);
    QCOMPARE(keys.value(0x20910088 + 1), 5u); // NAV-SVIN
    QCOMPARE(keys.value(0x209102BD + 1), 0u); // RTCM stays off

    // RTCM output is not searched before the survey ends: nothing to pass on yet, but the
    // assembler is there and frames pass through as soon as they come.
    (void) setup.feed(navSvin(42, 15000, false, true));
    QCOMPARE(setup.receiver.surveyReports.size(), 1);
    const SurveyInReport running = setup.receiver.surveyReports.last();
    QCOMPARE(running.flags, SurveyInReport::kActive);
    QCOMPARE(running.durationS, 42u);
    QCOMPARE(running.meanAccuracyMm, 1500u);
    QVERIFY(qAbs(running.latitudeDeg - 47.67863248) < 1e-6);
    QVERIFY(qAbs(running.longitudeDeg - 8.58318487) < 1e-6);
    QVERIFY(setup.ubx.count(0x06, 0x8A) > 0);

    const int valsetsBefore = setup.ubx.count(0x06, 0x8A);
    (void) setup.feed(navSvin(181, 9000, true, false));
    QCOMPARE(setup.receiver.surveyReports.last().flags, SurveyInReport::kValid);
    QCOMPARE(setup.ubx.count(0x06, 0x8A), valsetsBefore + 1);
    keys = setup.ubx.valsetKeys();
    QCOMPARE(keys.value(0x209102BD + 1), 1u);
    QCOMPARE(keys.value(0x20910088 + 1), 0u);
    QCOMPARE(keys.value(0x30210001), 1000u);

    (void) setup.feed(kRtcmFrame + navSvin(181, 9000, true, false).left(10) + kRtcmFrame);
    QCOMPARE(setup.receiver.rtcmFrames, (QList<QByteArray>{kRtcmFrame, kRtcmFrame}));
}

// After a survey-in the switch to RTCM output is judged by the receiver's acknowledgements
// as they come: late ones (after the next message, here the retry) still count; a refusal or
// silence after the retry fails it.
void GPSDriverUBXTest::rtcmSwitchAcknowledged_data()
{
    QTest::addColumn<bool>("valset");
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("sent"); // CFG-VALSET, or legacy CFG-MSG
    QTest::addColumn<QString>("logged");

    const QString on = QStringLiteral("RTCM output switched on");
    const QString refusedText = QStringLiteral("RTCM output refused by the receiver");
    const QString unanswered = QStringLiteral("RTCM output not acknowledged by the receiver");
    QTest::newRow("CFG-VALSET, acknowledged") << true << false << false << false << true << 1 << on;
    QTest::newRow("CFG-VALSET, acknowledged late") << true << true << false << false << true << 2 << on;
    QTest::newRow("CFG-VALSET, refused") << true << false << true << false << false << 1 << refusedText;
    QTest::newRow("CFG-VALSET, unanswered") << true << false << false << true << false << 2 << unanswered;
    // NAV-SVIN off, then six RTCM messages; a retry sends only what is not yet acknowledged.
    QTest::newRow("legacy, acknowledged") << false << false << false << false << true << 7 << on;
    QTest::newRow("legacy, acknowledged late") << false << true << false << false << true << 8 << on;
    QTest::newRow("legacy, refused") << false << false << true << false << false << 7 << refusedText;
    QTest::newRow("legacy, unanswered") << false << false << false << true << false << 14 << unanswered;
}

void GPSDriverUBXTest::rtcmSwitchAcknowledged()
{
    QFETCH(bool, valset);
    QFETCH(bool, late);
    QFETCH(bool, refused);
    QFETCH(bool, silent);
    QFETCH(bool, on);
    QFETCH(int, sent);
    QFETCH(QString, logged);

    static QStringList lines;
    lines.clear();
    GPSDriverLog::setSink([](GPSDriverLog::Level, const char *text) { lines.append(QString::fromUtf8(text)); });

    UbxSetup setup;
    setup.ubx.speaksValset = valset;
    setup.ubx.lineBaud = valset ? 38400 : 9600;
    setup.ubx.hardwareVersion = valset ? "00190000" : "00080000";
    setup.driver.setSurveyInSpecs(20000, 180);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly), 0);
    QCOMPARE(setup.driver.rtcmOutputSwitch(), GPSDriverUBX::RtcmOutputSwitch::NotRequested);
    setup.ubx.acksLate = late;
    setup.ubx.silent = silent;
    if (refused) {
        setup.ubx.nakKeys.insert(0x209102CC + 1); // RTCM 1077 on UART1
        setup.ubx.nakRates.insert(0xF54D);
    }
    const uint8_t switchId = valset ? 0x8A : 0x01;
    const int before = setup.ubx.count(0x06, switchId);

    (void) setup.feed(navSvin(181, 9000, true, false));
    // Reception drives the switch; the receiver's clock moves on with each empty read.
    for (int i = 0; i < 50 && setup.driver.rtcmOutputSwitch() == GPSDriverUBX::RtcmOutputSwitch::Pending; ++i) {
        (void) setup.driver.receive(100);
    }
    GPSDriverLog::setSink(nullptr);

    QCOMPARE(setup.driver.rtcmOutputSwitch(),
             on ? GPSDriverUBX::RtcmOutputSwitch::On : GPSDriverUBX::RtcmOutputSwitch::Failed);
    QCOMPARE(setup.ubx.count(0x06, switchId) - before, sent);
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(logged); }),
             qPrintable(lines.join(QLatin1Char('\n'))));

    // A later report of the finished survey does not switch again.
    (void) setup.feed(navSvin(186, 9000, true, false));
    QCOMPARE(setup.ubx.count(0x06, switchId) - before, sent);
}

void GPSDriverUBXTest::rtkFixedPositionFromHpposllh()
{
    UbxSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);

    // A 3D fix: position, velocity and time from NAV-PVT.
    QCOMPARE(setup.feed(navPvt(0x01, 471234567, 85000000)), QList<int>{1});
    QCOMPARE(int(setup.gps.fixType), 3);
    QCOMPARE(setup.gps.latitudeDeg, 47.1234567);
    QCOMPARE(setup.gps.altitudeMslM, 400.0);
    QCOMPARE(setup.gps.horizontalAccuracyM, 1.5f);
    QCOMPARE(setup.gps.velEastMps, -2.0f);
    QCOMPARE(int(setup.gps.satellitesUsed), 17);
    QVERIFY(setup.gps.velocityValid);
    QCOMPARE(setup.receiver.clocks.size(), 1);
    QCOMPARE(setup.gps.utcTimeUs % 1000000u, uint64_t(250000));

    // A fix below RTK fixed: the high-precision message changes nothing.
    setup.receiver.queue(navHpposllh(0, 100000000, 5, 100000000, 5));
    QCOMPARE(setup.driver.receive(100), -1);
    QCOMPARE(setup.gps.latitudeDeg, 47.1234567);

    // RTK fixed (carrier solution 2): NAV-PVT keeps its hands off the position.
    const uint8_t fixedFlags = 0x01 | 0x02 | (2 << 6);
    QCOMPARE(setup.feed(navPvt(fixedFlags, 100, 100) + navHpposllh(0, 471234567, 89, 85000000, -3)), QList<int>{1});
    QCOMPARE(int(setup.gps.fixType), 6);
    QVERIFY(qAbs(setup.gps.latitudeDeg - 47.123456789) < 1e-12);
    QVERIFY(qAbs(setup.gps.longitudeDeg - 8.499999997) < 1e-12);
    QVERIFY(qAbs(setup.gps.horizontalAccuracyM - 0.014f) < 1e-6f);
    QVERIFY(qAbs(setup.gps.altitudeMslM - 400.0003) < 1e-9);

    // No fix: fix type 0, velocity not valid.
    QCOMPARE(setup.feed(navPvt(0x00, 1, 1)), QList<int>{1});
    QCOMPARE(int(setup.gps.fixType), 0);
    QVERIFY(!setup.gps.velocityValid);
}

void GPSDriverUBXTest::navSatBeyondTwenty()
{
    UbxSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);

    Payload sat(8 + 35 * 12);
    sat.u8(4, 1).u8(5, 35);
    for (int i = 0; i < 35; ++i) {
        const int at = 8 + i * 12;
        sat.u8(at, 0).u8(at + 1, uint8_t(i + 1)).u8(at + 2, uint8_t(30 + i)).u8(at + 3, 45);
        sat.u16(at + 4, uint16_t(i == 0 ? 359 : 180)).u32(at + 8, i % 2 ? 0x08 : 0);
    }
    sat.u8(8 + 12 * 3, 2).u8(8 + 12 * 3 + 1, 5); // Galileo 5
    const QByteArray frame = UbxScript::frame(0x01, 0x35, sat.bytes);

    QCOMPARE(setup.feed(frame + navPvt(0x01, 1, 1)), QList<int>{3});
    QCOMPARE(int(setup.satellites.satelliteCount), 20);
    QCOMPARE(int(setup.satellites.satelliteIds[0]), 1);
    QCOMPARE(int(setup.satellites.azimuths[0]), 254); // 359 degrees in eight bits
    QCOMPARE(int(setup.satellites.azimuths[1]), 127);
    QCOMPARE(int(setup.satellites.nmeaNumbers[3]), 215);
    QCOMPARE(int(setup.satellites.usedFlags[1]), 1);
    QCOMPARE(int(setup.satellites.signalStrengths[19]), 49);

    // A bad checksum at the end: the record as far as it was filled, nothing reported.
    QByteArray broken = frame;
    broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0xFF);
    setup.satellites = satellite_info_s();
    QCOMPARE(setup.feed(broken), QList<int>());
    QCOMPARE(int(setup.satellites.satelliteCount), 20);
    QCOMPARE(int(setup.satellites.satelliteIds[19]), 20);
    QCOMPARE(setup.satellites.timestamp, uint64_t(0));

    UbxSetup without(false);
    QCOMPARE(without.configure(GPSHelper::PositionOnly), 0);
    QCOMPARE(without.ubx.valsetKeys().value(0x20910015 + 1), 0u);
}

void GPSDriverUBXTest::unwantedMessagesSwitchedOffOncePerSecond()
{
    UbxSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    const auto rawxOffRequests = [&setup] {
        int count = 0;
        for (const UbxScript::Message &message : setup.ubx.received) {
            if (message.cls == 0x06 && message.id == 0x8A
                && UbxScript::valsetPairs(message.payload).contains(qMakePair(0x209102A4u + 1, 0u))) {
                ++count;
            }
        }
        return count;
    };
    const QByteArray rawx = UbxScript::frame(0x02, 0x15, QByteArray(16, '\0'));
    (void) setup.feed(rawx + rawx + rawx);
    QCOMPARE(rawxOffRequests(), 1);
    setup.receiver.advance(1100000);
    (void) setup.feed(rawx);
    QCOMPARE(rawxOffRequests(), 2);

    // Messages the receiver should not send on a CFG-VALSET receiver are dropped quietly.
    const int before = setup.ubx.received.size();
    setup.receiver.advance(1100000);
    (void) setup.feed(UbxScript::frame(0x01, 0x02, QByteArray(28, '\0'))); // NAV-POSLLH, superseded by NAV-PVT
    QCOMPARE(setup.ubx.received.size(), before);
}

void GPSDriverUBXTest::badFramesDropped()
{
    UbxSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    QByteArray bad = navPvt(0x01, 5, 5);
    bad[20] = char(bad.at(20) ^ 0x01);
    // A known message with an unexpected length is not read at all.
    const QByteArray shortPvt = UbxScript::frame(0x01, 0x07, QByteArray(40, '\x11'));
    QCOMPARE(setup.feed(bad + shortPvt + navPvt(0x01, 10, 20)), QList<int>{1});
    QCOMPARE(setup.gps.latitudeDeg, 10e-7);

    // A warning longer than 91 bytes is cut, so its checksum fails and nothing is logged.
    QTest::ignoreMessage(QtWarningMsg, "ubx msg: antenna\\x01short");
    GPSDriverLog::setSink([](GPSDriverLog::Level, const char *text) { qWarning("%s", text); });
    (void) setup.feed(UbxScript::frame(0x04, 0x01, QByteArray(120, 'x')) + UbxScript::frame(0x04, 0x01, "antenna\x01short"));
    GPSDriverLog::setSink(nullptr);
}

void GPSDriverUBXTest::resetTypes()
{
    UbxSetup setup;
    const int writes = setup.receiver.writes.size();
    QCOMPARE(setup.driver.reset(GPSRestartType(0)), -2);
    QCOMPARE(setup.receiver.writes.size(), writes);
    QCOMPARE(setup.driver.reset(GPSRestartType::Cold), 0);
    QCOMPARE(setup.ubx.received.last().cls, uint8_t(0x06));
    QCOMPARE(setup.ubx.received.last().id, uint8_t(0x04));
    QCOMPARE(setup.ubx.received.last().payload, QByteArray::fromHex("ffff0100"));
}

QTEST_GUILESS_MAIN(GPSDriverUBXTest)
#include "GPSDriverUBXTest.moc"
