#include "GPSDriverSBF.h"
#include "SeptentrioScript.h"

#include <QtCore/QtEndian>
#include <QtTest/QTest>

#include <cmath>

namespace {

struct SbfSetup
{
    explicit SbfSetup(bool withSatellites = true)
        : driver(&ScriptedReceiver::callback, &receiver, &gps, withSatellites ? &satellites : nullptr)
    {
        receiver.setScript(septentrio.script());
        driver.setClock(receiver.clock());
    }
    int configure(uint8_t mode)
    {
        GPSHelper::GPSConfig config;
        config.outputMode = mode;
        baud = 0;
        return driver.configure(baud, config);
    }
    int feed(const QByteArray &bytes)
    {
        receiver.queue(bytes);
        return driver.receive(100);
    }

    SeptentrioScript septentrio;
    ScriptedReceiver receiver;
    sensor_gps_s gps;
    satellite_info_s satellites;
    GPSDriverSBF driver;
    uint32_t baud = 0;
};

// One SBF block of the given length with its CRC; fields written by the caller's lambda.
template<typename Fill>
QByteArray sbfBlock(uint16_t number, uint16_t length, Fill fill, uint32_t tow = 500000, uint16_t week = 2400)
{
    QByteArray block(qMax<int>(length, 96), '\0');
    block[0] = '$';
    block[1] = '@';
    qToLittleEndian<uint16_t>(number, block.data() + 4);
    qToLittleEndian<uint16_t>(length, block.data() + 6);
    qToLittleEndian<uint32_t>(tow, block.data() + 8);
    qToLittleEndian<uint16_t>(week, block.data() + 12);
    fill(block.data());
    block.truncate(qMax<int>(length, 8));
    const int crcLength = int(block.size()) - 4;
    qToLittleEndian<uint16_t>(GPSDriverSBF::crc16(reinterpret_cast<const uint8_t *>(block.constData()) + 4,
                                                  size_t(qMax(crcLength, 0))),
                              block.data() + 2);
    return block;
}

QByteArray pvtGeodetic(uint8_t mode, uint8_t satellites, float vn = 1.0f, float cog = 90.0f, uint16_t length = 96)
{
    return sbfBlock(4007, length, [=](char *b) {
        b[14] = char(mode);
        b[15] = 0;
        qToLittleEndian<double>(47.5 * M_PI / 180.0, b + 16);
        qToLittleEndian<double>(8.25 * M_PI / 180.0, b + 24);
        qToLittleEndian<double>(450.0, b + 32);
        qToLittleEndian<float>(48.0f, b + 40);
        qToLittleEndian<float>(vn, b + 44);
        qToLittleEndian<float>(4.0f, b + 48);
        qToLittleEndian<float>(0.5f, b + 52);
        qToLittleEndian<float>(cog, b + 56);
        b[74] = char(satellites);
        qToLittleEndian<uint16_t>(300, b + 90);
        qToLittleEndian<uint16_t>(500, b + 92);
    });
}

QByteArray dop()
{
    return sbfBlock(4001, 24, [](char *b) {
        qToLittleEndian<uint16_t>(90, b + 20);
        qToLittleEndian<uint16_t>(150, b + 22);
    });
}

QByteArray velCov()
{
    return sbfBlock(5908, 28, [](char *b) {
        qToLittleEndian<float>(0.2f, b + 16);
        qToLittleEndian<float>(0.7f, b + 20);
        qToLittleEndian<float>(0.3f, b + 24);
    });
}

} // namespace

class GPSDriverSBFTest : public QObject
{
    Q_OBJECT

private slots:
    void configure_data();
    void configure();
    void baseStation();
    void decode();
    void shortAndLongBlocksDropped();
    void resetCommands();
};

