#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "AsyncFunctionState.h"
#include "ErrorRecoveryState.h"
#include "FunctionState.h"
#include "RetryState.h"
#include "RetryTransition.h"
#include "SendMavlinkMessageState.h"
#include "SingleShotPair.h"
#include "SkippableAsyncState.h"
#include "TestWait.h"
#include "ZVRFinalState.h"
#include "ZVRStateMachine.h"

namespace {

class Source : public QObject
{
    Q_OBJECT
public:
    template<typename Signal>
    bool connected(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
signals:
    void done();
    void confirmed(int value);
    void failed(const QString &reason);
};

// Runs `state` as the initial state, with advance() -> Done and error() -> Failed.
struct Harness {
    explicit Harness(const QString &name = QStringLiteral("Test"))
        : machine(name, nullptr)
        , finished(&machine, &QStateMachine::finished)
    {
        done = machine.addFinalState(QStringLiteral("Done"));
        failed = machine.addFinalState(QStringLiteral("Failed"));
    }
    void run(ZVRAbstractState *state)
    {
        state->addTransition(state, &ZVRAbstractState::advance, done);
        state->addTransition(state, &ZVRAbstractState::error, failed);
        machine.setInitialState(state);
        machine.start();
    }
    QString finishedIn()
    {
        if (finished.isEmpty() && !finished.wait(10000)) {
            return QStringLiteral("timeout");
        }
        return machine.configuration().contains(done) ? QStringLiteral("Done") : QStringLiteral("Failed");
    }
    ZVRStateMachine machine;
    QSignalSpy finished;
    ZVRFinalState *done;
    ZVRFinalState *failed;
};

// A link end for the send state: it packs with our ids (255, 190) on channel 3, or has no
// link (the encoder is not called), or packs and then refuses the send.
class RecordingSender : public MAVLinkMessageSender
{
public:
    enum Result { Sent, NoLink, Refused };
    Result result = Sent;
    int sends = 0;

    bool sendMessage(const MAVLinkMessageEncoder &encode) override
    {
        if (result == NoLink) {
            return false;
        }
        mavlink_message_t message{};
        encode(255, 190, 3, &message);
        ++sends;
        return result == Sent;
    }
};

class TestWaitState : public WaitStateBase
{
public:
    using WaitStateBase::WaitStateBase;
    int connects = 0;
    int disconnects = 0;
    std::function<void()> onEntered;

protected:
    void onWaitEntered() override
    {
        if (onEntered) {
            onEntered();
        }
    }
    void connectWaitSignal() override { ++connects; }
    void disconnectWaitSignal() override { ++disconnects; }
};

} // namespace

class StateMachineStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void functionStateAdvances();
    void retryState_data();
    void retryState();
    void sendMavlinkMessage_data();
    void sendMavlinkMessage();
    void sendBudgetCoversWholeLife();
    void errorRecovery_data();
    void errorRecovery();
    void errorRecoveryTimeoutCancelsRetry();
    void errorRecoveryBuilderDefaults();
    void waitCompletesOnce();
    void waitTimesOut();
    void negativeTimeoutIsNone();
    void asyncFunctionCompletion();
    void skippableStateSkipsAfterEntry();
    void retryTransitionCounts();
    void retryTransitionBudgetPerVisit();
    void singleShotPairDropsBoth();
};

void StateMachineStatesTest::functionStateAdvances()
{
    Harness harness;
    int calls = 0;
    harness.run(harness.machine.addFunctionState(QStringLiteral("Fn"), [&calls] { ++calls; }));
    QCOMPARE(harness.finishedIn(), QStringLiteral("Done"));
    QCOMPARE(calls, 1);
}

