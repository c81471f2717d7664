#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "AudioOutput.h"
#include "MavlinkSettings.h"
#include "SendMessageMultipleList.h"
#include "TestLink.h"
#include "VehicleLinkManager.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr int kCheckMs = 20;
// Long beside the heartbeat spacing, so a busy machine does not lose a live link.
constexpr int kLostMs = 400;
constexpr uint8_t kGcsSystemId = 255;

mavlink_message_t heartbeat(uint8_t systemId)
{
    mavlink_message_t message;
    mavlink_msg_heartbeat_pack_chan(systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, MAV_TYPE_QUADROTOR,
                                    MAV_AUTOPILOT_PX4, 0, 0, MAV_STATE_STANDBY);
    return message;
}

// Something beyond a heartbeat, as every real vehicle says soon after its first.
mavlink_message_t systemTime(uint8_t systemId)
{
    mavlink_message_t message;
    mavlink_msg_system_time_pack_chan(systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &message, 0, 1000);
    return message;
}

// One vehicle on TestLinks it is heard on; links named in `alive` keep sending heartbeats.
class LinkedVehicle : public QObject
{
public:
    LinkedVehicle()
    {
        static uint8_t nextSystemId = 10;
        systemId = nextSystemId++;
        _beat.setInterval(kCheckMs / 2);
        QObject::connect(&_beat, &QTimer::timeout, this, [this] {
            for (const auto &link : std::as_const(links)) {
                if (alive.contains(link.get())) {
                    link->receive(heartbeat(systemId));
                }
            }
        });
        _beat.start();
    }
    ~LinkedVehicle() override { (void) VehicleTestSupport::disconnectAllAndWait(); }

    // Registers the link and hears the vehicle on it once (the first link creates it).
    TestLink *add(const std::shared_ptr<TestLink> &link, bool keepAlive = true)
    {
        if (!LinkManager::instance()->addConnectedLink(link)) {
            return nullptr;
        }
        links.append(link);
        if (keepAlive) {
            alive.insert(link.get());
        }
        link->receive(heartbeat(systemId));
        if (!vehicle) {
            vehicle = MultiVehicleManager::instance()->getVehicleById(systemId);
            if (vehicle) {
                manager()->setTimings({std::chrono::milliseconds(kCheckMs), std::chrono::milliseconds(kLostMs)});
                if (speaks) {
                    link->receive(systemTime(systemId));
                }
                // As a vehicle does its autopilot version request, which these links never carry.
                if (answers) {
                    manager()->setAnswered();
                }
            }
        }
        return link.get();
    }
    VehicleLinkManager *manager() const { return vehicle->vehicleLinkManager(); }
    // Every link last heard in one beat. Adding links one by one can take longer than a
    // check tick on a busy machine, and the first would then fall silent a tick ahead.
    void silenceTogether()
    {
        for (const auto &link : std::as_const(links)) {
            link->receive(heartbeat(systemId));
        }
        alive.clear();
    }
    // Waits until the manager has checked its links `count` more times, so what those checks
    // would say or change has happened. False (with a warning) when the checks stopped.
    bool waitForChecks(int count) const
    {
        const QList<QTimer *> timers = manager()->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        if (timers.count() != 1) {
            qWarning() << "expected the link manager's one silence-check timer, found" << timers.count();
            return false;
        }
        QSignalSpy checks(timers.first(), &QTimer::timeout);
        if (!TestWait::until([&checks, count] { return checks.count() >= count; })) {
            qWarning() << "the link manager checked its links" << checks.count() << "times, not" << count;
            return false;
        }
        return true;
    }
    QString primary() const { return manager()->primaryLinkName(); }

