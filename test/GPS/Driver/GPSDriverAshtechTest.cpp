#include "AshtechScript.h"
#include "GPSDriverAshtech.h"

#include <QtTest/QTest>

#include <cmath>

namespace {

QByteArray ashtechLine(const char *text)
{
    return AshtechScript::line(QByteArray(text));
}

struct AshtechSetup
{
    explicit AshtechSetup(bool withSatellites = true)
        : driver(&ScriptedReceiver::callback, &receiver, &gps, withSatellites ? &satellites : nullptr)
    {
        receiver.setScript(ashtech.script());
        driver.setClock(receiver.clock());
    }

    int configure(uint8_t mode, uint32_t baud = 0)
    {
        GPSHelper::GPSConfig config;
        config.outputMode = mode;
        requested = baud;
        return driver.configure(requested, config);
    }

    // Queues the sentences, checksums added, and returns each receive() result until the stream runs dry.
    QList<int> feed(const QList<QByteArray> &sentences)
    {
        for (const QByteArray &sentence : sentences) {
            receiver.queue(ashtechLine(sentence.constData()));
        }
        return drain();
    }
    // The same for bytes queued as they are.
    QList<int> feedRaw(const QByteArray &bytes)
    {
        receiver.queue(bytes);
        return drain();
    }
    QList<int> drain()
    {
        QList<int> results;
        for (int result; (result = driver.receive(100)) > 0;) {
            results.append(result);
        }
        return results;
    }

    AshtechScript ashtech;
    ScriptedReceiver receiver;
    sensor_gps_s gps;
    satellite_info_s satellites;
    GPSDriverAshtech driver;
    uint32_t requested = 0;
};

const QByteArray kPosition = "$PASHR,POS,13,20,123519.00,4807.0380,N,01131.0000,E,545.4,,90.0,1.9438446,-0.5,1.8,0.9,1.2,1.0,FW";

} // namespace

class GPSDriverAshtechTest : public QObject
{
    Q_OBJECT

private slots:
    void configure_data();
    void configure();
    void rtcmCommandsByMode();
    void decode();
    void positionSentenceWinsOverGga();
    void satellitesBeyondTwenty();
    void surveyIn_data();
    void surveyIn();
    void fixedBase();
    void rtcmPassesThrough();
    void badSentencesDropped();
};

void GPSDriverAshtechTest::configure_data()
{
    QTest::addColumn<uint32_t>("lineBaud");
    QTest::addColumn<uint32_t>("requested");
    QTest::addColumn<bool>("answersRid");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("speedCommands");

    QTest::newRow("answers at 115200") << 115200u << 0u << true << 0 << 0;
    QTest::newRow("answers at 38400, moved up") << 38400u << 0u << true << 0 << 1;
    QTest::newRow("host asks 115200, receiver at 9600") << 9600u << 115200u << true << -1 << 0;
    QTest::newRow("silent") << 0u << 0u << true << -1 << 0;
    QTest::newRow("no receiver id") << 115200u << 0u << false << -1 << 0;
}

void GPSDriverAshtechTest::configure()
{
    QFETCH(uint32_t, lineBaud);
    QFETCH(uint32_t, requested);
    QFETCH(bool, answersRid);
    QFETCH(int, result);
    QFETCH(int, speedCommands);

    AshtechSetup setup;
    setup.ashtech.lineBaud = lineBaud;
    setup.ashtech.answersRid = answersRid;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, requested), result);
    const QList<QByteArray> speeds = setup.receiver.writesStartingWith("$PASHS,SPD");
    QCOMPARE(speeds.size(), speedCommands);
    if (speedCommands) {
        QCOMPARE(speeds.first(), QByteArray("$PASHS,SPD,B,9\r\n")); // the port letter from the reply
        QCOMPARE(setup.receiver.bauds.last(), 115200u);
    }
    if (result == 0) {
        QCOMPARE(setup.requested, 115200u);
        QVERIFY(setup.driver.receiverIsMb2());
        QCOMPARE(setup.driver.portLetter(), 'B');
        QVERIFY(setup.receiver.writes.contains("$PASHS,NME,POS,B,ON,0.05\r\n"));
        QVERIFY(setup.receiver.writes.contains("$PASHS,SNS,DUO,2\r\n"));
        QVERIFY(setup.receiver.writes.contains("$PASHS,NME,HDT,B,ON,0.05\r\n"));
    }
}

