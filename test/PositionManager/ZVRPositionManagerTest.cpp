#include "NMEAUtils.h"
#include "PseudoTerminal.h"
#include "SimulatedPosition.h"
#include "TestWait.h"
#include "ZVRPositionManager.h"

#include <QtCore/QBuffer>
#include <QtCore/QTime>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QNmeaPositionInfoSource>
#include <QtSerialPort/QSerialPort>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {

// A source the test feeds by hand; it counts its starts and stops.
class HandFedPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT

public:
    using QGeoPositionInfoSource::QGeoPositionInfoSource;

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }

    void feed(const QGeoPositionInfo &info) { emit positionUpdated(info); }

    int starts = 0;
    int stops = 0;

public slots:
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
    void requestUpdate(int) override {}
};

// Something with a home position, as a vehicle has one.
class HomeHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate homePosition READ homePosition NOTIFY homePositionChanged)

public:
    QGeoCoordinate homePosition() const { return _home; }
    void setHome(const QGeoCoordinate &home)
    {
        _home = home;
        emit homePositionChanged(_home);
    }

signals:
    void homePositionChanged(const QGeoCoordinate &homePosition);

private:
    QGeoCoordinate _home;
};

QGeoPositionInfo fix(const QGeoCoordinate &coordinate, double horizontal, double vertical = -1)
{
    QGeoPositionInfo info(coordinate, QDateTime::currentDateTimeUtc());
    if (horizontal >= 0) {
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, horizontal);
    }
    if (vertical >= 0) {
        info.setAttribute(QGeoPositionInfo::VerticalAccuracy, vertical);
    }
    return info;
}

// A manager whose default source is the hand-fed one, given out as the core plugin's or not.
struct FedManager
{
    explicit FedManager(bool fromPlugin)
    {
        manager.setPluginSourceFactory([this, fromPlugin](ZVRPositionManager *) -> QGeoPositionInfoSource * {
            return fromPlugin ? source : nullptr;
        });
        if (fromPlugin) {
            manager._handlePermissionStatus(ZVRPositionManager::PermissionStatus::Granted);
        }
    }

    ZVRPositionManager manager;
    HandFedPositionSource *source = new HandFedPositionSource(&manager);
};

const QGeoCoordinate kStart(47.25, 8.5, 400.0);

} // namespace

class ZVRPositionManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void accuracyFilter_data();
    void accuracyFilter();
    void heading_data();
    void heading();
    void sourceSwitchPublishesUnknown();
    void deniedPermissionSetsNoSource();
    void simulatedWalk();
    void simulatedFollowsFirstValidHome();
    void nmeaOnPseudoTerminal();
};

void ZVRPositionManagerTest::accuracyFilter_data()
{
    QTest::addColumn<QGeoPositionInfo>("update");
    QTest::addColumn<QGeoCoordinate>("position");
    QTest::addColumn<double>("accuracy");

    const QGeoCoordinate moved(47.26, 8.51, 420.0);
    QTest::newRow("150 m: accuracy only") << fix(moved, 150.0, 2.0) << QGeoCoordinate(47.25, 8.5, 420.0) << 150.0;
    QTest::newRow("3 m, no vertical: keeps the altitude")
        << fix(moved, 3.0) << QGeoCoordinate(47.26, 8.51, 400.0) << 3.0;
    QTest::newRow("3 m, vertical 12 m: keeps the altitude")
        << fix(moved, 3.0, 12.0) << QGeoCoordinate(47.26, 8.51, 400.0) << 3.0;
    QTest::newRow("both good") << fix(moved, 3.0, 4.0) << moved << 3.0;
    QTest::newRow("no horizontal accuracy") << fix(moved, -1, 2.0) << QGeoCoordinate(47.25, 8.5, 420.0) << 2.0;
    QTest::newRow("near 0, 0: no position")
        << fix(QGeoCoordinate(0.0005, -0.0005, 5.0), 5.0) << kStart << 2.0;
    // Near the equator or the prime meridian alone is a real place.
    QTest::newRow("on the equator") << fix(QGeoCoordinate(0.0005, 8.51, 5.0), 5.0)
                                    << QGeoCoordinate(0.0005, 8.51, 400.0) << 5.0;
    QTest::newRow("on the prime meridian")
        << fix(QGeoCoordinate(51.4779, 0.0, 5.0), 5.0) << QGeoCoordinate(51.4779, 0.0, 400.0) << 5.0;
}

