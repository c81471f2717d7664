#include "GPSHelper.h"

#include <QtTest/QTest>

namespace {

// A driver that only sets the time, to see what reaches the host.
class ClockOnlyDriver : public GPSHelper
{
public:
    ClockOnlyDriver() : GPSHelper(&ClockOnlyDriver::callback, this) {}

    int configure(uint32_t &, const GPSConfig &) override { return 0; }
    int receive(uint32_t) override { return 0; }

    void setTime(int64_t seconds, int64_t nanoseconds) { _setUtcTime(gps, seconds, nanoseconds); }

    sensor_gps_s gps;
    QList<ClockTime> clocks;

private:
    static int callback(GPSCallbackKind kind, void *data, int, void *user)
    {
        if (kind == GPSCallbackKind::SetClock) {
            static_cast<ClockOnlyDriver *>(user)->clocks.append(*static_cast<ClockTime *>(data));
        }
        return 0;
    }
};

} // namespace

class GPSHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void utcSeconds_data();
    void utcSeconds();
    void timeBeforeReceiversEpochIsUnknown();
};

void GPSHelperTest::utcSeconds_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("epoch") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("receivers' epoch") << QDateTime(QDate(2009, 2, 13), QTime(23, 31, 31), Qt::UTC);
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(12, 0, 1), Qt::UTC);
    QTest::newRow("year end") << QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC);
}

void GPSHelperTest::utcSeconds()
{
    QFETCH(QDateTime, when);
    const QDate date = when.date();
    const QTime time = when.time();
    QCOMPARE(GPSHelper::utcSeconds(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()),
             when.toSecsSinceEpoch());
}

void GPSHelperTest::timeBeforeReceiversEpochIsUnknown()
{
    ClockOnlyDriver driver;
    driver.setTime(GPSHelper::kFirstValidUtcSeconds - 1, 0);
    QCOMPARE(driver.gps.utcTimeUs, uint64_t(0));
    QVERIFY(driver.clocks.isEmpty());

    driver.setTime(GPSHelper::kFirstValidUtcSeconds, 250000000);
    QCOMPARE(driver.gps.utcTimeUs, uint64_t(GPSHelper::kFirstValidUtcSeconds) * 1000000u + 250000u);
    QCOMPARE(driver.clocks.size(), 1);
    QCOMPARE(driver.clocks.at(0).seconds, GPSHelper::kFirstValidUtcSeconds);
    QCOMPARE(driver.clocks.at(0).nanoseconds, int64_t(250000000));
}

QTEST_GUILESS_MAIN(GPSHelperTest)
#include "GPSHelperTest.moc"