void GPSDriverAshtechTest::rtcmCommandsByMode()
{
    AshtechSetup rover;
    QCOMPARE(rover.configure(GPSHelper::PositionAndRtcm, 115200), 0);
    QCOMPARE(rover.receiver.writesStartingWith("$PASHS,RT3").size(), 13);
    QVERIFY(rover.receiver.writesStartingWith("$PASHS,NME,POS,B,ON,0.2").isEmpty());
    QVERIFY(rover.receiver.surveyReports.isEmpty());

    AshtechSetup base;
    QCOMPARE(base.configure(GPSHelper::RtcmOnly, 115200), 0);
    QVERIFY(base.receiver.writesStartingWith("$PASHS,RT3").isEmpty());
    QVERIFY(base.receiver.writes.contains("$PASHS,SNS,SOL\r\n"));
    QCOMPARE(base.receiver.surveyReports.size(), 1);
    QCOMPARE(base.receiver.surveyReports.first().flags, SurveyInReport::kActive);

    AshtechSetup other;
    other.ashtech.receiverId = "MB1";
    QCOMPARE(other.configure(GPSHelper::PositionAndRtcm, 115200), 0);
    QVERIFY(other.receiver.writesStartingWith("$PASHS,RT3").isEmpty());
}

void GPSDriverAshtechTest::decode()
{
    AshtechSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, 115200), 0);

    QCOMPARE(setup.feed({"$GPZDA,123519.25,15,12,2026,00,00"}), QList<int>());
    QCOMPARE(setup.receiver.clocks.size(), 1);
    QCOMPARE(setup.receiver.clocks.first().seconds,
             QDateTime(QDate(2026, 12, 15), QTime(12, 35, 19), Qt::UTC).toSecsSinceEpoch());
    QCOMPARE(setup.gps.utcTimeUs % 1000000u, uint64_t(250000));

    QCOMPARE(setup.feed({"$GPGGA,123519,4807.038,S,01131.000,W,4,08,0.9,545.4,M,46.9,M,,"}), QList<int>{1});
    QVERIFY(qAbs(setup.gps.latitudeDeg + (48 + 7.038 / 60)) < 1e-9);
    QVERIFY(qAbs(setup.gps.longitudeDeg + (11 + 31.0 / 60)) < 1e-9);
    QCOMPARE(setup.gps.altitudeMslM, 545.4);
    QCOMPARE(int(setup.gps.fixType), 6);

    QCOMPARE(setup.feed({"$GPGST,123519,1.0,1.0,1.0,0,3.0,4.0,2.5"}), QList<int>());
    QCOMPARE(setup.gps.horizontalAccuracyM, 5.0f);
    QCOMPARE(setup.gps.verticalAccuracyM, 2.5f);

    QCOMPARE(setup.feed({"$GPHDT,270.0,T"}), QList<int>());
    QVERIFY(qAbs(setup.gps.headingRad - float(-M_PI / 2)) < 1e-5f);

    QCOMPARE(setup.feed({kPosition}), QList<int>{1});
    QCOMPARE(int(setup.gps.fixType), 6); // mode 13
    QCOMPARE(setup.gps.hdop, 0.9f);
    QCOMPARE(setup.gps.vdop, 1.2f);
    QVERIFY(qAbs(setup.gps.groundSpeedMps - 1.0f) < 1e-6f);
    QVERIFY(qAbs(setup.gps.velEastMps - 1.0f) < 1e-6f);
    QVERIFY(qAbs(setup.gps.velNorthMps) < 1e-6f);
    QCOMPARE(setup.gps.velDownMps, 0.5f);
    QVERIFY(setup.gps.velocityValid);
}

