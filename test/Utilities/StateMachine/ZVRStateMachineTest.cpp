#include <QtStateMachine/QFinalState>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "FunctionState.h"
#include "TestWait.h"
#include "ZVRFinalState.h"
#include "ZVRStateMachine.h"

namespace {

// A chain of states, each advancing to the next once `gate` is emitted.
struct Chain : QObject {
    Q_OBJECT
signals:
    void gate();
};

} // namespace

class ZVRStateMachineTest : public QObject
{
    Q_OBJECT

private slots:
    void weightedProgress();
    void subProgressClamped_data();
    void subProgressClamped();
    void resetProgress();
    void noWeights();
    void historyLimit();
    void finalStateName();
    void secondStartLogsOnce();
    void recordTimeoutCounts();
    void stateNames();
};

void ZVRStateMachineTest::weightedProgress()
{
    Chain chain;
    ZVRStateMachine machine(QStringLiteral("Weighted"), nullptr);
    const QList<int> weights = {1, 1, 5, 5, 2, 1, 1, 1};
    QList<QState *> states;
    QList<QPair<QAbstractState *, int>> pairs;
    for (int i = 0; i < weights.size(); ++i) {
        states.append(new QState(&machine));
        states.last()->setObjectName(QStringLiteral("S%1").arg(i));
        pairs.append({states.last(), weights[i]});
    }
    ZVRFinalState *final = machine.addFinalState();
    states[0]->addTransition(&chain, &Chain::gate, states[1]);
    states[1]->addTransition(&chain, &Chain::gate, states[2]);
    states[2]->addTransition(&chain, &Chain::gate, states[1]);
    machine.setInitialState(states[0]);
    machine.setProgressWeights(pairs);

    QSignalSpy progress(&machine, &ZVRStateMachine::progressUpdate);
    machine.start();
    QTRY_COMPARE(machine.currentStateName(), QStringLiteral("S0"));
    emit chain.gate();
    QTRY_COMPARE(machine.currentStateName(), QStringLiteral("S1"));
    emit chain.gate();
    QTRY_COMPARE(machine.currentStateName(), QStringLiteral("S2"));
    QCOMPARE(machine.progress(), 2.0f / 17.0f);

    machine.setSubProgress(0.5f);
    QCOMPARE(machine.progress(), 4.5f / 17.0f);

    // Back to S1: the index moves back, progress does not.
    emit chain.gate();
    QTRY_COMPARE(machine.currentStateName(), QStringLiteral("S1"));
    QCOMPARE(machine.progress(), 4.5f / 17.0f);
    machine.setSubProgress(1.0f);
    QCOMPARE(machine.progress(), 4.5f / 17.0f);

    states[1]->removeTransition(states[1]->transitions().first());
    states[1]->addTransition(&chain, &Chain::gate, final);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    emit chain.gate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(machine.progress(), 1.0f);
    QCOMPARE(progress.last().at(0).toFloat(), 1.0f);
    // Entering S0 (candidate 0) emitted nothing.
    QCOMPARE(progress.first().at(0).toFloat(), 1.0f / 17.0f);
}

void ZVRStateMachineTest::subProgressClamped_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");
    QTest::newRow("above one") << 1.5f << 2.0f / 3.0f;
    QTest::newRow("negative") << -1.0f << 1.0f / 3.0f;
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 1.0f / 3.0f;
    QTest::newRow("half") << 0.5f << 0.5f;
}

void ZVRStateMachineTest::subProgressClamped()
{
    QFETCH(float, value);
    QFETCH(float, expected);
    ZVRStateMachine machine(QStringLiteral("Clamp"), nullptr);
    auto *first = new QState(&machine);
    auto *second = new QState(&machine);
    machine.setInitialState(second);
    machine.setProgressWeights({{first, 1}, {second, 1}, {new QState(&machine), 1}});
    machine.start();
    QTRY_VERIFY(machine.configuration().contains(second));
    QCOMPARE(machine.progress(), 1.0f / 3.0f);
    machine.setSubProgress(value);
    QCOMPARE(machine.progress(), qMax(expected, 1.0f / 3.0f));
}

