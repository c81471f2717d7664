#include "FactGroup.h"
#include "GPSManager.h"
#include "GPSRtk.h"

#include <QtTest/QTest>

// The RTK fact group that the toolbar reads follows the base station's connection.
class GPSRtkFactGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void connectedFollowsBaseStation();
};

void GPSRtkFactGroupTest::connectedFollowsBaseStation()
{
    GPSManager *manager = GPSManager::instance();
    FactGroup *rtk = manager->gpsRtkFactGroup();
    QVERIFY(rtk);
    for (const char *name : {"connected", "active", "valid", "numSatellites", "currentDuration", "currentAccuracy",
                             "currentLatitude", "currentLongitude", "currentAltitude"}) {
        QVERIFY2(rtk->getFact(QString::fromLatin1(name)), name);
    }
    Fact *connected = rtk->getFact(QStringLiteral("connected"));
    QCOMPARE(connected->rawValue().toBool(), false);

    manager->gpsRtk()->connectGPS(QStringLiteral("/dev/null"), QStringLiteral("u-blox"));
    QCOMPARE(connected->rawValue().toBool(), true);
    manager->gpsRtk()->disconnectGPS();
    QCOMPARE(connected->rawValue().toBool(), false);
}

QTEST_GUILESS_MAIN(GPSRtkFactGroupTest)
#include "GPSRtkFactGroupTest.moc"