void GPSDriverAshtechTest::positionSentenceWinsOverGga()
{
    AshtechSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, 115200), 0);
    QCOMPARE(setup.feed({kPosition}), QList<int>{1});
    const double latitude = setup.gps.latitudeDeg;
    QCOMPARE(setup.feed({"$GPGGA,123519,1000.000,N,01000.000,E,1,08,0.9,100.0,M,46.9,M,,"}), QList<int>());
    QCOMPARE(setup.gps.latitudeDeg, latitude);

    // A position sentence without a position says there is no fix.
    QCOMPARE(setup.feed({"$PASHR,POS,13,0,123519.00,,,,,,,,,,,,,,FW"}), QList<int>{1});
    QCOMPARE(int(setup.gps.fixType), 0);
    QCOMPARE(setup.gps.hdop, 99.9f);
}

void GPSDriverAshtechTest::satellitesBeyondTwenty()
{
    AshtechSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, 115200), 0);
    QList<QByteArray> messages;
    for (int k = 1; k <= 8; ++k) {
        QByteArray line = QByteArray("$GPGSV,8,") + QByteArray::number(k) + ",30";
        const int blocks = k < 8 ? 4 : 2;
        for (int j = 0; j < blocks; ++j) {
            const int prn = (k - 1) * 4 + j + 1;
            line += "," + QByteArray::number(prn) + ",45," + QByteArray::number(prn == 1 ? 359 : 180) + ","
                    + (prn == 2 ? "" : "40");
        }
        messages.append(line);
    }
    QCOMPARE(setup.feed(messages), QList<int>{2});
    QCOMPARE(int(setup.satellites.satelliteCount), 20);
    QCOMPARE(int(setup.gps.satellitesUsed), 30);
    QCOMPARE(int(setup.satellites.satelliteIds[19]), 20);
    QCOMPARE(int(setup.satellites.azimuths[0]), 359 * 255 / 360);
    QCOMPARE(int(setup.satellites.azimuths[2]), 180 * 255 / 360);
    QCOMPARE(int(setup.satellites.usedFlags[1]), 0); // no signal given
    QCOMPARE(int(setup.satellites.usedFlags[0]), 1);

    // Without a satellite record the count of used satellites still comes.
    AshtechSetup bare(false);
    QCOMPARE(bare.configure(GPSHelper::PositionOnly, 115200), 0);
    QCOMPARE(bare.feed({messages.last()}), QList<int>());
    QCOMPARE(int(bare.gps.satellitesUsed), 30);
}

void GPSDriverAshtechTest::surveyIn_data()
{
    QTest::addColumn<QByteArray>("receipt");
    QTest::addColumn<uint8_t>("flags");
    QTest::addColumn<int>("rtcmCommands");

    QTest::newRow("finished") << QByteArray("$PASHR,RECEIPT,POS,AVG,FINISHED,0,0,4807.0380,N,01131.0000,E,545.4")
                              << SurveyInReport::kValid << 14;
    QTest::newRow("error") << QByteArray("$PASHR,RECEIPT,POS,AVG,FINISHED,ERR") << uint8_t(0) << 0;
}

