#include "VehicleMessageRouter.h"

#include <QtTest/QTest>

#include <memory>

// Order within one id (by stage, then subscription), other ids untouched, and owners that go away (also mid-dispatch).
class VehicleMessageRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void dispatchesInSubscriptionOrder();
    void earlierStageFirstWhenSubscribedLater();
    void ownerDestroyedDropsEntries();
    void ownerDestroyedDuringDispatch();
};

namespace {

mavlink_message_t messageWithId(uint32_t messageId)
{
    mavlink_message_t message{};
    message.msgid = messageId;
    return message;
}

} // namespace

void VehicleMessageRouterTest::dispatchesInSubscriptionOrder()
{
    VehicleMessageRouter router;
    QObject first;
    QObject second;
    QStringList calls;
    router.subscribe(MAVLINK_MSG_ID_HEARTBEAT, &second, [&](LinkInterface *, const mavlink_message_t &) { calls << "a"; });
    router.subscribe(MAVLINK_MSG_ID_HEARTBEAT, &first, [&](LinkInterface *, const mavlink_message_t &) { calls << "b"; });
    router.subscribe(MAVLINK_MSG_ID_HEARTBEAT, &second, [&](LinkInterface *, const mavlink_message_t &) { calls << "c"; });
    router.subscribe(MAVLINK_MSG_ID_SYS_STATUS, &first, [&](LinkInterface *, const mavlink_message_t &) { calls << "s"; });

    router.dispatch(nullptr, messageWithId(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(calls, QStringList({"a", "b", "c"}));

    calls.clear();
    router.dispatch(nullptr, messageWithId(MAVLINK_MSG_ID_PING));
    QVERIFY(calls.isEmpty());
}

// A service made before the vehicle's handlers still sees the message after them.
void VehicleMessageRouterTest::earlierStageFirstWhenSubscribedLater()
{
    using Stage = VehicleMessageRouter::Stage;
    VehicleMessageRouter router;
    QObject owner;
    QStringList calls;
    const auto subscribe = [&](const QString &name, Stage stage) {
        router.subscribe(MAVLINK_MSG_ID_HEARTBEAT, &owner, [&calls, name](LinkInterface *, const mavlink_message_t &) {
            calls << name;
        }, stage);
    };
    subscribe("service 1", Stage::Services);
    subscribe("vehicle 1", Stage::Vehicle);
    subscribe("telemetry", Stage::Telemetry);
    subscribe("service 2", Stage::Services);
    subscribe("intake", Stage::Intake);
    subscribe("vehicle 2", Stage::Vehicle);

    router.dispatch(nullptr, messageWithId(MAVLINK_MSG_ID_HEARTBEAT));
    QCOMPARE(calls, QStringList({"intake", "telemetry", "vehicle 1", "vehicle 2", "service 1", "service 2"}));
}

void VehicleMessageRouterTest::ownerDestroyedDropsEntries()
{
    VehicleMessageRouter router;
    QObject keeper;
    auto leaver = std::make_unique<QObject>();
    QStringList calls;
    router.subscribe(MAVLINK_MSG_ID_PING, leaver.get(), [&](LinkInterface *, const mavlink_message_t &) { calls << "gone"; });
    router.subscribe(MAVLINK_MSG_ID_PING, &keeper, [&](LinkInterface *, const mavlink_message_t &) { calls << "kept"; });
    router.subscribe(MAVLINK_MSG_ID_HOME_POSITION, leaver.get(), [&](LinkInterface *, const mavlink_message_t &) {});

    leaver.reset();
    QCOMPARE(router.subscriberCount(MAVLINK_MSG_ID_PING), 1);
    QCOMPARE(router.subscriberCount(MAVLINK_MSG_ID_HOME_POSITION), 0);
    router.dispatch(nullptr, messageWithId(MAVLINK_MSG_ID_PING));
    QCOMPARE(calls, QStringList({"kept"}));
}

void VehicleMessageRouterTest::ownerDestroyedDuringDispatch()
{
    VehicleMessageRouter router;
    QObject first;
    auto second = std::make_unique<QObject>();
    bool secondCalled = false;
    router.subscribe(MAVLINK_MSG_ID_PING, &first, [&](LinkInterface *, const mavlink_message_t &) { second.reset(); });
    router.subscribe(MAVLINK_MSG_ID_PING, second.get(), [&](LinkInterface *, const mavlink_message_t &) { secondCalled = true; });

    router.dispatch(nullptr, messageWithId(MAVLINK_MSG_ID_PING));
    QVERIFY(!secondCalled);
    QCOMPARE(router.subscriberCount(MAVLINK_MSG_ID_PING), 1);
}

QTEST_GUILESS_MAIN(VehicleMessageRouterTest)
#include "VehicleMessageRouterTest.moc"