void StateMachineStatesTest::retryState_data()
{
    QTest::addColumn<int>("succeedOn"); // 0 = never
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QList<int>>("retryingAttempts");
    QTest::addColumn<int>("skipped");
    QTest::newRow("fails, error") << 0 << int(RetryState::EmitError) << "Failed" << 3 << QList<int>{2, 3} << 0;
    QTest::newRow("fails, advance") << 0 << int(RetryState::EmitAdvance) << "Done" << 3 << QList<int>{2, 3} << 1;
    QTest::newRow("second attempt") << 2 << int(RetryState::EmitError) << "Done" << 2 << QList<int>{2} << 0;
    QTest::newRow("first attempt") << 1 << int(RetryState::EmitError) << "Done" << 1 << QList<int>{} << 0;
}

void StateMachineStatesTest::retryState()
{
    QFETCH(int, succeedOn);
    QFETCH(int, behavior);
    QFETCH(QString, outcome);
    QFETCH(int, attempts);
    QFETCH(QList<int>, retryingAttempts);
    QFETCH(int, skipped);

    Harness harness;
    int calls = 0;
    auto *state = new RetryState(QStringLiteral("Retry"), &harness.machine,
                                 [&] { return ++calls == succeedOn; }, 2, 0,
                                 static_cast<RetryState::ExhaustedBehavior>(behavior));
    QSignalSpy retrying(state, &RetryState::retrying);
    QSignalSpy exhausted(state, &RetryState::exhausted);
    QSignalSpy skippedSpy(state, &RetryState::skipped);
    harness.run(state);
    QCOMPARE(harness.finishedIn(), outcome);
    QCOMPARE(calls, attempts);
    QList<int> seen;
    for (const auto &args : retrying) {
        seen.append(args[0].toInt());
        QCOMPARE(args[1].toInt(), 3);
    }
    QCOMPARE(seen, retryingAttempts);
    QCOMPARE(exhausted.size(), succeedOn ? 0 : 1);
    QCOMPARE(skippedSpy.size(), skipped);
}

void StateMachineStatesTest::sendMavlinkMessage_data()
{
    QTest::addColumn<int>("senderResult"); // -1 = no sender installed
    QTest::addColumn<bool>("withEncoder");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("warning");
    QTest::newRow("sent") << int(RecordingSender::Sent) << true << "Done" << QString();
    QTest::newRow("no sender") << -1 << true << "Failed" << "No active link available to send MAVLink message";
    QTest::newRow("no link") << int(RecordingSender::NoLink) << true << "Failed"
                             << "No active link available to send MAVLink message";
    QTest::newRow("refused") << int(RecordingSender::Refused) << true << "Failed" << "Failed to send MAVLink message";
    QTest::newRow("no encoder") << int(RecordingSender::Sent) << false << "Failed" << QString();
}

void StateMachineStatesTest::sendMavlinkMessage()
{
    QFETCH(int, senderResult);
    QFETCH(bool, withEncoder);
    QFETCH(QString, outcome);
    QFETCH(QString, warning);

    Harness harness;
    int encoded = 0;
    RecordingSender sender;
    if (senderResult >= 0) {
        sender.result = static_cast<RecordingSender::Result>(senderResult);
        harness.machine.setMessageSender(&sender);
    }
    SendMavlinkMessageState::MessageEncoder encoder;
    if (withEncoder) {
        encoder = [&encoded](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *message) {
            ++encoded;
            QCOMPARE(systemId, uint8_t(255));
            QCOMPARE(channel, uint8_t(3));
            mavlink_msg_param_request_read_pack_chan(systemId, 190, channel, message, 1, 1, "P", -1);
        };
    }
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    harness.run(new SendMavlinkMessageState(&harness.machine, encoder, 2));
    QCOMPARE(harness.finishedIn(), outcome);
    const bool encoderShouldRun = withEncoder && senderResult >= 0 && senderResult != int(RecordingSender::NoLink);
    QCOMPARE(encoded, encoderShouldRun ? 1 : 0);
}