    // CONTROL_HIGH_LATENCY param1 values written to any of the links, in the order found.
    QList<int> highLatencyCommands() const { return commandsWritten(MAV_CMD_CONTROL_HIGH_LATENCY); }
    // The param1 values of a COMMAND_LONG written to any of the links, in the order found.
    QList<int> commandsWritten(MAV_CMD wanted) const
    {
        QList<int> values;
        for (const auto &link : links) {
            mavlink_message_t buffer{};
            mavlink_status_t status{};
            for (const QByteArray &bytes : std::as_const(link->written)) {
                for (const char byte : bytes) {
                    mavlink_message_t message;
                    if (mavlink_frame_char_buffer(&buffer, &status, static_cast<uint8_t>(byte), &message, nullptr)
                            != MAVLINK_FRAMING_OK
                        || message.msgid != MAVLINK_MSG_ID_COMMAND_LONG) {
                        continue;
                    }
                    mavlink_command_long_t command;
                    mavlink_msg_command_long_decode(&message, &command);
                    if (command.command == wanted) {
                        values.append(static_cast<int>(command.param1));
                    }
                }
            }
        }
        return values;
    }
    void ackHighLatency(TestLink *link)
    {
        mavlink_message_t ack;
        mavlink_msg_command_ack_pack_chan(systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &ack,
                                          MAV_CMD_CONTROL_HIGH_LATENCY, MAV_RESULT_ACCEPTED, 0, 0, kGcsSystemId,
                                          MAV_COMP_ID_MISSIONPLANNER);
        link->receive(ack);
    }

    uint8_t systemId = 0;
    // Off: the vehicle is only ever heard as heartbeats.
    bool speaks = true;
    // Off: it answers nothing we ask, as noise from its system id would.
    bool answers = true;
    QList<std::shared_ptr<TestLink>> links;
    QSet<TestLink *> alive;
    Vehicle *vehicle = nullptr;

private:
    QTimer _beat;
};

// The frames written to the link, in order.
QList<mavlink_message_t> framesWritten(const TestLink &link)
{
    QList<mavlink_message_t> frames;
    mavlink_message_t buffer{};
    mavlink_status_t status{};
    for (const QByteArray &bytes : link.written) {
        for (const char byte : bytes) {
            mavlink_message_t message;
            if (mavlink_frame_char_buffer(&buffer, &status, static_cast<uint8_t>(byte), &message, nullptr)
                == MAVLINK_FRAMING_OK) {
                frames.append(message);
            }
        }
    }
    return frames;
}

QStringList spoken(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &args : spy) {
        texts.append(args.first().toString());
    }
    return texts;
}

} // namespace

// The vehicle's links: silence, primary choice, high latency and the vehicle's end.
class VehicleLinkManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void oneSilentLink();
    void primarySilentSwitches();
    void bothSilentInOneTick();
    void highLatencyNeverLost();
    void highLatencySettingFollowed_data();
    void highLatencySettingFollowed();
    void highLatencySettingAndSilence();
    void highLatencyEditedOnConnectedLink();
    void usbDirectOnlyOnNewChoice();
    void radioStatusIgnored();
    void detectionOffAndOn();
    void autoDisconnect();
    void primaryLinkNameWrite();
    void repeatedStreamRequestFollowsPrimaryLink();
    void disconnectVehicleTwoLinks();
    void lostVehicleCostsNothing();
    void heartbeatOnlyVehicleGoes_data();
    void heartbeatOnlyVehicleGoes();
};

void VehicleLinkManagerTest::initTestCase()
{
    QVERIFY(initServices());
}

void VehicleLinkManagerTest::init()
{
    app()->messages.clear();
}

void VehicleLinkManagerTest::oneSilentLink()
{
    LinkedVehicle fixture;
    TestLink *link = fixture.add(TestLink::create(QStringLiteral("only")));
    QVERIFY(fixture.vehicle);
    QSignalSpy speech(AudioOutput::instance(), &AudioOutput::sayRequested);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);

    fixture.alive.remove(link);
    QVERIFY(TestWait::forSignals(lost));
    QCOMPARE(lost.first().first().toBool(), true);
    QCOMPARE(fixture.primary(), QStringLiteral("only"));
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QStringLiteral("Comm Lost")});
    // Said once, lower case, with no per-link text for a single link.
    QVERIFY(fixture.waitForChecks(5));
    QCOMPARE(spoken(speech), QStringList{QStringLiteral("communication lost")});

    fixture.alive.insert(link);
    QTRY_COMPARE(lost.count(), 2);
    QCOMPARE(lost.last().first().toBool(), false);
    QCOMPARE(spoken(speech).last(), QStringLiteral("communication regained"));
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QString()});
}

