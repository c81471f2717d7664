#include "FollowMe.h"

#include <QtPositioning/QGeoPositionInfo>
#include <QtTest/QTest>

#include <cmath>

namespace {

// A vehicle as Follow Me sees it: a flight mode that may be its follow mode.
class ModeHolder : public QObject
{
    Q_OBJECT

public:
    explicit ModeHolder(bool following) : _following(following) {}

    bool following() const { return _following; }
    void setFollowing(bool following)
    {
        _following = following;
        emit flightModeChanged();
    }

signals:
    void flightModeChanged();

private:
    bool _following;
};

struct Sent
{
    QObject *vehicle;
    FollowMe::GCSMotionReport report;
    uint8_t capabilities;
};

// Follow Me on hand-made vehicles and a position the test sets.
struct Harness
{
    Harness()
    {
        FollowMe::Hooks hooks;
        hooks.lastPositionInfo = [this] { return position; };
        hooks.vehicles = [this] {
            QList<QObject *> list;
            for (ModeHolder *vehicle : vehicles) {
                list.append(vehicle);
            }
            return list;
        };
        hooks.inFollowFlightMode = [](QObject *vehicle) { return static_cast<ModeHolder *>(vehicle)->following(); };
        hooks.sendReport = [this](QObject *vehicle, const FollowMe::GCSMotionReport &report, uint8_t capabilities) {
            sent.append({vehicle, report, capabilities});
        };
        hooks.connectFlightModeChanged = [this](QObject *vehicle, FollowMe *receiver) {
            ++connects;
            return QObject::connect(static_cast<ModeHolder *>(vehicle), &ModeHolder::flightModeChanged, receiver,
                                    &FollowMe::_enableIfVehicleInFollow);
        };
        followMe.setHooks(std::move(hooks));
        followMe.init(nullptr);
        position = QGeoPositionInfo(QGeoCoordinate(47.5, 8.25, 400.0), QDateTime::currentDateTimeUtc());
    }
    ~Harness() { qDeleteAll(vehicles); }

    ModeHolder *addVehicle(bool following)
    {
        auto *vehicle = new ModeHolder(following);
        vehicles.append(vehicle);
        followMe._vehicleAdded(vehicle);
        return vehicle;
    }

    QList<QObject *> sentTo() const
    {
        QList<QObject *> to;
        for (const Sent &one : sent) {
            to.append(one.vehicle);
        }
        return to;
    }

    FollowMe followMe;
    QGeoPositionInfo position;
    QList<ModeHolder *> vehicles;
    QList<Sent> sent;
    int connects = 0;
};

} // namespace

class FollowMeTest : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void alwaysSendsToEveryVehicle();
    void followModeSendsToFollowersOnly();
    void vehiclesBeforeTheModeAreWatched();
    void nothingWithoutPosition();
    void neverStopsAtOnce();
};

void FollowMeTest::report_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("direction");   // NaN: none
    QTest::addColumn<double>("groundSpeed"); // NaN: none
    QTest::addColumn<int>("latInt");
    QTest::addColumn<int>("capabilities");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");
    QTest::addColumn<double>("heading");

    const double none = std::nan("");
    QTest::newRow("neither") << 47.5 << none << none << 475000000 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("direction only") << 47.5 << 90.0 << none << 475000000 << 17 << 0.0 << 0.0 << 90.0;
    QTest::newRow("speed only") << 47.5 << none << 3.0 << 475000000 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("both, north-east") << 47.5 << 45.0 << 2.0 << 475000000 << 19 << std::sqrt(2.0) << std::sqrt(2.0)
                                      << 45.0;
    QTest::newRow("southern latitude toward zero") << -33.86785 << none << none << -338678500 << 1 << 0.0 << 0.0 << 0.0;
    QTest::newRow("below one unit") << 0.00000009 << none << none << 0 << 1 << 0.0 << 0.0 << 0.0;
}

