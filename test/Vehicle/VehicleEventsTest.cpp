#include "ChecksTestSupport.h"
#include "CompInfoEvents.h"
#include "ConnectedSimulatedVehicle.h"
#include "HealthAndArmingCheckProblem.h"
#include "HealthAndArmingCheckReport.h"
#include "TestWait.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace ConnectedSimulatedVehicle;
using namespace ChecksTestSupport;

// A PX4 vehicle's events over loopback UDP, from the wire to what the operator reads: the
// health and arming report and the messages, once the events metadata has been handed over.
class VehicleEventsTest : public QObject
{
    Q_OBJECT

private slots:
    void eventsAndChecksAfterTheMetadata();
};

void VehicleEventsTest::eventsAndChecksAfterTheMetadata()
{
    Connection connection;
    SimulatedVehicle &sim = connection.sim;
    // Custom mode 100 is in mode group 0 (manual) of the definitions.
    sim.setBaseCustomMode(MAV_MODE_FLAG_CUSTOM_MODE_ENABLED, 100);
    QVERIFY(connection.connect());
    Vehicle *vehicle = connection.vehicle;

    // A health and arming burst with one error for the manual group, then two user-facing
    // events: the first, with a parameter link, is lost on the way.
    const auto send = [&sim](uint32_t id, const Arguments &arguments, uint8_t level, bool dropped = false) {
        sim.sendEvent(id, level, QByteArray(reinterpret_cast<const char *>(arguments.bytes), arguments.size), dropped);
    };
    send(ArmingSummaryId, armingSummary(0, 0, 0, 0x8, 0x1 | 0x8), 6);
    send(CheckAId, check(0x1), 3);
    send(CheckCId, check(0x8), 4);
    send(HealthSummaryId, healthSummary(0, 0x3, 0, 0), 6);
    send(TextId, Arguments(), MAV_SEVERITY_WARNING, true);
    send(AppendId, Arguments().u32(100), MAV_SEVERITY_ERROR);
    sim.sendCurrentEventSequence();

    // Without the definitions the events wait; nothing is shown yet.
    QVERIFY(TestWait::until([&] { return !sim.eventRequests().isEmpty(); }));
    // The marker's answer follows the events.
    QVERIFY(sendMarker(vehicle, sim));
    QVERIFY(!vehicle->formattedMessages().contains(QStringLiteral("Not ready")));
    QVERIFY(!vehicle->healthAndArmingCheckReport()->supported());

    // The lost one was asked for again by its sequence number.
    const QList<mavlink_request_event_t> requests = sim.eventRequests();
    QVERIFY(std::any_of(requests.cbegin(), requests.cend(), [](const mavlink_request_event_t &request) {
        return request.first_sequence <= 4 && request.last_sequence >= 4;
    }));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(definitions);
    file.close();
    CompInfoEvents events(sim.componentId(), vehicle);
    QSignalSpy updated(vehicle->healthAndArmingCheckReport(), &HealthAndArmingCheckReport::updated);
    events.setJson(path);

    // Both texts show in the order they were sent (the newest is listed first): the lost one
    // as HTML with the parameter's link, then the one that lists the checks of its mode.
    const QString link = QStringLiteral("<a href=\"param://COM_ARM\">COM_ARM</a>");
    QTRY_VERIFY(vehicle->formattedMessages().contains(QStringLiteral("Not ready")));
    const QString messages = vehicle->formattedMessages();
    QVERIFY(messages.contains(link));
    QVERIFY(messages.indexOf(QStringLiteral("Not ready")) < messages.indexOf(link));
    QVERIFY(messages.indexOf(QStringLiteral("Check A")) < messages.indexOf(link));

    // The error-level one also comes up as the vehicle's critical message, in plain words:
    // the parameter link's name without its markup.
    QTRY_VERIFY(app()->criticalMessages.contains(QStringLiteral("Not ready\nCheck A COM_A")));

    // The report: not ready to arm in the current (manual) mode, with check A's error listed.
    HealthAndArmingCheckReport *report = vehicle->healthAndArmingCheckReport();
    QTRY_VERIFY(report->supported());
    QVERIFY(!report->canArm());
    QVERIFY(report->hasWarningsOrErrors());
    QmlObjectListModel *problems = report->problemsForCurrentMode();
    QCOMPARE(problems->count(), 1);
    auto *problem = problems->value<HealthAndArmingCheckProblem>(0);
    QVERIFY(problem->message().contains(QStringLiteral("Check A")));
    QCOMPARE(problem->severity(), QStringLiteral("error"));

    // The vehicle was asked to run its checks again once it could be understood.
    QTRY_VERIFY(sim.commandCount(MAV_CMD_RUN_PREARM_CHECKS) >= 1);
}

ZVR_VEHICLE_TEST_MAIN(VehicleEventsTest)
#include "VehicleEventsTest.moc"