void VehicleLinkManagerTest::primarySilentSwitches()
{
    LinkedVehicle fixture;
    TestLink *first = fixture.add(TestLink::create(QStringLiteral("first")));
    QVERIFY(fixture.vehicle);
    fixture.add(TestLink::create(QStringLiteral("second")));
    QCOMPARE(fixture.manager()->linkNames(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(fixture.primary(), QStringLiteral("first"));
    QSignalSpy speech(AudioOutput::instance(), &AudioOutput::sayRequested);

    fixture.alive.remove(first);
    QTRY_COMPARE(fixture.primary(), QStringLiteral("second"));
    QCOMPARE(spoken(speech), (QStringList{QStringLiteral("communication lost on primary link."),
                                          QStringLiteral("switching communication to secondary link.")}));
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Switching communication to secondary link.")});
    QVERIFY(!fixture.manager()->communicationLost());

    // The old link returns as a secondary one and does not take the role back.
    fixture.alive.insert(first);
    QTRY_COMPARE(speech.count(), 3);
    QCOMPARE(spoken(speech).last(), QStringLiteral("communication regained on secondary link"));
    QVERIFY(fixture.waitForChecks(5));
    QCOMPARE(fixture.primary(), QStringLiteral("second"));
    QCOMPARE(speech.count(), 3);
}

void VehicleLinkManagerTest::bothSilentInOneTick()
{
    LinkedVehicle fixture;
    fixture.add(TestLink::create(QStringLiteral("a")));
    QVERIFY(fixture.vehicle);
    fixture.add(TestLink::create(QStringLiteral("b")));
    QSignalSpy speech(AudioOutput::instance(), &AudioOutput::sayRequested);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);

    fixture.silenceTogether();
    QVERIFY(TestWait::forSignals(lost));
    QVERIFY(fixture.waitForChecks(5));
    QCOMPARE(lost.count(), 1);
    QCOMPARE(spoken(speech), (QStringList{QStringLiteral("communication lost on primary link."),
                                          QStringLiteral("communication lost on secondary link."),
                                          QStringLiteral("communication lost")}));
    // Nothing better to take over: the lost primary stays.
    QCOMPARE(fixture.primary(), QStringLiteral("a"));
}

void VehicleLinkManagerTest::highLatencyNeverLost()
{
    LinkedVehicle fixture;
    TestLink *satellite = fixture.add(TestLink::create(QStringLiteral("satellite"), true /* highLatency */), false);
    QVERIFY(fixture.vehicle);
    QCOMPARE(fixture.primary(), QStringLiteral("satellite"));
    // The fly view withholds the virtual joystick on this.
    QVERIFY(fixture.vehicle->usingHighLatencyLink());
    QSignalSpy highLatencyChanged(fixture.vehicle, &Vehicle::usingHighLatencyLinkChanged);
    QTRY_COMPARE(fixture.highLatencyCommands(), QList<int>{1});
    fixture.ackHighLatency(satellite);

    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    // Silent for longer than the lost timeout, and checked after that.
    QTest::qWait(3 * kLostMs);
    QVERIFY(fixture.waitForChecks(1));
    QVERIFY(lost.isEmpty());
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QString()});

    // A normal link takes over, and the vehicle is told to leave high-latency mode.
    fixture.add(TestLink::create(QStringLiteral("radio")));
    QCOMPARE(fixture.primary(), QStringLiteral("radio"));
    QVERIFY(!fixture.vehicle->usingHighLatencyLink());
    QVERIFY(!highLatencyChanged.isEmpty());
    QTRY_COMPARE(fixture.highLatencyCommands(), (QList<int>{1, 0}));
}

