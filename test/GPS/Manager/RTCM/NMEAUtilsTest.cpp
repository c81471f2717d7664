#include "NMEAUtils.h"

#include <QtCore/QTime>
#include <QtTest/QTest>

#include <limits>

// GGA sentences as a caster reads them, and checksums repaired before upload.
class NMEAUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void makeGGA_data();
    void makeGGA();
    void angleRoundingAndAltitude();
    void repairChecksum_data();
    void repairChecksum();
};

void NMEAUtilsTest::makeGGA_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<QByteArray>("sentence");
    QTest::newRow("zurich") << QTime(12, 34, 56) << 47.397742 << 8.545594 << 488.2
                            << QByteArray("$GPGGA,123456,4723.8645,N,00832.7356,E,1,12,1.0,488.2,M,0.0,M,,*72\r\n");
    QTest::newRow("sydney") << QTime(0, 0, 9) << -33.8568 << -151.2153 << -5.04
                            << QByteArray("$GPGGA,000009,3351.4080,S,15112.9180,W,1,12,1.0,-5.0,M,0.0,M,,*50\r\n");
}

void NMEAUtilsTest::makeGGA()
{
    QFETCH(QTime, time);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, altitude);
    QFETCH(QByteArray, sentence);
    QCOMPARE(NMEAUtils::makeGGA(QGeoCoordinate(latitude, longitude), altitude, 1, 12, time), sentence);
}

void NMEAUtilsTest::angleRoundingAndAltitude()
{
    const QTime noon(12, 0, 0);
    const QList<QByteArray> carried =
        NMEAUtils::makeGGA(QGeoCoordinate(45.9999999, 0.0001), 10.0, 1, 12, noon).split(',');
    QCOMPARE(carried.at(2), QByteArray("4600.0000"));
    QCOMPARE(carried.at(4), QByteArray("00000.0060"));
    QCOMPARE(carried.at(5), QByteArray("E"));
    const QList<QByteArray> small =
        NMEAUtils::makeGGA(QGeoCoordinate(0.0001, 1.0), std::numeric_limits<double>::quiet_NaN(), 1, 12, noon).split(',');
    QCOMPARE(small.at(2), QByteArray("0000.0060"));
    QCOMPARE(small.at(3), QByteArray("N"));
    QCOMPARE(small.at(9), QByteArray("0.0"));
}

void NMEAUtilsTest::repairChecksum_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("matching upper") << QByteArray("$GPGGA,1*4B") << QByteArray("$GPGGA,1*4B\r\n");
    QTest::newRow("matching lower") << QByteArray("$GPGGA,1*4b\r\n") << QByteArray("$GPGGA,1*4b\r\n");
    QTest::newRow("wrong replaced, tail dropped") << QByteArray("$GPGGA,1*00junk") << QByteArray("$GPGGA,1*4B\r\n");
    QTest::newRow("no star") << QByteArray("$GPGGA,1") << QByteArray("$GPGGA,1*4B\r\n");
    QTest::newRow("no star, line ending kept apart") << QByteArray("$GPGGA,1\r\n") << QByteArray("$GPGGA,1*4B\r\n");
    QTest::newRow("short") << QByteArray("$GP") << QByteArray("$GP\r\n");
    QTest::newRow("no dollar") << QByteArray("GPGGA,1") << QByteArray("GPGGA,1\r\n");
}

void NMEAUtilsTest::repairChecksum()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(NMEAUtils::repairChecksum(input), output);
}

QTEST_GUILESS_MAIN(NMEAUtilsTest)
#include "NMEAUtilsTest.moc"