void ZVRPositionManagerTest::accuracyFilter()
{
    QFETCH(QGeoPositionInfo, update);
    QFETCH(QGeoCoordinate, position);
    QFETCH(double, accuracy);

    ZVRPositionManager manager;
    QCOMPARE(manager.gcsPositionHorizontalAccuracy(), std::numeric_limits<double>::infinity());
    manager._positionUpdated(fix(kStart, 2.0, 2.0));
    QCOMPARE(manager.gcsPosition(), kStart);

    QSignalSpy raw(&manager, &ZVRPositionManager::positionInfoUpdated);
    manager._positionUpdated(update);
    QCOMPARE(manager.gcsPosition(), position);
    QCOMPARE(manager.gcsPositionHorizontalAccuracy(), accuracy);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(manager.lastPositionInfo(), update);
}

void ZVRPositionManagerTest::heading_data()
{
    QTest::addColumn<bool>("fromPlugin");
    QTest::addColumn<double>("directionAccuracy"); // negative: none
    QTest::addColumn<bool>("taken");

    QTest::newRow("platform, accuracy 10") << false << 10.0 << true;
    QTest::newRow("platform, accuracy 30") << false << 30.0 << true;
    QTest::newRow("platform, accuracy 31") << false << 31.0 << false;
    QTest::newRow("platform, no accuracy") << false << -1.0 << false;
    QTest::newRow("core plugin, no accuracy") << true << -1.0 << true;
    QTest::newRow("core plugin, accuracy 45") << true << 45.0 << false;
}

void ZVRPositionManagerTest::heading()
{
    QFETCH(bool, fromPlugin);
    QFETCH(double, directionAccuracy);
    QFETCH(bool, taken);

    FedManager fed(fromPlugin);
    QCOMPARE(fed.manager.pluginSource(), fromPlugin);
    QSignalSpy headings(&fed.manager, &ZVRPositionManager::gcsHeadingChanged);
    QGeoPositionInfo update = fix(kStart, 2.0);
    update.setAttribute(QGeoPositionInfo::Direction, 123.0);
    if (directionAccuracy >= 0) {
        update.setAttribute(QGeoPositionInfo::DirectionAccuracy, directionAccuracy);
    }
    fed.manager._positionUpdated(update);
    if (taken) {
        QCOMPARE(fed.manager.gcsHeading(), 123.0);
        QCOMPARE(headings.count(), 1);
    } else {
        QVERIFY(std::isnan(fed.manager.gcsHeading()));
        QCOMPARE(headings.count(), 0);
    }
}

void ZVRPositionManagerTest::sourceSwitchPublishesUnknown()
{
    FedManager fed(true);
    QCOMPARE(fed.manager.positionSource(), fed.source);
    QCOMPARE(fed.source->starts, 1);
    QGeoPositionInfo update = fix(kStart, 2.0, 2.0);
    update.setAttribute(QGeoPositionInfo::Direction, 90.0);
    fed.source->feed(update);
    QCOMPARE(fed.manager.gcsPosition(), kStart);
    QCOMPARE(fed.manager.gcsHeading(), 90.0);

    QSignalSpy raw(&fed.manager, &ZVRPositionManager::positionInfoUpdated);
    QSignalSpy positions(&fed.manager, &ZVRPositionManager::gcsPositionChanged);
    QSignalSpy headings(&fed.manager, &ZVRPositionManager::gcsHeadingChanged);
    QSignalSpy accuracies(&fed.manager, &ZVRPositionManager::gcsPositionHorizontalAccuracyChanged);
    QBuffer nmea;
    QVERIFY(nmea.open(QIODevice::ReadOnly));
    fed.manager.setNmeaSourceDevice(&nmea);

    QCOMPARE(fed.source->stops, 1);
    QVERIFY(fed.manager.positionSource() != fed.source);
    QCOMPARE(raw.count(), 1);
    QVERIFY(!raw.at(0).at(0).value<QGeoPositionInfo>().isValid());
    QCOMPARE(positions.count(), 1);
    QVERIFY(!fed.manager.gcsPosition().isValid());
    QCOMPARE(headings.count(), 1);
    QVERIFY(std::isnan(fed.manager.gcsHeading()));
    QCOMPARE(accuracies.count(), 1);
    QCOMPARE(fed.manager.gcsPositionHorizontalAccuracy(), std::numeric_limits<double>::infinity());

    // The old source is no longer listened to.
    fed.source->feed(update);
    QVERIFY(!fed.manager.gcsPosition().isValid());

    // A second device replaces the NMEA source; nothing of the first one is left reading.
    QBuffer second;
    QVERIFY(second.open(QIODevice::ReadOnly));
    fed.manager.setNmeaSourceDevice(&second);
    QVERIFY(fed.manager.positionSource());
    QCOMPARE(fed.manager.findChildren<QNmeaPositionInfoSource *>().size(), 1);
}