void VehicleLinkManagerTest::highLatencySettingFollowed_data()
{
    QTest::addColumn<QStringList>("links"); // in the order heard; a trailing "*" marks high latency
    QTest::addColumn<int>("switched");      // the link whose setting flips while connected
    QTest::addColumn<QString>("primary");   // afterwards
    QTest::addColumn<bool>("highLatency");  // the vehicle's usingHighLatencyLink afterwards
    QTest::addColumn<QList<int>>("commands"); // every CONTROL_HIGH_LATENCY param1 sent

    QTest::newRow("primary enters") << QStringList{QStringLiteral("radio")} << 0 << "radio" << true
                                    << QList<int>{1};
    QTest::newRow("primary leaves") << QStringList{QStringLiteral("satellite*")} << 0 << "satellite" << false
                                    << (QList<int>{1, 0});
    // The vehicle was never in high-latency mode, so it is told nothing.
    QTest::newRow("primary enters beside a normal link")
        << (QStringList{QStringLiteral("radio"), QStringLiteral("wifi")}) << 0 << "wifi" << false << QList<int>();
    QTest::newRow("secondary leaves") << (QStringList{QStringLiteral("satellite*"), QStringLiteral("backup*")}) << 1
                                      << "backup" << false << (QList<int>{1, 0});
}

void VehicleLinkManagerTest::highLatencySettingFollowed()
{
    QFETCH(QStringList, links);
    QFETCH(int, switched);
    QFETCH(QString, primary);
    QFETCH(bool, highLatency);
    QFETCH(QList<int>, commands);

    LinkedVehicle fixture;
    QList<TestLink *> added;
    for (QString name : links) {
        const bool startsHighLatency = name.endsWith(QLatin1Char('*'));
        name.remove(QLatin1Char('*'));
        added.append(fixture.add(TestLink::create(name, startsHighLatency), !startsHighLatency));
        QVERIFY(added.last());
    }
    QVERIFY(fixture.vehicle);
    if (fixture.vehicle->usingHighLatencyLink()) {
        QTRY_COMPARE(fixture.highLatencyCommands(), QList<int>{1});
        fixture.ackHighLatency(added.first());
    }
    const bool before = fixture.vehicle->usingHighLatencyLink();
    QSignalSpy highLatencyChanged(fixture.vehicle, &Vehicle::usingHighLatencyLinkChanged);

    const SharedLinkConfigurationPtr config = added.at(switched)->linkConfiguration();
    config->setHighLatency(!config->isHighLatency());

    QCOMPARE(fixture.primary(), primary);
    QCOMPARE(fixture.vehicle->usingHighLatencyLink(), highLatency);
    if (highLatency != before) {
        QVERIFY(!highLatencyChanged.isEmpty());
    }
    QTRY_COMPARE(fixture.highLatencyCommands(), commands);
}

void VehicleLinkManagerTest::highLatencySettingAndSilence()
{
    LinkedVehicle fixture;
    TestLink *link = fixture.add(TestLink::create(QStringLiteral("radio")), false);
    QVERIFY(fixture.vehicle);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    QVERIFY(TestWait::forSignals(lost));
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QStringLiteral("Comm Lost")});

    // Silence is what a high-latency link does: no longer lost.
    link->linkConfiguration()->setHighLatency(true);
    QCOMPARE(lost.count(), 2);
    QCOMPARE(lost.last().first().toBool(), false);
    QVERIFY(!fixture.manager()->communicationLost());
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QString()});

    // Back to normal, its silence is watched again.
    link->linkConfiguration()->setHighLatency(false);
    QVERIFY(TestWait::forSignals(lost, 3));
    QCOMPARE(lost.last().first().toBool(), true);
}