void GPSDriverAshtechTest::surveyIn()
{
    QFETCH(QByteArray, receipt);
    QFETCH(uint8_t, flags);
    QFETCH(int, rtcmCommands);

    AshtechSetup setup;
    setup.driver.setSurveyInSpecs(20000, 120);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly, 115200), 0);
    QCOMPARE(setup.feed({kPosition}), QList<int>{1});
    QCOMPARE(setup.receiver.writesStartingWith("$PASHS,POS,AVG,120\r\n").size(), 1);
    QVERIFY(setup.receiver.writes.contains("$PASHS,ANP,OWN,TRM55971.00\r\n"));

    // Seconds of averaging, reported as they pass.
    setup.receiver.surveyReports.clear();
    setup.receiver.advance(3500000);
    QCOMPARE(setup.feed({"$GPGST,123519,1.0,1.0,1.0,0,3.0,4.0,2.5"}), QList<int>());
    QCOMPARE(setup.receiver.surveyReports.size(), 1);
    QCOMPARE(setup.receiver.surveyReports.last().durationS, 3u);
    QCOMPARE(setup.receiver.surveyReports.last().flags, SurveyInReport::kActive);
    // The second position sentence sets nothing up again.
    QCOMPARE(setup.feed({kPosition}), QList<int>{1});
    QCOMPARE(setup.receiver.writesStartingWith("$PASHS,POS,AVG").size(), 1);

    QCOMPARE(setup.feed({receipt}), QList<int>());
    const SurveyInReport last = setup.receiver.surveyReports.last();
    QCOMPARE(last.flags, flags);
    QCOMPARE(last.durationS, 3u);
    QCOMPARE(setup.receiver.writesStartingWith("$PASHS,RT3").size() + setup.receiver.writesStartingWith("$PASHS,NME,POS,B,ON,0.2").size(),
             qsizetype(rtcmCommands));
    if (flags) {
        QVERIFY(qAbs(last.latitudeDeg - (48 + 7.038 / 60)) < 1e-9);
        QCOMPARE(last.altitudeM, 545.4f);
    } else {
        QVERIFY(std::isnan(last.latitudeDeg));
    }
    // The timer stopped with the receipt.
    const qsizetype reports = setup.receiver.surveyReports.size();
    setup.receiver.advance(5000000);
    setup.feed({"$GPGST,123519,1.0,1.0,1.0,0,3.0,4.0,2.5"});
    QCOMPARE(setup.receiver.surveyReports.size(), reports);
}

void GPSDriverAshtechTest::fixedBase()
{
    AshtechSetup setup;
    setup.driver.setBasePosition(-33.5, 151.25, 42.5f, 10.0f);
    QCOMPARE(setup.configure(GPSHelper::RtcmOnly, 115200), 0);
    QCOMPARE(setup.feed({kPosition}), QList<int>{1});
    QCOMPARE(setup.receiver.writesStartingWith("$PASHS,POS,").first(),
             QByteArray("$PASHS,POS,3330.00000000,S,15115.00000000,E,42.50000,PC1\r\n"));
    QCOMPARE(setup.receiver.writesStartingWith("$PASHS,RT3").size(), 13);
    QCOMPARE(setup.receiver.surveyReports.last().flags, SurveyInReport::kValid);
    QCOMPARE(setup.receiver.surveyReports.last().latitudeDeg, -33.5);
}

void GPSDriverAshtechTest::rtcmPassesThrough()
{
    AshtechSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionAndRtcm, 115200), 0);
    QByteArray frame = QByteArray::fromHex("d300133ed7d30202980edeef34b4bd62ac0941986f33360b98");
    const QByteArray gga = ashtechLine("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    // A frame cut into a sentence's place and one between sentences.
    QCOMPARE(setup.feedRaw(gga.left(10) + frame + gga + frame), QList<int>{1});
    QCOMPARE(setup.receiver.rtcmFrames, (QList<QByteArray>{frame, frame}));
}

void GPSDriverAshtechTest::badSentencesDropped()
{
    AshtechSetup setup;
    QCOMPARE(setup.configure(GPSHelper::PositionOnly, 115200), 0);
    QByteArray wrongSum = ashtechLine("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    wrongSum[wrongSum.size() - 3] = wrongSum.at(wrongSum.size() - 3) == '0' ? '1' : '0';
    const QByteArray tooLong = ashtechLine(("$GPGGA," + QByteArray(520, '1')).constData());
    QCOMPARE(setup.feedRaw(wrongSum + tooLong), QList<int>());
    QCOMPARE(setup.driver.positionUpdateCount(), uint8_t(0));

    // A read error ends receive at once.
    setup.receiver.failNextRead();
    QCOMPARE(setup.driver.receive(100), -1);
}

QTEST_GUILESS_MAIN(GPSDriverAshtechTest)
#include "GPSDriverAshtechTest.moc"
