#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include "StateHistoryRecorder.h"
#include "StateMachineLogger.h"
#include "StateMachineProfiler.h"
#include "TestWait.h"
#include "ZVRFinalState.h"
#include "ZVRStateMachine.h"

namespace {

class Gate : public QObject
{
    Q_OBJECT
signals:
    void next();
};

// A -> B -> ... -> Final, one step per Gate::next.
struct DiagnosticsChain {
    DiagnosticsChain(const QStringList &names)
        : machine(QStringLiteral("Chain"), nullptr)
    {
        QState *previous = nullptr;
        for (const QString &name : names) {
            auto *state = new QState(&machine);
            state->setObjectName(name);
            if (previous) {
                previous->addTransition(&gate, &Gate::next, state);
            } else {
                machine.setInitialState(state);
            }
            previous = state;
        }
        previous->addTransition(&gate, &Gate::next, machine.addFinalState());
    }
    void runToEnd(int steps)
    {
        QSignalSpy finished(&machine, &QStateMachine::finished);
        QSignalSpy started(&machine, &QStateMachine::started);
        machine.start();
        QVERIFY(TestWait::forSignals(started));
        for (int i = 0; i < steps; ++i) {
            emit gate.next();
        }
        QTRY_COMPARE(finished.size(), 1);
    }
    Gate gate;
    ZVRStateMachine machine;
};

} // namespace

class StateMachineDiagnosticsTest : public QObject
{
    Q_OBJECT

private slots:
    void environmentSwitchesOn();
    void recorderKeepsNewest();
    void enablingTwiceFollowsOnce();
    void profilerCounts();
    void loggerLines();
    void loggerExcludedAndSilent();
    void timestampFormat_data();
    void timestampFormat();
    void loggerFileAndColours();
};

void StateMachineDiagnosticsTest::environmentSwitchesOn()
{
    {
        ZVRStateMachine machine(QStringLiteral("Quiet"), nullptr);
        QVERIFY(!machine.historyRecorder());
        QVERIFY(!machine.profiler());
        QVERIFY(!machine.logger());
    }
    qputenv("ZVR_STATEMACHINE_LOG", "");
    qputenv("ZVR_STATEMACHINE_HISTORY", "1");
    ZVRStateMachine machine(QStringLiteral("Loud"), nullptr);
    qunsetenv("ZVR_STATEMACHINE_LOG");
    qunsetenv("ZVR_STATEMACHINE_HISTORY");
    QVERIFY(machine.logger() && machine.logger()->isEnabled());
    QVERIFY(machine.historyRecorder() && machine.historyRecorder()->isEnabled());
    QCOMPARE(machine.historyRecorder()->maxEntries(), 1000);
    QVERIFY(!machine.profiler());

    // States added after the objects were switched on are followed too.
    auto *state = new QState(&machine);
    state->setObjectName("Late");
    state->addTransition(state, &QState::entered, machine.addFinalState());
    machine.setInitialState(state);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(machine.historyRecorder()->history().first().stateName, QStringLiteral("Late"));
}

void StateMachineDiagnosticsTest::recorderKeepsNewest()
{
    DiagnosticsChain chain({"S1", "S2", "S3", "S4", "S5"});
    auto *recorder = new StateHistoryRecorder(&chain.machine);
    recorder->setMaxEntries(3);
    recorder->setEnabled(true);
    chain.runToEnd(5);
    // Five entries and exits, then the final state's entry.
    const auto history = recorder->history();
    QCOMPARE(history.size(), 3);
    QCOMPARE(history[0].stateName, QStringLiteral("S5"));
    QCOMPARE(history[0].reason, StateHistoryRecorder::Entered);
    QCOMPARE(history[1].reason, StateHistoryRecorder::Exited);
    QCOMPARE(history[2].stateName, QStringLiteral("Final"));

    recorder->setMaxEntries(1);
    QCOMPARE(recorder->history().size(), 1);
    QCOMPARE(recorder->history().first().stateName, QStringLiteral("Final"));
}

void StateMachineDiagnosticsTest::enablingTwiceFollowsOnce()
{
    DiagnosticsChain chain({"A"});
    auto *recorder = new StateHistoryRecorder(&chain.machine);
    recorder->setEnabled(true);
    recorder->setEnabled(true);
    recorder->followNewStates();
    chain.runToEnd(1);
    QCOMPARE(recorder->history().size(), 3); // A entered, A exited, Final entered

    recorder->setEnabled(false);
    DiagnosticsChain other({"B"});
    QCOMPARE(recorder->history().size(), 3);
}