void StateMachineStatesTest::sendBudgetCoversWholeLife()
{
    // Send, then a reply wait that fails straight back into the send.
    ZVRStateMachine machine(QStringLiteral("Budget"), nullptr);
    RecordingSender sender;
    machine.setMessageSender(&sender);
    auto *send = new SendMavlinkMessageState(&machine, [](uint8_t, uint8_t, uint8_t, mavlink_message_t *) {}, 2);
    auto *noReply = machine.addFunctionState(QStringLiteral("NoReply"), [] {});
    auto *failed = machine.addFinalState(QStringLiteral("Failed"));
    send->addTransition(send, &ZVRAbstractState::advance, noReply);
    send->addTransition(send, &ZVRAbstractState::error, failed);
    noReply->addTransition(noReply, &ZVRAbstractState::advance, send);
    machine.setInitialState(send);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(sender.sends, 3);
}

void StateMachineStatesTest::errorRecovery_data()
{
    QTest::addColumn<int>("maxRetries");
    QTest::addColumn<int>("succeedOn");      // 0 = action never succeeds
    QTest::addColumn<int>("fallbackResult"); // -1 = no fallback
    QTest::addColumn<bool>("withRollback");
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("events");

    using B = ErrorRecoveryBuilder;
    QTest::newRow("no retries, no fallback") << 0 << 0 << -1 << false << int(B::EmitError) << "Failed"
                                             << QStringList{"exhausted"};
    QTest::newRow("second attempt") << 2 << 2 << -1 << false << int(B::EmitError) << "Done"
                                    << QStringList{"retrying 2/3", "succeeded"};
    QTest::newRow("three attempts") << 2 << 0 << -1 << false << int(B::EmitError) << "Failed"
                                    << QStringList{"retrying 2/3", "retrying 3/3", "exhausted"};
    QTest::newRow("fallback rescues") << 0 << 0 << 1 << true << int(B::EmitError) << "Done"
                                      << QStringList{"fallback", "succeeded"};
    QTest::newRow("fallback fails, rollback") << 0 << 0 << 0 << true << int(B::EmitError) << "Failed"
                                              << QStringList{"fallback", "rollback", "exhausted"};
    QTest::newRow("continue") << 0 << 0 << -1 << false << int(B::Continue) << "Done" << QStringList{"exhausted"};
    QTest::newRow("warn and error") << 0 << 0 << -1 << false << int(B::WarnAndError) << "Failed" << QStringList{"exhausted"};
    QTest::newRow("warn and continue") << 0 << 0 << -1 << false << int(B::WarnAndContinue) << "Done" << QStringList{"exhausted"};
}

void StateMachineStatesTest::errorRecovery()
{
    QFETCH(int, maxRetries);
    QFETCH(int, succeedOn);
    QFETCH(int, fallbackResult);
    QFETCH(bool, withRollback);
    QFETCH(int, behavior);
    QFETCH(QString, outcome);
    QFETCH(QStringList, events);

    Harness harness;
    int calls = 0;
    std::function<bool()> fallback;
    if (fallbackResult >= 0) {
        fallback = [fallbackResult] { return fallbackResult == 1; };
    }
    std::function<void()> rollback;
    if (withRollback) {
        rollback = [] {};
    }
    if (behavior == ErrorRecoveryBuilder::WarnAndError) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("all recovery options exhausted$"));
    } else if (behavior == ErrorRecoveryBuilder::WarnAndContinue) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("all recovery options exhausted, continuing$"));
    }
    ErrorRecoveryState *state = harness.machine.addErrorRecoveryState(
        QStringLiteral("Recover"), [&] { return ++calls == succeedOn; }, maxRetries, 0,
        static_cast<ErrorRecoveryBuilder::ExhaustedBehavior>(behavior), fallback, rollback, 0);

    QStringList seen;
    connect(state, &ErrorRecoveryState::retrying, this,
            [&seen](int attempt, int max) { seen << QStringLiteral("retrying %1/%2").arg(attempt).arg(max); });
    connect(state, &ErrorRecoveryState::tryingFallback, this, [&seen] { seen << "fallback"; });
    connect(state, &ErrorRecoveryState::rollingBack, this, [&seen] { seen << "rollback"; });
    connect(state, &ErrorRecoveryState::succeeded, this, [&seen] { seen << "succeeded"; });
    connect(state, &ErrorRecoveryState::exhausted, this, [&seen] { seen << "exhausted"; });

    harness.run(state);
    QCOMPARE(harness.finishedIn(), outcome);
    QCOMPARE(seen, events);
}

