#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "RetryableRequestMessageState.h"
#include "TestWait.h"
#include "WaitForParamResponseState.h"
#include "ZVRFinalState.h"
#include "ZVRStateMachine.h"

namespace {

mavlink_message_t paramValue(const char *id)
{
    mavlink_message_t message;
    mavlink_msg_param_value_pack(1, 1, &message, id, 1.0f, MAV_PARAM_TYPE_REAL32, 10, 0);
    return message;
}

mavlink_message_t paramErrorMessage(uint8_t error, uint8_t truncateTo = 0)
{
    mavlink_message_t message;
    mavlink_msg_param_error_pack(1, 1, &message, 255, 190, "SYSID_THISMAV", -1, error);
    if (truncateTo) {
        message.len = truncateTo;
    }
    return message;
}

struct Request {
    uint8_t componentId;
    uint32_t messageId;
    ZVRStateMachine::RequestMessageResultHandler handler;
};

// Plays the vehicle's request coordinator: records requests, the test answers them.
struct FakeCoordinator {
    QList<Request> requests;
    ZVRStateMachine::MessageRequester requester()
    {
        return [this](uint8_t componentId, uint32_t messageId, const ZVRStateMachine::RequestMessageResultHandler &handler) {
            requests.append({componentId, messageId, handler});
        };
    }
    void answer(int index, MAV_RESULT result, int failureCode, const mavlink_message_t &message = {})
    {
        requests[index].handler(result, failureCode, message);
    }
};

struct WaitHarness {
    WaitHarness()
        : machine(QStringLiteral("Params"), nullptr)
        , finished(&machine, &QStateMachine::finished)
    {
        done = machine.addFinalState(QStringLiteral("Done"));
        failed = machine.addFinalState(QStringLiteral("Failed"));
        timedOut = machine.addFinalState(QStringLiteral("TimedOut"));
        machine.setMessageSubscriber([this](int messageId, QObject *context, const ZVRStateMachine::MessageHandler &handler) {
            subscriptions.append({messageId, context, handler});
        });
    }
    // Plays the vehicle's router: a subscription lasts as long as its context.
    void deliver(const mavlink_message_t &message)
    {
        const QList<Subscription> current = subscriptions;
        for (const Subscription &subscription : current) {
            if (subscription.context && subscription.messageId == static_cast<int>(message.msgid)) {
                subscription.handler(message);
            }
        }
    }
    void run(WaitStateBase *state)
    {
        state->addTransition(state, &ZVRAbstractState::advance, done);
        state->addTransition(state, &ZVRAbstractState::error, failed);
        state->addTransition(state, &WaitStateBase::timedOut, timedOut);
        machine.setInitialState(state);
        QSignalSpy started(&machine, &QStateMachine::started);
        machine.start();
        QVERIFY(TestWait::forSignals(started));
    }
    QString outcome()
    {
        if (finished.isEmpty() && !finished.wait(10000)) {
            return QStringLiteral("running");
        }
        for (QAbstractState *state : {static_cast<QAbstractState *>(done), static_cast<QAbstractState *>(failed),
                                      static_cast<QAbstractState *>(timedOut)}) {
            if (machine.configuration().contains(state)) {
                return state->objectName();
            }
        }
        return QString();
    }
    struct Subscription {
        int messageId;
        QPointer<QObject> context;
        ZVRStateMachine::MessageHandler handler;
    };
    QList<Subscription> subscriptions;
    ZVRStateMachine machine;
    QSignalSpy finished;
    ZVRFinalState *done;
    ZVRFinalState *failed;
    ZVRFinalState *timedOut;
};

} // namespace

class MessageWaitStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void paramError_data();
    void paramError();
    void paramValuePredicate();
    void paramWaitTimesOut();
    void timeoutOverrideByStateName();
    void requestSucceeds();
    void requestRetriesThenExhausts();
    void duplicateRequestReportedAsNotReceived();
    void requestTimeoutRetries();
    void lateFailureOfEarlierRequestIgnored();
    void resultAfterLeavingIgnored();
    void skipPredicate();
    void noRequesterIsError();
};