void ZVRPositionManagerTest::deniedPermissionSetsNoSource()
{
    FedManager fed(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Location Permission Denied"));
    fed.manager._handlePermissionStatus(ZVRPositionManager::PermissionStatus::Denied);
    QVERIFY(!fed.manager.positionSource());
    QVERIFY(!fed.manager.gcsPosition().isValid());
}

void ZVRPositionManagerTest::simulatedWalk()
{
    ZVRPositionManager::setUseSimulatedSource(true);
    ZVRPositionManager manager;
    manager.init();
    ZVRPositionManager::setUseSimulatedSource(false);
    SimulatedPosition *simulated = manager.simulatedSource();
    QVERIFY(simulated);
    QCOMPARE(manager.positionSource(), simulated);

    const QGeoCoordinate start = simulated->lastKnownPosition().coordinate();
    QSignalSpy raw(&manager, &ZVRPositionManager::positionInfoUpdated);
    QVERIFY(TestWait::forSignals(raw));
    const QGeoCoordinate first = raw.last().at(0).value<QGeoPositionInfo>().coordinate();
    QVERIFY(qAbs(start.distanceTo(first) - 0.5) < 0.01);
    QVERIFY(qAbs(start.azimuthTo(first) - 45.0) < 0.5);
    QVERIFY(qAbs(first.altitude() - start.altitude() - 0.1) < 1e-6);
    // Its updates carry no accuracy: the filtered position stays unknown.
    QVERIFY(!manager.gcsPosition().isValid());

    QSignalSpy errors(simulated, &QGeoPositionInfoSource::errorOccurred);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Positioning error:.*UpdateTimeoutError"));
    simulated->requestUpdate();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<QGeoPositionInfoSource::Error>(), QGeoPositionInfoSource::UpdateTimeoutError);
}

void ZVRPositionManagerTest::simulatedFollowsFirstValidHome()
{
    SimulatedPosition simulated;
    HomeHolder known;
    known.setHome(QGeoCoordinate(10.0, 20.0, 30.0));
    simulated._vehicleAdded(&known);
    QCOMPARE(simulated.lastKnownPosition().coordinate(), QGeoCoordinate(10.0, 20.0, 30.0));

    HomeHolder later;
    simulated._vehicleAdded(&later);
    later.setHome(QGeoCoordinate());
    QCOMPARE(simulated.lastKnownPosition().coordinate(), QGeoCoordinate(10.0, 20.0, 30.0));
    later.setHome(QGeoCoordinate(-33.0, 151.0, 5.0));
    QCOMPARE(simulated.lastKnownPosition().coordinate(), QGeoCoordinate(-33.0, 151.0, 5.0));
    // Once: a moved home is no longer followed.
    later.setHome(QGeoCoordinate(-34.0, 150.0, 5.0));
    QCOMPARE(simulated.lastKnownPosition().coordinate(), QGeoCoordinate(-33.0, 151.0, 5.0));
}

void ZVRPositionManagerTest::nmeaOnPseudoTerminal()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QSerialPort port(pty.slavePath());
    QVERIFY2(port.open(QIODevice::ReadOnly), qPrintable(port.errorString()));

    ZVRPositionManager manager;
    manager.setNmeaSourceDevice(&port);
    QSignalSpy positions(&manager, &ZVRPositionManager::gcsPositionChanged);

    const QGeoCoordinate where(47.3977, 8.5456);
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-60);
    // A receiver's second: the fix with its dilution of precision, then the date.
    for (int i = 0; i < 5 && positions.isEmpty(); ++i) {
        const QDateTime at = start.addSecs(i);
        const QByteArray rmc = "$GPRMC," + at.time().toString(QStringLiteral("HHmmss")).toLatin1()
                               + ",A,4723.8620,N,00832.7360,E,0.0,0.0,"
                               + at.date().toString(QStringLiteral("ddMMyy")).toLatin1() + ",,,A";
        QVERIFY(pty.write(NMEAUtils::makeGGA(where, 488.0, 1, 12, at.time()) + NMEAUtils::repairChecksum(rmc)));
        positions.wait(500);
    }
    QVERIFY(!positions.isEmpty());
    QVERIFY(manager.gcsPosition().distanceTo(where) < 1.0);
    // HDOP 1.0 turned into metres by the NMEA range error.
    QCOMPARE(manager.gcsPositionHorizontalAccuracy(), 2 * 1.0 * ZVRPositionManager::kNmeaUserEquivalentRangeError);
}

QTEST_GUILESS_MAIN(ZVRPositionManagerTest)
#include "ZVRPositionManagerTest.moc"
