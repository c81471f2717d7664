#include "GStreamerTestEnvironment.h"
#include "GstVideoReceiver.h"
#include "GstVideoWorker.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <atomic>

// The receiver's task thread: order, tasks queued from tasks, the end of the loop.
class GstVideoWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void tasksRunInOrderAndNestedOnesAfter();
    void tasksAfterTheStopTaskNeverRun();
    void shutdownFromItsOwnTaskEndsTheLoop();
    void idleReceiverIsDestroyedPromptly();
};

namespace {

// The task log, written by the worker and read by the test.
struct TaskLog
{
    QMutex mutex; // guards entries
    QStringList entries;
    void add(const QString &entry)
    {
        QMutexLocker locker(&mutex);
        entries.append(entry);
    }
    QStringList read()
    {
        QMutexLocker locker(&mutex);
        return entries;
    }
};

} // namespace

void GstVideoWorkerTest::tasksRunInOrderAndNestedOnesAfter()
{
    GstVideoWorker worker;
    worker.start();
    TaskLog log;
    worker.dispatch([&] {
        log.add(QStringLiteral("first"));
        worker.dispatch([&] { log.add(QStringLiteral("nested")); });
        log.add(QStringLiteral("first done"));
    });
    worker.dispatch([&] { log.add(QStringLiteral("second")); });
    worker.dispatch({}); // an empty task is dropped
    QTRY_COMPARE(log.read().size(), 4);
    QCOMPARE(log.read(), QStringList({"first", "first done", "second", "nested"}));
    QVERIFY(worker.shutdown());
}

void GstVideoWorkerTest::tasksAfterTheStopTaskNeverRun()
{
    GstVideoWorker worker;
    worker.start();
    std::atomic<int> ran{0};
    worker.dispatch([&] { ran += 1; });
    QVERIFY(worker.shutdown());
    worker.dispatch([&] { ran += 10; });
    // The thread has ended; this proves no late task slips in.
    QTest::qWait(50);
    QCOMPARE(ran.load(), 1);
}

void GstVideoWorkerTest::shutdownFromItsOwnTaskEndsTheLoop()
{
    GstVideoWorker worker;
    worker.start();
    std::atomic<bool> waited{true};
    std::atomic<bool> later{false};
    worker.dispatch([&] { waited = worker.shutdown(); });
    worker.dispatch([&] { later = true; });
    QVERIFY(worker.wait(2000));
    QVERIFY(!waited);
    QVERIFY(!later);
}

void GstVideoWorkerTest::idleReceiverIsDestroyedPromptly()
{
    QVERIFY(GStreamerTestEnvironment::init());
    QElapsedTimer elapsed;
    elapsed.start();
    delete new GstVideoReceiver;
    // A worker that missed its stop would wait out the receiver's 10 s shutdown deadline.
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
}

QTEST_GUILESS_MAIN(GstVideoWorkerTest)
#include "GstVideoWorkerTest.moc"