void MessageWaitStatesTest::paramError_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("truncateTo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("permission") << 3 << 0 << "Permission denied" << 3;
    QTest::newRow("read failed") << 8 << 0 << "Parameter read failed" << 8;
    QTest::newRow("unknown") << 42 << 0 << "Unknown error (42)" << 42;
    QTest::newRow("truncated payload") << 3 << 20 << "No error" << 0;
}

void MessageWaitStatesTest::paramError()
{
    QFETCH(int, error);
    QFETCH(int, truncateTo);
    QFETCH(QString, text);
    QFETCH(int, code);

    WaitHarness harness;
    auto *state = new WaitForParamResponseState(&harness.machine, 0);
    harness.run(state);
    harness.deliver(paramErrorMessage(static_cast<uint8_t>(error), static_cast<uint8_t>(truncateTo)));
    QCOMPARE(harness.outcome(), QStringLiteral("Failed"));
    QCOMPARE(state->errorString(), text);
    QCOMPARE(int(state->errorCode()), code);
}

void MessageWaitStatesTest::paramValuePredicate()
{
    WaitHarness harness;
    auto *state = new WaitForParamResponseState(&harness.machine, 0, [](const mavlink_message_t &message) {
        mavlink_param_value_t value;
        mavlink_msg_param_value_decode(&message, &value);
        return qstrncmp(value.param_id, "WANTED", 16) == 0;
    });
    QSignalSpy completed(state, &WaitStateBase::completed);
    harness.run(state);
    harness.deliver(paramValue("OTHER"));
    QCOMPARE(completed.size(), 0);
    harness.deliver(paramValue("WANTED"));
    harness.deliver(paramValue("WANTED"));
    harness.deliver(paramErrorMessage(1));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QVERIFY(state->errorString().isEmpty());
}

void MessageWaitStatesTest::paramWaitTimesOut()
{
    WaitHarness harness;
    auto *state = new WaitForParamResponseState(&harness.machine, 1);
    QSignalSpy completed(state, &WaitStateBase::completed);
    harness.run(state);
    QCOMPARE(harness.outcome(), QStringLiteral("TimedOut"));
    // Messages no longer reach the state once it has been left.
    harness.deliver(paramValue("LATE"));
    QCOMPARE(completed.size(), 0);
}

void MessageWaitStatesTest::timeoutOverrideByStateName()
{
    // Without the override the state would wait forever.
    WaitHarness harness;
    auto *state = new WaitForParamResponseState(&harness.machine, 0);
    harness.machine.setStateTimeoutOverride(QStringLiteral("Other"), 0);
    harness.machine.setStateTimeoutOverride(state->objectName(), 5);
    QCOMPARE(harness.machine.stateTimeoutOverride(QStringLiteral("Nothing")), -1);
    harness.run(state);
    QCOMPARE(harness.outcome(), QStringLiteral("TimedOut"));
    QCOMPARE(harness.machine.timeoutCount(state->objectName()), 1);
}

void MessageWaitStatesTest::requestSucceeds()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    int handled = 0;
    auto *state = new RetryableRequestMessageState(
        QStringLiteral("RequestAutopilotVersion"), &harness.machine, MAVLINK_MSG_ID_AUTOPILOT_VERSION,
        [&handled](Vehicle *vehicle, const mavlink_message_t &message) {
            QVERIFY(!vehicle);
            QCOMPARE(message.msgid, uint32_t(MAVLINK_MSG_ID_AUTOPILOT_VERSION));
            ++handled;
        },
        1, 1, 0);
    QSignalSpy received(state, &RetryableRequestMessageState::messageReceived);
    harness.run(state);
    QCOMPARE(coordinator.requests.size(), 1);
    QCOMPARE(coordinator.requests[0].componentId, uint8_t(1));
    QCOMPARE(coordinator.requests[0].messageId, uint32_t(MAVLINK_MSG_ID_AUTOPILOT_VERSION));
    mavlink_message_t message{};
    message.msgid = MAVLINK_MSG_ID_AUTOPILOT_VERSION;
    coordinator.answer(0, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::NoFailure, message);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QCOMPARE(handled, 1);
    QCOMPARE(received.size(), 1);
}

