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
                             "currentLatitude", "currentLongitude", "currentAltitude", "numSatellitesUsed", "lastError"}) {
        QVERIFY2(rtk->getFact(QString::fromLatin1(name)), name);
    }
    // The connection error is shown by its text.
    Fact *lastError = rtk->getFact(QStringLiteral("lastError"));
    QCOMPARE(lastError->enumStringValue(), QStringLiteral("None"));
    lastError->setRawValue(2u);
    QCOMPARE(lastError->enumStringValue(), QStringLiteral("Configuration rejected"));
    lastError->setRawValue(0u);

    Fact *connected = rtk->getFact(QStringLiteral("connected"));
    QCOMPARE(connected->rawValue().toBool(), false);

    manager->gpsRtk()->connectGPS(QStringLiteral("/dev/null"), QStringLiteral("u-blox"));
    QCOMPARE(connected->rawValue().toBool(), true);
    manager->gpsRtk()->disconnectGPS();
    QCOMPARE(connected->rawValue().toBool(), false);
}

QTEST_GUILESS_MAIN(GPSRtkFactGroupTest)
#include "GPSRtkFactGroupTest.moc"
