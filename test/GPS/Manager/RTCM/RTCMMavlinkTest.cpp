#include "../SentRtcm.h"
#include "RTCMMavlink.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Correction blocks cut into GPS_RTCM_DATA messages: fragments, sequence ids, bandwidth.
class RTCMMavlinkTest : public QObject
{
    Q_OBJECT

private slots:
    void fragments_data();
    void fragments();
    void sequenceWraps();
    void bandwidthOnClock();
    void countsWithoutSender();

private:
    static QList<int> sequenceIds(const FakeVehicleServiceHost &vehicles)
    {
        QList<int> ids;
        for (const mavlink_gps_rtcm_data_t &m : sentRtcm(vehicles)) {
            ids << (m.flags >> 3);
        }
        return ids;
    }
    static QString describe(const mavlink_gps_rtcm_data_t &m)
    {
        return QStringLiteral("%1/%2/%3/%4").arg(m.len).arg(m.flags & 1).arg((m.flags >> 1) & 3).arg(m.flags >> 3);
    }
};

void RTCMMavlinkTest::fragments_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("messages"); // len/fragmented/fragment id/sequence id
    const auto full = [](int sequence) {
        QStringList list;
        for (int k = 0; k < 4; ++k) {
            list << QStringLiteral("180/1/%1/%2").arg(k).arg(sequence);
        }
        return list;
    };
    QTest::newRow("0") << 0 << QStringList{"0/0/0/0"};
    QTest::newRow("179") << 179 << QStringList{"179/0/0/0"};
    QTest::newRow("180") << 180 << QStringList{"180/1/0/0"};
    QTest::newRow("181") << 181 << QStringList{"180/1/0/0", "1/1/1/0"};
    QTest::newRow("720") << 720 << full(0);
    QTest::newRow("721") << 721 << full(0) + QStringList{"1/0/0/1"};
    QTest::newRow("1029") << 1029 << full(0) + QStringList{"180/1/0/1", "129/1/1/1"};
}

void RTCMMavlinkTest::fragments()
{
    QFETCH(int, size);
    QFETCH(QStringList, messages);
    QByteArray block(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        block[i] = char(i * 7);
    }
    RTCMMavlink rtcm;
    FakeVehicleServiceHost vehicles;
    rtcm.setSender(&vehicles);
    rtcm.RTCMDataUpdate(block);
    QStringList sent;
    QByteArray payload;
    for (const mavlink_gps_rtcm_data_t &m : sentRtcm(vehicles)) {
        sent << describe(m);
        payload.append(reinterpret_cast<const char *>(m.data), m.len);
        for (int i = m.len; i < int(sizeof(m.data)); ++i) {
            QCOMPARE(m.data[i], uint8_t(0));
        }
    }
    QCOMPARE(sent, messages);
    QCOMPARE(payload, block);
    QCOMPARE(rtcm.totalBytesSent(), qint64(size));
}

void RTCMMavlinkTest::sequenceWraps()
{
    RTCMMavlink rtcm;
    FakeVehicleServiceHost vehicles;
    rtcm.setSender(&vehicles);
    for (int i = 0; i < 258; ++i) {
        rtcm.RTCMDataUpdate(QByteArray(10, 'r'));
    }
    const QList<int> ids = sequenceIds(vehicles);
    QCOMPARE(ids.mid(30, 4), (QList<int>{30, 31, 0, 1}));
    QCOMPARE(ids.mid(255, 3), (QList<int>{31, 0, 1}));
}

void RTCMMavlinkTest::bandwidthOnClock()
{
    ZVRManualClock clock(0);
    RTCMMavlink rtcm;
    rtcm.setClock(clock.clock());
    QSignalSpy changed(&rtcm, &RTCMMavlink::bandwidthChanged);

    clock.setMs(1200);
    rtcm.RTCMDataUpdate(QByteArray(600, 'r'));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rtcm.bandwidthKBps(), 0.48828125);

    clock.setMs(1600);
    rtcm.RTCMDataUpdate(QByteArray(100, 'r'));
    clock.setMs(2000);
    rtcm.RTCMDataUpdate(QByteArray(100, 'r'));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rtcm.bandwidthKBps(), 0.48828125);

    // A quiet spell: the next block closes a window as long as the pause.
    clock.setMs(5200);
    rtcm.RTCMDataUpdate(QByteArray(1000, 'r'));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(rtcm.bandwidthKBps(), 1200.0 / 4000.0 * 1000.0 / 1024.0);
    QCOMPARE(rtcm.totalBytesSent(), qint64(1800));
}

void RTCMMavlinkTest::countsWithoutSender()
{
    RTCMMavlink rtcm;
    rtcm.RTCMDataUpdate(QByteArray(10, 'r'));
    FakeVehicleServiceHost vehicles;
    rtcm.setSender(&vehicles);
    rtcm.RTCMDataUpdate(QByteArray(10, 'r'));
    QCOMPARE(sequenceIds(vehicles), QList<int>{1});
    QCOMPARE(rtcm.totalBytesSent(), qint64(20));
}

QTEST_GUILESS_MAIN(RTCMMavlinkTest)
#include "RTCMMavlinkTest.moc"
