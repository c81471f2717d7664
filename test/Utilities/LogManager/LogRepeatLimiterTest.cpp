#include "LogRepeatLimiter.h"
#include "TestWait.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

namespace {

// One message: its level, the line it comes from (0: no file and line), its text, its time.
struct Logged
{
    QtMsgType type;
    int line;
    QString text;
    qint64 atMs;
    const char *category = "Test.Repeat";
};

} // namespace

Q_DECLARE_METATYPE(QList<Logged>)

class LogRepeatLimiterTest : public QObject
{
    Q_OBJECT

private slots:
    void admit_data();
    void admit();
    void summaryAtTheEnd();
};

// "admitted": one letter a message, y logged, n held back. "summaries": the counts reported,
// those due before a message and then those of takeDue(15000), in order.
void LogRepeatLimiterTest::admit_data()
{
    QTest::addColumn<QList<Logged>>("messages");
    QTest::addColumn<QString>("admitted");
    QTest::addColumn<QStringList>("summaries");

    QTest::newRow("repeats held back, then counted")
        << QList<Logged>{{QtWarningMsg, 10, "a", 0}, {QtWarningMsg, 10, "b", 1}, {QtWarningMsg, 10, "c", 9999}}
        << "ynn" << QStringList{"c (repeated 2 more times in the last 10 s)"};
    QTest::newRow("the next interval starts with its first message, after the count")
        << QList<Logged>{{QtWarningMsg, 10, "a", 0}, {QtWarningMsg, 10, "b", 5}, {QtWarningMsg, 10, "c", 10000},
                         {QtWarningMsg, 10, "d", 10001}}
        << "ynyn" << QStringList{"b (repeated 1 more time in the last 10 s)", "d (repeated 1 more time in the last 10 s)"};
    QTest::newRow("a message alone is not counted")
        << QList<Logged>{{QtWarningMsg, 10, "a", 0}, {QtWarningMsg, 10, "a", 20000}} << "yy" << QStringList();
    QTest::newRow("other places and levels apart")
        << QList<Logged>{{QtWarningMsg, 10, "a", 0}, {QtWarningMsg, 11, "a", 1}, {QtCriticalMsg, 10, "a", 2}}
        << "yyy" << QStringList();
    QTest::newRow("criticals are limited too")
        << QList<Logged>{{QtCriticalMsg, 10, "a", 0}, {QtCriticalMsg, 10, "a", 1}} << "yn"
        << QStringList{"a (repeated 1 more time in the last 10 s)"};
    QTest::newRow("debug, info and fatal pass")
        << QList<Logged>{{QtDebugMsg, 10, "a", 0}, {QtDebugMsg, 10, "a", 1}, {QtInfoMsg, 10, "a", 2},
                         {QtInfoMsg, 10, "a", 3}, {QtFatalMsg, 10, "a", 4}, {QtFatalMsg, 10, "a", 5}}
        << "yyyyyy" << QStringList();
    QTest::newRow("debug and info of the default category, as Qt's own modules print, are limited")
        << QList<Logged>{{QtDebugMsg, 0, "could not de-queue request", 0, "default"},
                         {QtDebugMsg, 0, "could not de-queue request", 1, "default"},
                         {QtInfoMsg, 0, "could not de-queue request", 2, "default"},
                         {QtInfoMsg, 0, "could not de-queue request", 3, "default"},
                         {QtDebugMsg, 0, "another text", 4, "default"}}
        << "ynyny"
        << QStringList{"could not de-queue request (repeated 1 more time in the last 10 s)",
                       "could not de-queue request (repeated 1 more time in the last 10 s)"};
    QTest::newRow("without a place, the text tells apart")
        << QList<Logged>{{QtWarningMsg, 0, "a", 0}, {QtWarningMsg, 0, "b", 1}, {QtWarningMsg, 0, "a", 2}}
        << "yyn" << QStringList{"a (repeated 1 more time in the last 10 s)"};
}

void LogRepeatLimiterTest::admit()
{
    QFETCH(QList<Logged>, messages);
    QFETCH(QString, admitted);
    QFETCH(QStringList, summaries);

    LogRepeatLimiter limiter;
    QString got;
    QStringList reported;
    for (const Logged &message : messages) {
        const QMessageLogContext context(message.line > 0 ? "Source.cpp" : nullptr, message.line, "f()", message.category);
        QList<LogRepeatLimiter::Summary> due;
        got += limiter.admit(message.type, context, message.text, message.atMs, &due) ? 'y' : 'n';
        for (const LogRepeatLimiter::Summary &summary : due) {
            reported.append(summary.text());
        }
    }
    for (const LogRepeatLimiter::Summary &summary : limiter.takeDue(messages.constLast().atMs + 15000)) {
        reported.append(summary.text());
    }
    QCOMPARE(got, admitted);
    QCOMPARE(reported, summaries);
}

// The count keeps the place it counts, and an interval not yet ended waits for takeAll.
void LogRepeatLimiterTest::summaryAtTheEnd()
{
    LogRepeatLimiter limiter(2000);
    const QMessageLogContext context("Source.cpp", 42, "void f()", "Test.Repeat");
    QVERIFY(limiter.admit(QtCriticalMsg, context, QStringLiteral("first"), 0, nullptr));
    QVERIFY(!limiter.admit(QtCriticalMsg, context, QStringLiteral("second"), 10, nullptr));
    QVERIFY(limiter.takeDue(1999).isEmpty());
    const QList<LogRepeatLimiter::Summary> open = limiter.takeAll();
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.first().type, QtCriticalMsg);
    QCOMPARE(open.first().category, QByteArray("Test.Repeat"));
    QCOMPARE(open.first().file, QByteArray("Source.cpp"));
    QCOMPARE(open.first().line, 42);
    QCOMPARE(open.first().function, QByteArray("void f()"));
    QCOMPARE(open.first().text(), QStringLiteral("second (repeated 1 more time in the last 2 s)"));
    QVERIFY(limiter.takeAll().isEmpty());
}

QTEST_GUILESS_MAIN(LogRepeatLimiterTest)
#include "LogRepeatLimiterTest.moc"