void GPSDriverSBFTest::configure_data()
{
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("comSettings");

    QTest::newRow("COM2") << QByteArray("COM2>") << QByteArray() << 0 << 0 << true;
    QTest::newRow("USB1: no port settings") << QByteArray("USB1>") << QByteArray() << 0 << 0 << false;
    QTest::newRow("no prompt") << QByteArray() << QByteArray() << 0 << -1 << false;
    QTest::newRow("output off refused") << QByteArray("COM1>") << QByteArray("setSBFOutput, Stream1, COM1, none") << -1
                                        << -1 << false;
    QTest::newRow("stream answered at the last attempt")
        << QByteArray("COM1>") << QByteArray("setSBFOutput, Stream1, COM1, PVT") << 5 << 0 << true;
    QTest::newRow("stream never answered")
        << QByteArray("COM1>") << QByteArray("setSBFOutput, Stream1, COM1, PVT") << 6 << -1 << true;
}

void GPSDriverSBFTest::configure()
{
    QFETCH(QByteArray, prompt);
    QFETCH(QByteArray, refused);
    QFETCH(int, refusals);
    QFETCH(int, result);
    QFETCH(bool, comSettings);

    SbfSetup setup;
    setup.septentrio.prompt = prompt;
    if (!refused.isEmpty()) {
        setup.septentrio.refused = {refused};
        setup.septentrio.refusalsLeft = refusals;
    }
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), result);
    QCOMPARE(setup.baud, 115200u);
    QCOMPARE(setup.receiver.bauds, QList<uint32_t>{115200});
    // Correction inputs off on every port first.
    QCOMPARE(setup.receiver.writes.mid(1, 6),
             (QList<QByteArray>{"setDataInOut,COM1,,-RTCMv3-RTCMv2-CMRv2\n", "setDataInOut,COM2,,-RTCMv3-RTCMv2-CMRv2\n",
                                "setDataInOut,USB1,,-RTCMv3-RTCMv2-CMRv2\n", "setDataInOut,USB2,,-RTCMv3-RTCMv2-CMRv2\n",
                                "setDataInOut,USB3,,-RTCMv3-RTCMv2-CMRv2\n", "setDataInOut,USB4,,-RTCMv3-RTCMv2-CMRv2\n"}));
    const QByteArray port = prompt.left(4);
    QCOMPARE(setup.receiver.writes.contains("setCOMSettings, " + port + ", baud115200\n"), comSettings);
    if (result == 0) {
        QCOMPARE(QByteArray(setup.driver.portName()), port);
        QVERIFY(setup.receiver.writes.contains("setReceiverDynamics, high, UAV\n"));
        QVERIFY(setup.receiver.writes.contains("setAttitudeOffset, 0.000, 0.000\n"));
        QCOMPARE(setup.receiver.writes.last(), QByteArray("setDataInOut, USB1, Auto, RTCMv3+SBF\n"));
    }
}

void GPSDriverSBFTest::baseStation()
{
    SbfSetup survey;
    QCOMPARE(survey.configure(GPSHelper::RtcmOnly), 0);
    QVERIFY(survey.receiver.writes.contains("setPVTMode, Static, All, auto\n"));
    QVERIFY(survey.receiver.writes.contains("setSBFOutput, Stream1, USB1, +PVTGeodetic, msec500\n"));
    QVERIFY(survey.receiver.writesStartingWith("setAttitudeOffset").isEmpty());

    survey.receiver.advance(12500000);
    QCOMPARE(survey.feed(pvtGeodetic(4, 12)), GPSHelper::kSatellitesUpdated | GPSHelper::kRtcmOrSurveyDelivered);
    QCOMPARE(survey.receiver.surveyReports.size(), 1);
    const SurveyInReport report = survey.receiver.surveyReports.first();
    QCOMPARE(report.flags, uint8_t(SurveyInReport::kValid | SurveyInReport::kActive));
    QCOMPARE(report.durationS, 12u);
    QCOMPARE(report.meanAccuracyMm, 40u); // (300 + 500) / 20
    QVERIFY(qAbs(report.latitudeDeg - 47.5) < 1e-9);
    QCOMPARE(report.altitudeM, 450.0f);

    const QByteArray frame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
    QCOMPARE(survey.feed(frame), GPSHelper::kRtcmOrSurveyDelivered);
    QCOMPARE(survey.receiver.rtcmFrames, QList<QByteArray>{frame});

    SbfSetup fixed;
    fixed.driver.setBasePosition(47.5, 8.25, 400.0f, 10.0f);
    QCOMPARE(fixed.configure(GPSHelper::RtcmOnly), 0);
    QVERIFY(fixed.receiver.writes.contains("setStaticPosGeodetic, Geodetic1, 47.500000, 8.250000, 400.000000\n"));
    QVERIFY(fixed.receiver.writes.contains("setPVTMode, Static, , Geodetic1\n"));
}