// As the link editor does it, on a vehicle heard over loopback UDP.
void VehicleLinkManagerTest::highLatencyEditedOnConnectedLink()
{
    Connection connection;
    QVERIFY(connection.connect());
    Vehicle *vehicle = connection.vehicle;
    LinkConfiguration *config = vehicle->primaryLink()->linkConfiguration().get();
    QVERIFY(!vehicle->usingHighLatencyLink());
    QSignalSpy highLatencyChanged(vehicle, &Vehicle::usingHighLatencyLinkChanged);

    const auto edit = [config](bool highLatency) {
        LinkConfiguration *copy = LinkManager::instance()->startConfigurationEditing(config);
        copy->setHighLatency(highLatency);
        LinkManager::instance()->endConfigurationEditing(config, copy);
    };
    const auto sent = [&connection] {
        QList<int> values;
        for (const SimulatedVehicle::ReceivedCommand &command : connection.sim.commands()) {
            if (command.command == MAV_CMD_CONTROL_HIGH_LATENCY) {
                values.append(static_cast<int>(command.params[0]));
            }
        }
        return values;
    };

    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    const auto answered = [&results] {
        return std::count_if(results.cbegin(), results.cend(), [](const QList<QVariant> &result) {
            return result.at(2).toInt() == MAV_CMD_CONTROL_HIGH_LATENCY && result.at(3).toInt() == MAV_RESULT_ACCEPTED;
        });
    };

    edit(true);
    QVERIFY(vehicle->usingHighLatencyLink());
    QCOMPARE(highLatencyChanged.count(), 1);
    QTRY_COMPARE(sent(), QList<int>{1});
    QTRY_COMPARE(answered(), 1);

    edit(false);
    QVERIFY(!vehicle->usingHighLatencyLink());
    QCOMPARE(highLatencyChanged.count(), 2);
    QTRY_COMPARE(sent(), (QList<int>{1, 0}));
    QTRY_COMPARE(answered(), 2);

    // Switched to and fro faster than the vehicle answers: nothing is refused, the wishes
    // between are dropped and the last one goes out once the first is answered.
    SimulatedVehicle::CommandScript slow;
    slow.delayMs = 1000;
    connection.sim.setCommandScript(MAV_CMD_CONTROL_HIGH_LATENCY, slow);
    edit(true);
    QTRY_COMPARE(sent(), (QList<int>{1, 0, 1}));
    QCOMPARE(answered(), 2);
    edit(false);
    edit(true);
    edit(false);
    QVERIFY(!vehicle->usingHighLatencyLink());
    QTRY_COMPARE(answered(), 4);
    QCOMPARE(sent(), (QList<int>{1, 0, 1, 0}));
    const auto highLatencyResults = std::count_if(results.cbegin(), results.cend(), [](const QList<QVariant> &result) {
        return result.at(2).toInt() == MAV_CMD_CONTROL_HIGH_LATENCY;
    });
    QCOMPARE(highLatencyResults, 4);
}

void VehicleLinkManagerTest::usbDirectOnlyOnNewChoice()
{
    LinkedVehicle fixture;
    TestLink *radio = fixture.add(TestLink::create(QStringLiteral("radio")));
    QVERIFY(fixture.vehicle);
    fixture.add(TestLink::create(QStringLiteral("wifi")));
    fixture.add(TestLink::createUsbDirect(QStringLiteral("usb")));
    // A healthy primary keeps its role.
    QCOMPARE(fixture.primary(), QStringLiteral("radio"));

    // When a new one is chosen, USB straight to the autopilot wins over the earlier link.
    fixture.alive.remove(radio);
    QTRY_COMPARE(fixture.primary(), QStringLiteral("usb"));
}