void FollowMeTest::report()
{
    QFETCH(double, latitude);
    QFETCH(double, direction);
    QFETCH(double, groundSpeed);
    QFETCH(int, latInt);
    QFETCH(int, capabilities);
    QFETCH(double, vx);
    QFETCH(double, vy);
    QFETCH(double, heading);

    QGeoPositionInfo info(QGeoCoordinate(latitude, 8.25, 400.0), QDateTime::currentDateTimeUtc());
    if (!std::isnan(direction)) {
        info.setAttribute(QGeoPositionInfo::Direction, direction);
    }
    if (!std::isnan(groundSpeed)) {
        info.setAttribute(QGeoPositionInfo::GroundSpeed, groundSpeed);
    }
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 2.5);
    info.setAttribute(QGeoPositionInfo::VerticalAccuracy, 4.0);
    info.setAttribute(QGeoPositionInfo::VerticalSpeed, 0.5);

    FollowMe::GCSMotionReport report;
    uint8_t byte = 0;
    QVERIFY(FollowMe::buildReport(info, report, byte));
    QCOMPARE(report.lat_int, latInt);
    QCOMPARE(report.lon_int, 82500000);
    QCOMPARE(report.altMetersAMSL, 400.0);
    QCOMPARE(int(byte), capabilities);
    QVERIFY(qAbs(report.vxMetersPerSec - vx) < 1e-9);
    QVERIFY(qAbs(report.vyMetersPerSec - vy) < 1e-9);
    QCOMPARE(report.headingDegrees, heading);
    QCOMPARE(report.vzMetersPerSec, 0.5);
    QCOMPARE(report.pos_std_dev[0], 2.5);
    QCOMPARE(report.pos_std_dev[1], 2.5);
    QCOMPARE(report.pos_std_dev[2], 4.0);
}

void FollowMeTest::alwaysSendsToEveryVehicle()
{
    Harness harness;
    ModeHolder *first = harness.addVehicle(false);
    ModeHolder *second = harness.addVehicle(false);
    harness.followMe._settingsChanged(FollowMe::ModeAlways);
    QVERIFY(harness.followMe.reporting());

    // Two ticks of the real timer.
    QTRY_VERIFY_WITH_TIMEOUT(harness.sent.size() >= 4, 2000);
    QCOMPARE(harness.sentTo().mid(0, 4), (QList<QObject *>{first, second, first, second}));
    QCOMPARE(harness.sent.first().report.lat_int, 475000000);
    QCOMPARE(int(harness.sent.first().capabilities), 1);
}

void FollowMeTest::followModeSendsToFollowersOnly()
{
    Harness harness;
    harness.followMe._settingsChanged(FollowMe::ModeFollowMeFlightMode);
    harness.addVehicle(false);
    QVERIFY(!harness.followMe.reporting());
    ModeHolder *follower = harness.addVehicle(true);
    QVERIFY(harness.followMe.reporting());

    harness.followMe._sendGCSMotionReport();
    QCOMPARE(harness.sentTo(), QList<QObject *>{follower});

    follower->setFollowing(false);
    QVERIFY(!harness.followMe.reporting());
    follower->setFollowing(true);
    QVERIFY(harness.followMe.reporting());

    // A removed vehicle no longer counts.
    harness.vehicles.removeOne(follower);
    harness.followMe._vehicleRemoved(follower);
    QVERIFY(!harness.followMe.reporting());
    delete follower;
}

void FollowMeTest::vehiclesBeforeTheModeAreWatched()
{
    Harness harness;
    ModeHolder *early = harness.addVehicle(false); // added while the mode is Never: not watched yet
    QCOMPARE(harness.connects, 0);

    harness.followMe._settingsChanged(FollowMe::ModeFollowMeFlightMode);
    QVERIFY(!harness.followMe.reporting());
    early->setFollowing(true);
    QVERIFY(harness.followMe.reporting());

    // Switching between the watching modes connects a vehicle once.
    harness.followMe._settingsChanged(FollowMe::ModeAlways);
    harness.followMe._settingsChanged(FollowMe::ModeFollowMeFlightMode);
    QCOMPARE(harness.connects, 1);
}

void FollowMeTest::nothingWithoutPosition()
{
    Harness harness;
    harness.addVehicle(true);
    harness.followMe._settingsChanged(FollowMe::ModeAlways);
    harness.position = QGeoPositionInfo();
    harness.followMe._sendGCSMotionReport();
    QVERIFY(harness.sent.isEmpty());

    // Modes other than the sending ones send nothing, even with a position.
    harness.position = QGeoPositionInfo(QGeoCoordinate(47.5, 8.25), QDateTime::currentDateTimeUtc());
    harness.followMe._settingsChanged(7);
    harness.followMe._sendGCSMotionReport();
    QVERIFY(harness.sent.isEmpty());
}

void FollowMeTest::neverStopsAtOnce()
{
    Harness harness;
    harness.addVehicle(false);
    harness.followMe._settingsChanged(FollowMe::ModeAlways);
    QVERIFY(harness.followMe.reporting());
    harness.followMe._settingsChanged(FollowMe::ModeNever);
    QVERIFY(!harness.followMe.reporting());
    // Added while Never: not watched, no timer.
    harness.addVehicle(true);
    QVERIFY(!harness.followMe.reporting());
}

QTEST_GUILESS_MAIN(FollowMeTest)
#include "FollowMeTest.moc"