void StateMachineStatesTest::errorRecoveryTimeoutCancelsRetry()
{
    Harness harness;
    int calls = 0;
    int fallbacks = 0;
    int rollbacks = 0;
    // The overall timeout (1 ms) ends the sequence during the first, minute-long retry delay.
    ErrorRecoveryState *state = ErrorRecoveryBuilder(&harness.machine, QStringLiteral("Timed"))
                                    .withAction([&calls] { ++calls; return false; })
                                    .withFallback([&fallbacks] { ++fallbacks; return true; })
                                    .withRollback([&rollbacks] { ++rollbacks; })
                                    .retry(3, 60000)
                                    .withTimeout(1)
                                    .build();
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Failed"));
    QCOMPARE(calls, 1);
    QCOMPARE(fallbacks, 0);
    QCOMPARE(rollbacks, 1);
}

void StateMachineStatesTest::errorRecoveryBuilderDefaults()
{
    Harness harness;
    // No action: every attempt fails; defaults give one attempt and error().
    harness.run(ErrorRecoveryBuilder(&harness.machine, QStringLiteral("Empty")).build());
    QCOMPARE(harness.finishedIn(), QStringLiteral("Failed"));
}

void StateMachineStatesTest::waitCompletesOnce()
{
    Harness harness;
    auto *state = new TestWaitState(QStringLiteral("Wait"), &harness.machine, 0);
    state->onEntered = [state] {
        state->completeWait();
        state->completeWait();
        state->failWait();
    };
    QSignalSpy completed(state, &WaitStateBase::completed);
    QSignalSpy advance(state, &ZVRAbstractState::advance);
    QSignalSpy error(state, &ZVRAbstractState::error);
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Done"));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(advance.size(), 1);
    QCOMPARE(error.size(), 0);
    // Connected on entry; disconnected on completion and again on exit.
    QCOMPARE(state->connects, 1);
    QCOMPARE(state->disconnects, 2);
}

void StateMachineStatesTest::waitTimesOut()
{
    Harness harness(QStringLiteral("Timeouts"));
    auto *state = new TestWaitState(QStringLiteral("Wait"), &harness.machine, 1);
    QStringList order;
    connect(state, &WaitStateBase::timeout, this, [&order] { order << "timeout"; });
    connect(state, &WaitStateBase::timedOut, this, [&order] { order << "timedOut"; });
    state->addTransition(state, &WaitStateBase::timedOut, harness.failed);
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Failed"));
    QCOMPARE(order, (QStringList{"timeout", "timedOut"}));
    QCOMPARE(harness.machine.timeoutCount(QStringLiteral("Wait")), 1);
}

void StateMachineStatesTest::negativeTimeoutIsNone()
{
    TestWaitState state(QStringLiteral("Wait"), nullptr, -5);
    QCOMPARE(state.timeoutMsecs(), 0);
}

void StateMachineStatesTest::asyncFunctionCompletion()
{
    Harness harness;
    Source source;
    auto *state = new AsyncFunctionState(QStringLiteral("Async"), &harness.machine, [&source](AsyncFunctionState *self) {
        self->connectToCompletion(&source, &Source::done);
        QMetaObject::invokeMethod(&source, [&source] { emit source.done(); }, Qt::QueuedConnection);
    });
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Done"));
    // The completion source is released on completion.
    QVERIFY(!source.connected(&Source::done));
}