void VehicleLinkManagerTest::radioStatusIgnored()
{
    LinkedVehicle fixture;
    TestLink *link = fixture.add(TestLink::create(QStringLiteral("radio")), false);
    QVERIFY(fixture.vehicle);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);

    mavlink_message_t radioStatus;
    mavlink_msg_radio_status_pack_chan(fixture.systemId, MAV_COMP_ID_AUTOPILOT1, MAVLINK_COMM_0, &radioStatus, 200,
                                       180, 100, 50, 40, 0, 0);
    // Another link that only carries the radio's reports is not one of the vehicle's links.
    const auto other = TestLink::create(QStringLiteral("other"));
    QVERIFY(LinkManager::instance()->addConnectedLink(other));
    QTimer radioOnly;
    connect(&radioOnly, &QTimer::timeout, this, [&] {
        link->receive(radioStatus);
        other->receive(radioStatus);
    });
    radioOnly.start(kCheckMs / 2);

    QVERIFY(TestWait::forSignals(lost));
    QCOMPARE(fixture.manager()->linkNames(), QStringList{QStringLiteral("radio")});
}

void VehicleLinkManagerTest::detectionOffAndOn()
{
    LinkedVehicle fixture;
    fixture.add(TestLink::create(QStringLiteral("radio")), false);
    QVERIFY(fixture.vehicle);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    QSignalSpy enabled(fixture.manager(), &VehicleLinkManager::communicationLostEnabledChanged);

    fixture.manager()->setCommunicationLostEnabled(false);
    fixture.manager()->setCommunicationLostEnabled(false);
    QCOMPARE(enabled.count(), 1);
    // Silent for longer than the lost timeout, and checked after that.
    QTest::qWait(3 * kLostMs);
    QVERIFY(fixture.waitForChecks(1));
    QVERIFY(lost.isEmpty());
    QCOMPARE(fixture.manager()->linkStatuses(), QStringList{QString()});

    // The silence so far counts: lost at the next tick.
    fixture.manager()->setCommunicationLostEnabled(true);
    QVERIFY(TestWait::forSignals(lost));
}

void VehicleLinkManagerTest::autoDisconnect()
{
    LinkedVehicle fixture;
    fixture.add(TestLink::create(QStringLiteral("a")));
    QVERIFY(fixture.vehicle);
    fixture.add(TestLink::create(QStringLiteral("b")));
    QSignalSpy speech(AudioOutput::instance(), &AudioOutput::sayRequested);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    QSignalSpy removed(fixture.manager(), &VehicleLinkManager::allLinksRemoved);
    QSignalSpy autoChanged(fixture.manager(), &VehicleLinkManager::autoDisconnectChanged);
    fixture.manager()->setAutoDisconnect(true);
    fixture.manager()->setAutoDisconnect(true);
    QCOMPARE(autoChanged.count(), 1);
    fixture.silenceTogether();

    QVERIFY(TestWait::forSignals(removed));
    QCOMPARE(removed.count(), 1);
    QVERIFY(lost.isEmpty());
    QCOMPARE(spoken(speech), (QStringList{QStringLiteral("communication lost on primary link."),
                                          QStringLiteral("communication lost on secondary link.")}));
}

void VehicleLinkManagerTest::primaryLinkNameWrite()
{
    LinkedVehicle fixture;
    fixture.add(TestLink::create(QStringLiteral("a")));
    QVERIFY(fixture.vehicle);
    TestLink *b = fixture.add(TestLink::create(QStringLiteral("b")));
    QSignalSpy primaryChanged(fixture.manager(), &VehicleLinkManager::primaryLinkChanged);

    fixture.manager()->setPrimaryLinkByName(QStringLiteral("nowhere"));
    QVERIFY(primaryChanged.isEmpty());
    fixture.manager()->setProperty("primaryLinkName", QStringLiteral("b"));
    QCOMPARE(fixture.primary(), QStringLiteral("b"));
    QCOMPARE(primaryChanged.count(), 1);

    // A lost primary written by the user gives way at the next check.
    fixture.alive.remove(b);
    QTRY_COMPARE(fixture.manager()->linkStatuses(), (QStringList{QString(), QStringLiteral("Comm Lost")}));
    fixture.manager()->setCommunicationLostEnabled(false);
    fixture.manager()->setPrimaryLinkByName(QStringLiteral("b"));
    QCOMPARE(fixture.primary(), QStringLiteral("b"));
    app()->messages.clear();
    fixture.manager()->setCommunicationLostEnabled(true);
    QTRY_COMPARE(fixture.primary(), QStringLiteral("a"));
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Switching communication to secondary link.")});
}