void GPSDriverSBFTest::decode()
{
    SbfSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);

    // Before DOP and velocity covariance: filled, but no position bit.
    QCOMPARE(setup.feed(pvtGeodetic(4, 14)), GPSHelper::kSatellitesUpdated);
    QCOMPARE(int(setup.gps.fixType), 6);
    QCOMPARE(int(setup.satellites.satelliteCount), 14);
    QCOMPARE(setup.feed(dop() + velCov()), -1);
    QCOMPARE(setup.gps.hdop, 0.9f);
    QCOMPARE(setup.gps.speedAccuracyMps, 0.7f);

    QCOMPARE(setup.feed(pvtGeodetic(5, 255)), GPSHelper::kPositionUpdated);
    QCOMPARE(int(setup.gps.fixType), 5);
    QCOMPARE(int(setup.gps.satellitesUsed), 0);
    QVERIFY(qAbs(setup.gps.latitudeDeg - 47.5) < 1e-9);
    QCOMPARE(setup.gps.altitudeMslM, 402.0);
    QCOMPARE(setup.gps.horizontalAccuracyM, 1.5f);
    QCOMPARE(setup.gps.velDownMps, -0.5f);
    QVERIFY(qAbs(setup.gps.courseRad - float(M_PI / 2)) < 1e-6f);
    QVERIFY(setup.gps.velocityValid);
    // Week 2400, 500 s: 2026-01-04 00:08:20 without leap seconds.
    QCOMPARE(setup.receiver.clocks.last().seconds, int64_t(315964800) + 2400 * 604800 + 500);

    QCOMPARE(setup.feed(pvtGeodetic(1, 255, 700.0f, 400.0f)), GPSHelper::kPositionUpdated);
    QVERIFY(!setup.gps.velocityValid);
    QVERIFY(std::isnan(setup.gps.courseRad));
    QCOMPARE(int(setup.gps.fixType), 3);
}

void GPSDriverSBFTest::shortAndLongBlocksDropped()
{
    SbfSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly), 0);
    // A PVTGeodetic too short for the fields it would be read for, with a good CRC.
    QCOMPARE(setup.feed(pvtGeodetic(4, 9, 1.0f, 90.0f, 40)), -1);
    // Longer than any block decoded here.
    QCOMPARE(setup.feed(pvtGeodetic(4, 9, 1.0f, 90.0f, 200)), -1);
    QCOMPARE(int(setup.satellites.satelliteCount), 0);
    QCOMPARE(setup.gps.timestamp, uint64_t(0));
    // A bad CRC.
    QByteArray bad = pvtGeodetic(4, 9);
    bad[20] = char(bad.at(20) ^ 1);
    QCOMPARE(setup.feed(bad + pvtGeodetic(4, 9)), GPSHelper::kSatellitesUpdated);
    QCOMPARE(int(setup.satellites.satelliteCount), 9);
}

void GPSDriverSBFTest::resetCommands()
{
    SbfSetup setup;
    QCOMPARE(setup.driver.reset(GPSRestartType::Warm), 0);
    QCOMPARE(setup.receiver.writes.last(), QByteArray("SSSSSSSSSS\nExeResetReceiver, soft, PVTData\n"));
    QCOMPARE(setup.driver.reset(GPSRestartType(7)), -2);
    setup.septentrio.refused = {"SSSSSSSSSS\nExe"};
    QCOMPARE(setup.driver.reset(GPSRestartType::Cold), -2);
}

QTEST_GUILESS_MAIN(GPSDriverSBFTest)
#include "GPSDriverSBFTest.moc"