void MessageWaitStatesTest::requestRetriesThenExhausts()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 0);
    QList<QPair<int, int>> failures;
    state->setFailureHandler([&failures](int code, MAV_RESULT result) { failures.append({code, int(result)}); });
    QSignalSpy exhausted(state, &RetryableRequestMessageState::retriesExhausted);
    harness.run(state);

    coordinator.answer(0, MAV_RESULT_DENIED, RetryableRequestMessageState::CommandError);
    QTRY_COMPARE(coordinator.requests.size(), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Max retries exhausted$"));
    coordinator.answer(1, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::MessageNotReceived);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QCOMPARE(failures, (QList<QPair<int, int>>{{3, int(MAV_RESULT_ACCEPTED)}}));
    QCOMPARE(exhausted.size(), 1);
    QCOMPARE(coordinator.requests.size(), 2);
}

void MessageWaitStatesTest::duplicateRequestReportedAsNotReceived()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 0, 0);
    int failureCode = -1;
    state->setFailureHandler([&failureCode](int code, MAV_RESULT) { failureCode = code; });
    harness.run(state);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Max retries exhausted$"));
    coordinator.answer(0, MAV_RESULT_FAILED, RetryableRequestMessageState::DuplicateRequest);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QCOMPARE(failureCode, 3);
    QCOMPARE(state->lastFailureCode(), 3);
}

void MessageWaitStatesTest::requestTimeoutRetries()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 1);
    int failureCode = -1;
    state->setFailureHandler([&failureCode](int code, MAV_RESULT) { failureCode = code; });
    harness.run(state);
    // The deadline passes with no answer: a second request goes out, without a new deadline.
    QTRY_COMPARE(coordinator.requests.size(), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Max retries exhausted$"));
    coordinator.answer(1, MAV_RESULT_FAILED, RetryableRequestMessageState::CommandNotAcked);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QCOMPARE(failureCode, 2);
}

void MessageWaitStatesTest::lateFailureOfEarlierRequestIgnored()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 1);
    QSignalSpy exhausted(state, &RetryableRequestMessageState::retriesExhausted);
    harness.run(state);
    QTRY_COMPARE(coordinator.requests.size(), 2);

    // The timed-out first request fails late: the retry keeps its chance.
    coordinator.answer(0, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::MessageNotReceived);
    QCoreApplication::processEvents();
    QCOMPARE(exhausted.size(), 0);
    QVERIFY(harness.machine.isRunning());

    coordinator.answer(1, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::NoFailure);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QCOMPARE(exhausted.size(), 0);
}

void MessageWaitStatesTest::resultAfterLeavingIgnored()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 0);
    QSignalSpy received(state, &RetryableRequestMessageState::messageReceived);
    harness.run(state);
    coordinator.answer(0, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::NoFailure);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    coordinator.answer(0, MAV_RESULT_ACCEPTED, RetryableRequestMessageState::NoFailure);
    coordinator.answer(0, MAV_RESULT_FAILED, RetryableRequestMessageState::CommandError);
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), 1);
    QCOMPARE(coordinator.requests.size(), 1);
}

void MessageWaitStatesTest::skipPredicate()
{
    WaitHarness harness;
    FakeCoordinator coordinator;
    harness.machine.setMessageRequester(coordinator.requester());
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 0);
    state->setSkipPredicate([] { return true; });
    harness.run(state);
    QCOMPARE(harness.outcome(), QStringLiteral("Done"));
    QVERIFY(coordinator.requests.isEmpty());
}

void MessageWaitStatesTest::noRequesterIsError()
{
    WaitHarness harness;
    auto *state = new RetryableRequestMessageState(QStringLiteral("Request"), &harness.machine, 148, {}, 1, 1, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No vehicle available$"));
    harness.run(state);
    QCOMPARE(harness.outcome(), QStringLiteral("Failed"));
}

QTEST_GUILESS_MAIN(MessageWaitStatesTest)
#include "MessageWaitStatesTest.moc"