// A repeated stream request asked for on one primary link goes out on the primary link of
// each repeat, packed for that link's channel: its sequence numbers run on with the link's.
void VehicleLinkManagerTest::repeatedStreamRequestFollowsPrimaryLink()
{
    Fact *heartbeat = SettingsManager::instance()->mavlinkSettings()->sendGCSHeartbeat();
    heartbeat->setRawValue(false); // its frames are packed on another thread, in their own order
    const auto restore = qScopeGuard([heartbeat] { heartbeat->setRawValue(true); });
    LinkedVehicle fixture;
    TestLink *a = fixture.add(TestLink::create(QStringLiteral("a")));
    QVERIFY(fixture.vehicle);
    TestLink *b = fixture.add(TestLink::create(QStringLiteral("b")));
    QCOMPARE(fixture.primary(), QStringLiteral("a"));
    fixture.vehicle->setSendMessageMultipleInterval(kCheckMs);

    const auto streamRequests = [](const QList<mavlink_message_t> &frames) {
        return std::count_if(frames.cbegin(), frames.cend(), [](const mavlink_message_t &frame) {
            return frame.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM;
        });
    };
    const qsizetype onA = streamRequests(framesWritten(*a));
    fixture.vehicle->requestDataStream(MAV_DATA_STREAM_POSITION, 3, true);
    fixture.manager()->setPrimaryLinkByName(QStringLiteral("b"));

    QTRY_COMPARE(streamRequests(framesWritten(*b)), qsizetype(SendMessageMultipleList::kDefaultSendCount));
    QCOMPARE(streamRequests(framesWritten(*a)), onA);
    const QList<mavlink_message_t> frames = framesWritten(*b);
    for (qsizetype i = 1; i < frames.size(); ++i) {
        QCOMPARE(frames[i].seq, static_cast<uint8_t>(frames[i - 1].seq + 1));
    }
}

void VehicleLinkManagerTest::disconnectVehicleTwoLinks()
{
    LinkedVehicle fixture;
    TestLink *a = fixture.add(TestLink::create(QStringLiteral("a")));
    QVERIFY(fixture.vehicle);
    TestLink *b = fixture.add(TestLink::create(QStringLiteral("b")));
    QSignalSpy removed(fixture.manager(), &VehicleLinkManager::allLinksRemoved);

    fixture.vehicle->disconnectVehicle();
    QTRY_VERIFY(!a->isConnected() && !b->isConnected());
    QTRY_COMPARE(removed.count(), 1);
    // The checks stop with the last link; this gives a late second report its chance.
    QTest::qWait(5 * kCheckMs);
    QCOMPARE(removed.count(), 1);
}

