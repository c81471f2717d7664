#include "AshtechScript.h"
#include "FemtoScript.h"
#include "GPSDriverFemto.h"
#include "GPSDriverLog.h"

#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include <cmath>

namespace {

struct FemtoSetup
{
    explicit FemtoSetup(bool withSatellites = true)
        : driver(&ScriptedReceiver::callback, &receiver, &gps, withSatellites ? &satellites : nullptr)
    {
        receiver.setScript(femto.script());
        driver.setClock(receiver.clock());
    }
    int configure(uint8_t mode, uint32_t requested = 0)
    {
        GPSHelper::GPSConfig config;
        config.outputMode = mode;
        baud = requested;
        return driver.configure(baud, config);
    }
    QList<int> feed(const QByteArray &bytes)
    {
        receiver.queue(bytes);
        QList<int> results;
        for (int result; (result = driver.receive(50)) > 0;) {
            results.append(result);
        }
        return results;
    }

    FemtoScript femto;
    ScriptedReceiver receiver;
    sensor_gps_s gps;
    satellite_info_s satellites;
    GPSDriverFemto driver;
    uint32_t baud = 0;
};

QByteArray femtoFrame(uint16_t id, const QByteArray &body)
{
    QByteArray frame(28, '\0');
    frame[0] = char(0xAA);
    frame[1] = char(0x44);
    frame[2] = char(0x12);
    frame[3] = char(28);
    qToLittleEndian<uint16_t>(id, frame.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(body.size()), frame.data() + 8);
    frame += body;
    const uint32_t crc = GPSDriverFemto::crc32(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size()));
    QByteArray tail(4, '\0');
    qToLittleEndian<uint32_t>(crc, tail.data());
    return frame + tail;
}

QByteArray uavGpsB(int size = 88)
{
    QByteArray body(qMax(size, 88), '\0');
    char *b = body.data();
    qToLittleEndian<uint64_t>(1765800000123456ull, b);
    qToLittleEndian<int32_t>(475000000, b + 8);
    qToLittleEndian<int32_t>(-82500000, b + 12);
    qToLittleEndian<int32_t>(400250, b + 16);
    qToLittleEndian<int32_t>(448000, b + 20);
    qToLittleEndian<float>(0.02f, b + 32);
    qToLittleEndian<float>(3.0f, b + 60);
    qToLittleEndian<float>(270.0f, b + 80);
    b[84] = 6;
    b[85] = 1;
    b[86] = 23;
    b[87] = 6;
    body.truncate(size);
    return femtoFrame(GPSDriverFemto::kUavGpsB, body);
}

QByteArray uavStatusB(uint32_t announced, int blocks)
{
    QByteArray body(40 + blocks * 8, '\0');
    qToLittleEndian<uint32_t>(announced, body.data() + 36);
    for (int i = 0; i < blocks; ++i) {
        char *block = body.data() + 40 + i * 8;
        block[0] = char(i + 1);
        block[1] = char(i + 65);
        block[2] = char(40);
        block[3] = char(30);
        block[4] = char(200);
    }
    return femtoFrame(GPSDriverFemto::kUavStatusB, body);
}

} // namespace

class GPSDriverFemtoTest : public QObject
{
    Q_OBJECT

private slots:
    void configure_data();
    void configure();
    void decode();
    void shortFramesDropped();
    void surveyInThenRtcm();
    void fixedBase();
};

void GPSDriverFemtoTest::configure_data()
{
    QTest::addColumn<uint8_t>("mode");
    QTest::addColumn<uint32_t>("requested");
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("result");

    QTest::newRow("position output") << uint8_t(GPSHelper::PositionOnly) << 0u << QByteArray() << 0 << 0;
    QTest::newRow("9600 asked") << uint8_t(GPSHelper::PositionOnly) << 9600u << QByteArray() << 0 << -1;
    QTest::newRow("position and RTCM") << uint8_t(GPSHelper::PositionAndRtcm) << 0u << QByteArray() << 0 << -1;
    QTest::newRow("UNLOGALL at the second round") << uint8_t(GPSHelper::PositionOnly) << 115200u
                                                  << QByteArray("UNLOGALL") << 1 << 0;
    QTest::newRow("VERSION never answered") << uint8_t(GPSHelper::PositionOnly) << 0u << QByteArray("VERSION") << -1
                                            << -1;
    QTest::newRow("20 Hz not authorised") << uint8_t(GPSHelper::PositionOnly) << 0u
                                          << QByteArray("LOG UAVGPSB 0.05") << -1 << 0;
}

void GPSDriverFemtoTest::configure()
{
    QFETCH(uint8_t, mode);
    QFETCH(uint32_t, requested);
    QFETCH(QByteArray, refused);
    QFETCH(int, refusals);
    QFETCH(int, result);

    FemtoSetup setup;
    if (!refused.isEmpty()) {
        setup.femto.refusals.insert(refused, refusals);
    }
    QStringList warnings;
    static QStringList *sink = nullptr;
    sink = &warnings;
    GPSDriverLog::setSink([](GPSDriverLog::Level, const char *text) { sink->append(QString::fromUtf8(text)); });
    QCOMPARE(setup.configure(mode, requested), result);
    GPSDriverLog::setSink(nullptr);
    if (result != 0) {
        if (requested == 9600 || mode == GPSHelper::PositionAndRtcm) {
            QVERIFY(setup.receiver.writes.isEmpty());
        }
        return;
    }
    QCOMPARE(setup.baud, 115200u);
    QVERIFY(setup.receiver.writes.contains("LOG UAVGPSB 0.1\r\n"));
    QVERIFY(setup.receiver.writes.contains("LOG UAVSTATUSB 1\r\n"));
    QCOMPARE(setup.receiver.writesStartingWith("UNLOGALL").size(), refused == "UNLOGALL" ? 2 : 1);
    if (refused == "LOG UAVGPSB 0.05") {
        QCOMPARE(warnings, QStringList{"Femto: command LOG UAVGPSB 0.05 failed,maybe no authorization"});
    } else {
        QVERIFY(warnings.isEmpty());
    }
}