void ZVRStateMachineTest::resetProgress()
{
    Chain chain;
    ZVRStateMachine machine(QStringLiteral("Reset"), nullptr);
    auto *first = new QState(&machine);
    auto *second = new QState(&machine);
    first->addTransition(&chain, &Chain::gate, second);
    second->addTransition(&chain, &Chain::gate, first);
    machine.setInitialState(second);
    machine.setProgressWeights({{first, 1}, {second, 3}});
    machine.start();
    QTRY_COMPARE(machine.progress(), 0.25f);

    machine.resetProgress();
    QCOMPARE(machine.progress(), 0.0f);
    QSignalSpy progress(&machine, &ZVRStateMachine::progressUpdate);
    emit chain.gate();
    QTRY_VERIFY(machine.configuration().contains(first));
    QCOMPARE(progress.size(), 0);
    emit chain.gate();
    QTRY_COMPARE(progress.size(), 1);
    QCOMPARE(progress[0][0].toFloat(), 0.25f);
}

void ZVRStateMachineTest::noWeights()
{
    ZVRStateMachine machine(QStringLiteral("Plain"), nullptr);
    auto *state = machine.addFunctionState(QStringLiteral("Only"), [] {});
    state->addTransition(state, &ZVRAbstractState::advance, machine.addFinalState());
    machine.setInitialState(state);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(machine.progress(), 0.0f);
    QVERIFY(machine.stateHistory().isEmpty());
}

void ZVRStateMachineTest::historyLimit()
{
    Chain chain;
    ZVRStateMachine machine(QStringLiteral("History"), nullptr);
    auto *a = new QState(&machine);
    auto *b = new QState(&machine);
    a->setObjectName("A");
    b->setObjectName("B");
    a->addTransition(&chain, &Chain::gate, b);
    b->addTransition(&chain, &Chain::gate, a);
    machine.setInitialState(a);
    machine.setProgressWeights({{a, 1}, {b, 1}});
    QSignalSpy history(&machine, &ZVRStateMachine::stateHistoryChanged);
    machine.start();
    QTRY_COMPARE(history.size(), 1);
    for (int i = 1; i < 21; ++i) {
        emit chain.gate();
        QTRY_COMPARE(history.size(), i + 1);
    }
    QCOMPARE(machine.stateHistory().size(), 20);
    QCOMPARE(machine.stateHistory().first(), QStringLiteral("B")); // entry 1 (A) was dropped
    QCOMPARE(machine.stateHistory().last(), QStringLiteral("A"));
}

void ZVRStateMachineTest::finalStateName()
{
    ZVRStateMachine machine(QStringLiteral("InitialConnectStateMachine"), nullptr);
    QCOMPARE(machine.addFinalState()->objectName(), QStringLiteral("Final"));
    QCOMPARE(machine.addFinalState(QStringLiteral("FinalState"))->objectName(), QStringLiteral("FinalState"));
}

void ZVRStateMachineTest::secondStartLogsOnce()
{
    ZVRStateMachine machine(QStringLiteral("Twice"), nullptr);
    auto *state = new QState(&machine);
    machine.setInitialState(state);
    QSignalSpy started(&machine, &QStateMachine::started);
    machine.start();
    QVERIFY(TestWait::forSignals(started));
    QTest::ignoreMessage(QtCriticalMsg, "\"Twice\" start() called but already running - check signal connections");
    machine.start();
    QCoreApplication::processEvents();
    QCOMPARE(started.size(), 1);
    QVERIFY(machine.isRunning());
}

void ZVRStateMachineTest::recordTimeoutCounts()
{
    ZVRStateMachine machine(QStringLiteral("Counts"), nullptr);
    for (int i = 1; i <= 3; ++i) {
        machine.recordTimeout(QStringLiteral("Wait"));
        QCOMPARE(machine.timeoutCount(QStringLiteral("Wait")), i);
    }
    QCOMPARE(machine.timeoutCount(QStringLiteral("Other")), 0);
}

void ZVRStateMachineTest::stateNames()
{
    ZVRStateMachine machine(QStringLiteral("InitialConnectStateMachine"), nullptr);
    auto *state = new FunctionState(QStringLiteral("RequestMission"), &machine, [] {});
    QCOMPARE(state->stateName(), QStringLiteral("InitialConnectStateMachine:RequestMission"));
    QCOMPARE(state->stateMachine(), &machine);

    QStateMachine plain;
    auto *plainState = new FunctionState(QStringLiteral("RequestMission"), &plain, [] {});
    QCOMPARE(plainState->stateName(), QStringLiteral("RequestMission"));
    QVERIFY(!plainState->stateMachine());
    QVERIFY(!plainState->vehicle());

    FunctionState orphan(QStringLiteral("RequestMission"), nullptr, [] {});
    QCOMPARE(orphan.stateName(), QStringLiteral("RequestMission"));
}

QTEST_GUILESS_MAIN(ZVRStateMachineTest)
#include "ZVRStateMachineTest.moc"