void StateMachineStatesTest::skippableStateSkipsAfterEntry()
{
    Harness harness;
    int setups = 0;
    int skipActions = 0;
    auto *state = new SkippableAsyncState(
        QStringLiteral("Skippable"), &harness.machine, [] { return true; },
        [&setups](SkippableAsyncState *) { ++setups; }, [&skipActions] { ++skipActions; });
    QSignalSpy skipped(state, &SkippableAsyncState::skipped);
    state->addTransition(state, &SkippableAsyncState::skipped, harness.done);
    connect(state, &QAbstractState::entered, this, [&] { QCOMPARE(skipped.size(), 0); });
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Done"));
    QCOMPARE(skipped.size(), 1);
    QCOMPARE(skipActions, 1);
    QCOMPARE(setups, 0);
}

void StateMachineStatesTest::retryTransitionCounts()
{
    Harness harness(QStringLiteral("Retries"));
    auto *state = new TestWaitState(QStringLiteral("Wait"), &harness.machine, 1);
    int retries = 0;
    auto *transition = new RetryTransition(state, &WaitStateBase::timedOut, 1, [&retries] { ++retries; });
    transition->setTargetState(harness.failed);
    state->addTransition(transition);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Retries:Wait.* timeout after 1 retries, advancing"));
    harness.run(state);
    QCOMPARE(harness.finishedIn(), QStringLiteral("Failed"));
    QCOMPARE(retries, 1);
    QCOMPARE(harness.machine.timeoutCount(QStringLiteral("Wait")), 2);
    QCOMPARE(transition->retryCount(), 0);
}

void StateMachineStatesTest::retryTransitionBudgetPerVisit()
{
    // Visit 1 times out once and then completes; visit 2 must still get its retry.
    Harness harness(QStringLiteral("Visits"));
    Source source;
    auto *wait = new AsyncFunctionState(
        QStringLiteral("Wait"), &harness.machine,
        [&source](AsyncFunctionState *self) { self->connectToCompletion(&source, &Source::done); }, 1);
    auto *between = harness.machine.addFunctionState(QStringLiteral("Between"), [] {});
    int visits = 0;
    int retries = 0;
    connect(wait, &QAbstractState::entered, this, [&visits] { ++visits; });
    auto *transition = new RetryTransition(wait, &WaitStateBase::timedOut, 1, [&] {
        ++retries;
        // The first visit completes during its retry.
        if (visits == 1) {
            wait->completeWait();
        }
    });
    transition->setTargetState(harness.failed);
    wait->addTransition(transition);
    wait->addTransition(wait, &ZVRAbstractState::advance, between);
    between->addTransition(between, &ZVRAbstractState::advance, wait);
    harness.machine.setInitialState(wait);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("timeout after 1 retries, advancing"));
    harness.machine.start();
    QCOMPARE(harness.finishedIn(), QStringLiteral("Failed"));
    QCOMPARE(visits, 2);
    QCOMPARE(retries, 2);
}

void StateMachineStatesTest::singleShotPairDropsBoth()
{
    Source source;
    QObject context;
    QList<int> confirmations;
    QStringList failures;
    connectSingleShotPair(
        &context, &source, &Source::confirmed, [&](int value) { confirmations << value; }, &source, &Source::failed,
        [&](const QString &reason) { failures << reason; });
    emit source.confirmed(1);
    emit source.failed(QStringLiteral("late"));
    emit source.confirmed(2);
    QCOMPARE(confirmations, QList<int>{1});
    QVERIFY(failures.isEmpty());

    connectSingleShotPair(
        &context, &source, &Source::confirmed, [&](int value) { confirmations << value; }, &source, &Source::failed,
        [&](const QString &reason) { failures << reason; });
    emit source.failed(QStringLiteral("rejected"));
    emit source.confirmed(3);
    QCOMPARE(failures, QStringList{"rejected"});
    QCOMPARE(confirmations, QList<int>{1});
    QVERIFY(!source.connected(&Source::confirmed));
    QVERIFY(!source.connected(&Source::failed));
}

QTEST_GUILESS_MAIN(StateMachineStatesTest)
#include "StateMachineStatesTest.moc"