// Heard on no link, the vehicle's telemetry stands still and nothing is resent to it; heard
// again, it all resumes.
void VehicleLinkManagerTest::lostVehicleCostsNothing()
{
    LinkedVehicle fixture;
    TestLink *link = fixture.add(TestLink::create(QStringLiteral("only")));
    QVERIFY(fixture.vehicle);
    Vehicle *vehicle = fixture.vehicle;
    const auto pausedGroups = [vehicle] {
        QStringList paused;
        if (vehicle->updatesPaused()) {
            paused.append(QStringLiteral("vehicle"));
        }
        for (const QString &name : vehicle->factGroupNames()) {
            if (vehicle->getFactGroup(name)->updatesPaused()) {
                paused.append(name);
            }
        }
        return paused;
    };
    QVERIFY(pausedGroups().isEmpty());

    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    fixture.alive.remove(link);
    QVERIFY(TestWait::forSignals(lost));
    // Every group but the computer's clock.
    QStringList expected{QStringLiteral("vehicle")};
    for (const QString &name : vehicle->factGroupNames()) {
        if (name != QLatin1String("clock")) {
            expected.append(name);
        }
    }
    QCOMPARE(pausedGroups(), expected);

    // A command worth three tries goes out once and fails as unanswered.
    QSignalSpy results(vehicle, &Vehicle::mavCommandResult);
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_RUN_PREARM_CHECKS).quiet());
    QVERIFY(TestWait::forSignals(results));
    QCOMPARE(results.first().at(2).toInt(), int(MAV_CMD_RUN_PREARM_CHECKS));
    QCOMPARE(results.first().at(4).toInt(), int(Vehicle::MavCmdResultFailureNoResponseToCommand));
    QCOMPARE(fixture.commandsWritten(MAV_CMD_RUN_PREARM_CHECKS).count(), 1);

    fixture.alive.insert(link);
    QTRY_COMPARE(lost.count(), 2);
    QVERIFY(pausedGroups().isEmpty());
}

void VehicleLinkManagerTest::heartbeatOnlyVehicleGoes_data()
{
    QTest::addColumn<bool>("speaks");
    QTest::addColumn<bool>("answers");
    QTest::newRow("heard only as heartbeats") << false << false;
    QTest::newRow("said more, answered nothing") << true << false;
    QTest::newRow("answered") << true << true;
}

// Noise on a port can frame heartbeats from random system ids, and more noise from the same
// id can follow. A vehicle that never answered and falls silent goes, without a word, and
// leaves its link up for the vehicles that use it; its id makes a vehicle anew should it
// speak again. The user hears of a second vehicle once it has said more than a heartbeat.
// One that answered is kept, lost.
void VehicleLinkManagerTest::heartbeatOnlyVehicleGoes()
{
    QFETCH(bool, speaks);
    QFETCH(bool, answers);
    LinkedVehicle first;
    QVERIFY(first.add(TestLink::create(QStringLiteral("first"))));
    QVERIFY(first.vehicle);
    app()->messages.clear();

    LinkedVehicle fixture;
    fixture.speaks = speaks;
    fixture.answers = answers;
    TestLink *link = fixture.add(TestLink::create(QStringLiteral("only")));
    QVERIFY(fixture.vehicle);
    const QPointer<Vehicle> vehicle = fixture.vehicle;
    const QString connected = QStringLiteral("Connected to Vehicle %1").arg(fixture.systemId);
    QSignalSpy speech(AudioOutput::instance(), &AudioOutput::sayRequested);
    QSignalSpy lost(fixture.manager(), &VehicleLinkManager::communicationLostChanged);
    QSignalSpy removed(fixture.manager(), &VehicleLinkManager::allLinksRemoved);
    fixture.alive.remove(link);

    if (answers) {
        QVERIFY(TestWait::forSignals(lost));
        QVERIFY(removed.isEmpty());
        QVERIFY(vehicle);
        QCOMPARE(app()->messages, QStringList{connected});
        return;
    }
    QVERIFY(TestWait::forSignals(removed));
    QTRY_VERIFY(!vehicle);
    QVERIFY(link->isConnected());
    QVERIFY(lost.isEmpty());
    QCOMPARE(spoken(speech), QStringList());
    QCOMPARE(app()->messages, speaks ? QStringList{connected} : QStringList());
    QCOMPARE(MultiVehicleManager::instance()->vehicles()->count(), 1);

    link->receive(heartbeat(fixture.systemId));
    QVERIFY(MultiVehicleManager::instance()->getVehicleById(fixture.systemId));
}

ZVR_VEHICLE_TEST_MAIN(VehicleLinkManagerTest)
#include "VehicleLinkManagerTest.moc"
