#include "ConnectedSimulatedVehicle.h"

#include "FirmwarePlugin.h"
#include "FollowMe.h"
#include "FollowMeVehicles.h"
#include "NMEAUtils.h"
#include "PX4FirmwarePlugin.h"
#include "PseudoTerminal.h"
#include "ZVRPositionManager.h"

#include <QtCore/QElapsedTimer>
#include <QtSerialPort/QSerialPort>

using namespace ConnectedSimulatedVehicle;

// The ground station's position from an NMEA receiver on a serial line, sent by Follow Me
// to a simulated PX4 vehicle flying its follow mode.
class FollowMeVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void nmeaPositionFollowedFourTimesASecond();
};

void FollowMeVehicleTest::nmeaPositionFollowedFourTimesASecond()
{
    Connection connection;
    QVERIFY(connection.connect());
    Vehicle *vehicle = connection.vehicle;

    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QSerialPort port(pty.slavePath());
    QVERIFY2(port.open(QIODevice::ReadOnly), qPrintable(port.errorString()));
    ZVRPositionManager *positions = ZVRPositionManager::instance();
    positions->setNmeaSourceDevice(&port);

    const QGeoCoordinate where(47.3977, 8.5456);
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (int i = 0; i < 10 && !positions->gcsPosition().isValid(); ++i) {
        const QDateTime at = start.addSecs(i);
        const QByteArray rmc = "$GPRMC," + at.time().toString(QStringLiteral("HHmmss")).toLatin1()
                               + ",A,4723.8620,N,00832.7360,E,0.0,0.0,"
                               + at.date().toString(QStringLiteral("ddMMyy")).toLatin1() + ",,,A";
        QVERIFY(pty.write(NMEAUtils::makeGGA(where, 488.0, 1, 12, at.time()) + NMEAUtils::repairChecksum(rmc)));
        QTest::qWait(300);
    }
    QVERIFY(positions->gcsPosition().distanceTo(where) < 1.0);

    FollowMe followMe;
    FollowMeVehicles::install(&followMe);
    followMe.init(nullptr);
    followMe._settingsChanged(FollowMe::ModeFollowMeFlightMode);
    QVERIFY(!followMe.reporting());

    // The vehicle enters its follow mode: the reports start.
    connection.sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, PX4FirmwarePlugin::customMode(4, 8));
    QTRY_COMPARE(vehicle->flightMode(), vehicle->firmwarePlugin()->followFlightMode());
    QTRY_VERIFY_WITH_TIMEOUT(followMe.reporting(), 2000);

    connection.sim.clearReceived();
    QElapsedTimer timer;
    timer.start();
    const auto followReports = [&connection] {
        QList<mavlink_follow_target_t> reports;
        for (const mavlink_message_t &message : connection.sim.received()) {
            if (message.msgid == MAVLINK_MSG_ID_FOLLOW_TARGET) {
                mavlink_follow_target_t report;
                mavlink_msg_follow_target_decode(&message, &report);
                reports.append(report);
            }
        }
        return reports;
    };
    // Four a second: eight reports span at least seven periods, and keep coming under load.
    QTRY_VERIFY(followReports().size() >= 8);
    const qint64 spanMs = timer.elapsed();
    const QList<mavlink_follow_target_t> reports = followReports();
    QVERIFY2(spanMs >= 7 * 250 * 85 / 100, qPrintable(QStringLiteral("%1 reports in %2 ms").arg(reports.size()).arg(spanMs)));
    // Degrees times 1e7, cut toward zero: the last unit may go either way of the decimal text.
    QVERIFY(qAbs(reports.last().lat - 473977000) <= 1);
    QVERIFY(qAbs(reports.last().lon - 85456000) <= 1);

    // Out of the follow mode: they stop.
    connection.sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, PX4FirmwarePlugin::customMode(3));
    QTRY_VERIFY(!followMe.reporting());
    positions->setNmeaSourceDevice(nullptr);
}

ZVR_VEHICLE_TEST_MAIN(FollowMeVehicleTest)
#include "FollowMeVehicleTest.moc"