void StateMachineDiagnosticsTest::profilerCounts()
{
    DiagnosticsChain chain({"A", "B"});
    auto *profiler = new StateMachineProfiler(&chain.machine);
    profiler->setEnabled(true);
    chain.runToEnd(2);
    const auto stats = profiler->stateStats();
    QCOMPARE(stats.value("A").entryCount, 1);
    QCOMPARE(stats.value("B").entryCount, 1);
    QVERIFY(stats.value("A").minTimeMsecs <= stats.value("A").maxTimeMsecs);
    QCOMPARE(profiler->stateEntryCount(), 3);
}

void StateMachineDiagnosticsTest::loggerLines()
{
    DiagnosticsChain chain({"RequestAutopilotVersion"});
    auto *logger = new StateMachineLogger(&chain.machine);
    logger->setTimestampsEnabled(false);
    logger->setRecentEntryLimit(2);
    QStringList lines;
    logger->setOutputCallback([&](const StateMachineLogger::LogEntry &entry) { lines << logger->formatEntry(entry, false); });
    logger->setEnabled(true);
    chain.runToEnd(1);
    QCOMPARE(lines.mid(0, 2), (QStringList{"▷ Machine started: Chain", "▶ Entered RequestAutopilotVersion"}));
    // The time the state was held shows once it reaches a millisecond, which a busy machine
    // may take.
    static const QRegularExpression exited(QStringLiteral("^◀ Exited RequestAutopilotVersion( \\(duration: [1-9][0-9]*ms\\))?$"));
    QVERIFY2(exited.match(lines.value(2)).hasMatch(), qPrintable(lines.value(2)));
    QCOMPARE(lines.value(3), QStringLiteral("▶ Entered Final"));
    QCOMPARE(logger->recentEntries().size(), 2);
}

void StateMachineDiagnosticsTest::loggerExcludedAndSilent()
{
    DiagnosticsChain chain({"A", "Hidden", "Silent", "B"});
    auto *logger = new StateMachineLogger(&chain.machine);
    logger->setExcludedStates({"Hidden"});
    logger->setStateLogLevel("Silent", StateMachineLogger::Silent);
    QList<StateMachineLogger::LogEntry> entries;
    logger->setOutputCallback([&entries](const StateMachineLogger::LogEntry &entry) { entries << entry; });
    logger->setEnabled(true);
    chain.runToEnd(4);

    QStringList names;
    QList<int> depths;
    for (const auto &entry : entries) {
        if (!entry.stateName.isEmpty()) {
            names << entry.stateName;
            depths << entry.depth;
        }
    }
    QCOMPARE(names, (QStringList{"A", "A", "B", "B", "Final"}));
    // The silent state's exit lowered the depth without its entry raising it: never below 0.
    QCOMPARE(depths, (QList<int>{0, 0, 0, 0, 0}));
}

void StateMachineDiagnosticsTest::timestampFormat_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("start") << qint64(0) << "[+  0.000] ";
    QTest::newRow("1234") << qint64(1234) << "[+  1.234] ";
    QTest::newRow("61234") << qint64(61234) << "[+ 61.234] ";
    QTest::newRow("wide") << qint64(123456789) << "[+123456.789] ";
}

void StateMachineDiagnosticsTest::timestampFormat()
{
    QFETCH(qint64, elapsed);
    QFETCH(QString, prefix);
    ZVRStateMachine machine(QStringLiteral("Fmt"), nullptr);
    StateMachineLogger logger(&machine);
    StateMachineLogger::LogEntry entry;
    entry.elapsedMsecs = elapsed;
    entry.kind = StateMachineLogger::KindExited;
    entry.stateName = "S";
    entry.durationMsecs = 128;
    entry.depth = 1;
    QCOMPARE(logger.formatEntry(entry, false), prefix + "  ◀ Exited S (duration: 128ms)");
}

void StateMachineDiagnosticsTest::loggerFileAndColours()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DiagnosticsChain chain({"A"});
    auto *logger = new StateMachineLogger(&chain.machine);
    logger->setColorsEnabled(true);
    QVERIFY(logger->setLogFile(dir.filePath("sm.log")));
    logger->setEnabled(true);
    chain.runToEnd(1);

    StateMachineLogger::LogEntry entry;
    entry.kind = StateMachineLogger::KindError;
    entry.stateName = "A";
    entry.message = "boom";
    const QString esc(QChar(27));
    QCOMPARE(logger->formatEntry(entry, true),
             esc + "[90m[+  0.000]" + esc + "[0m " + esc + "[1;31m✖ Error in A: boom" + esc + "[0m");

    delete logger;
    QFile file(dir.filePath("sm.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(esc));
    QCOMPARE(text.count('\n'), 4);
    QVERIFY(text.contains("▷ Machine started: Chain"));
}

QTEST_GUILESS_MAIN(StateMachineDiagnosticsTest)
#include "StateMachineDiagnosticsTest.moc"