void GPSDriverFemtoTest::decode()
{
    FemtoSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    QCOMPARE(setup.feed(uavGpsB()), QList<int>{1});
    QCOMPARE(setup.gps.utcTimeUs, 1765800000123456ull);
    QCOMPARE(setup.gps.latitudeDeg, 47.5);
    QCOMPARE(setup.gps.longitudeDeg, -8.25);
    QCOMPARE(setup.gps.altitudeMslM, 400.25);
    QCOMPARE(setup.gps.horizontalAccuracyM, 0.02f);
    QCOMPARE(setup.gps.velNorthMps, 3.0f);
    QCOMPARE(int(setup.gps.fixType), 6);
    QCOMPARE(int(setup.gps.satellitesUsed), 23);
    QVERIFY(qAbs(setup.gps.headingRad - float(-M_PI / 2)) < 1e-6f);

    QCOMPARE(setup.feed(uavStatusB(25, 23)), QList<int>{2});
    QCOMPARE(int(setup.satellites.satelliteCount), 20);
    QCOMPARE(int(setup.satellites.nmeaNumbers[19]), 84);
    QCOMPARE(int(setup.satellites.azimuths[0]), 200);

    // A bad CRC.
    QByteArray bad = uavGpsB();
    bad[40] = char(bad.at(40) ^ 1);
    QCOMPARE(setup.feed(bad), QList<int>());
}

void GPSDriverFemtoTest::shortFramesDropped()
{
    FemtoSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    // A position log shorter than the record read from it, with a good CRC.
    QCOMPARE(setup.feed(uavGpsB(60)), QList<int>());
    QCOMPARE(setup.gps.timestamp, uint64_t(0));
    // A satellite count beyond the blocks the body holds: only those blocks.
    QCOMPARE(setup.feed(uavStatusB(25, 3)), QList<int>{2});
    QCOMPARE(int(setup.satellites.satelliteCount), 3);
    // More than 256 bytes of frame.
    QCOMPARE(setup.feed(uavStatusB(30, 30)), QList<int>());
    QCOMPARE(int(setup.satellites.satelliteCount), 3);
}

void GPSDriverFemtoTest::surveyInThenRtcm()
{
    FemtoSetup setup;
    setup.driver.setSurveyInSpecs(20000, 120);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly), 0);
    QVERIFY(setup.receiver.writes.contains("POSAVE ON \r\n"));
    QVERIFY(setup.receiver.writes.contains("LOG GPGGA 1 \r\n"));
    QCOMPARE(setup.receiver.surveyReports.size(), 1);
    QCOMPARE(setup.receiver.surveyReports.last().flags, SurveyInReport::kActive);

    // Averaging: a report each second while GGA comes in.
    setup.receiver.advance(2000000);
    QCOMPARE(setup.feed(AshtechScript::line("$GPGGA,123519,4730.000,N,00815.000,E,1,12,0.9,400.0,M,48.0,M,,")),
             QList<int>{2});
    QCOMPARE(setup.receiver.surveyReports.last().durationS, 2u);
    QCOMPARE(int(setup.satellites.satelliteCount), 12);
    QVERIFY(setup.receiver.writesStartingWith("LOG RTCM").isEmpty());

    // Quality 7: the averaged position, then RTCM on; once only.
    const QByteArray fixed = AshtechScript::line("$GNGGA,123520,4730.000,N,00815.000,W,7,14,0.9,401.5,M,48.0,M,,");
    QCOMPARE(setup.feed(fixed + fixed), (QList<int>{2, 2}));
    const SurveyInReport done = setup.receiver.surveyReports.last();
    QCOMPARE(done.flags, SurveyInReport::kValid);
    QCOMPARE(done.latitudeDeg, 47.5);
    QCOMPARE(done.longitudeDeg, -8.25);
    QCOMPARE(done.altitudeM, 401.5f);
    QCOMPARE(setup.receiver.writesStartingWith("LOG RTCM 1").size(), 1);

    const QByteArray frame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
    (void) setup.feed(frame);
    QCOMPARE(setup.receiver.rtcmFrames, QList<QByteArray>{frame});
}

void GPSDriverFemtoTest::fixedBase()
{
    FemtoSetup setup;
    setup.driver.setBasePosition(47.5, 8.25, 400.0f, 10.0f);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly), 0);
    QVERIFY(setup.receiver.writes.contains("FIX POSITION 47.50000000 8.25000000 400.00000\r\n"));
    QCOMPARE(setup.receiver.writesStartingWith("LOG RTCM 1").size(), 1);
    QCOMPARE(setup.receiver.surveyReports.size(), 1);
    QCOMPARE(setup.receiver.surveyReports.first().flags, SurveyInReport::kValid);

    FemtoSetup refused;
    refused.femto.refusals.insert("FIX", -1);
    refused.driver.setBasePosition(47.5, 8.25, 400.0f, 10.0f);
    QCOMPARE(refused.configure(GPSHelper::RtcmOnly), 0);
    QVERIFY(refused.receiver.writesStartingWith("LOG RTCM").isEmpty());
    QVERIFY(refused.receiver.surveyReports.isEmpty());
}

QTEST_GUILESS_MAIN(GPSDriverFemtoTest)
#include "GPSDriverFemtoTest.moc"
