#include "ZVRTileHostRest.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

using namespace std::chrono_literals;

// Which requests go out to a tile server that failed, step by step. A step is
// "ask HOST WHO MS yes|no", "fail HOST WHO MS", "reach HOST WHO MS", "drop HOST WHO" or
// "until HOST MS" (when the host's rest ends; -1: it does not rest) or "pace HOST MS WAIT" (the
// wait before a request may start, 0: now). Rests of 2 s to 5 s; a burst of 2, then 10 a second.
class TileHostRestTest : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
};

void TileHostRestTest::steps_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("a host never failed is asked")
        << QStringList{"ask h A 0 yes", "ask h B 0 yes", "until h -1"};
    QTest::newRow("a failure rests the host, then one request at a time tries it")
        << QStringList{"ask h A 0 yes", "fail h A 10", "until h 2010", "ask h B 2009 no", "ask h B 2010 yes",
                       "ask h C 2010 no", "ask h B 2011 yes"};
    QTest::newRow("the rest doubles with each failed try, up to the longest")
        << QStringList{"fail h A 0",       "until h 2000", "ask h B 2000 yes", "fail h B 2000",
                       "until h 6000",     "ask h C 6000 yes", "fail h C 6000",  "until h 11000"};
    QTest::newRow("requests out before the rest began count once")
        << QStringList{"ask h A 0 yes", "ask h B 0 yes", "fail h A 5", "fail h B 6", "until h 2005"};
    QTest::newRow("an answer of any kind ends the rest")
        << QStringList{"fail h A 0", "reach h B 100", "until h -1", "ask h C 100 yes", "ask h D 100 yes"};
    QTest::newRow("a try dropped before its answer lets another try")
        << QStringList{"fail h A 0", "ask h B 2000 yes", "drop h B", "ask h C 2000 yes", "ask h D 2000 no"};
    QTest::newRow("a dropped request that was not the try changes nothing")
        << QStringList{"fail h A 0", "ask h B 2000 yes", "drop h A", "ask h C 2000 no"};
    QTest::newRow("a burst at once, then the pace")
        << QStringList{"pace h 0 0", "pace h 0 0", "pace h 0 100", "pace h 50 50", "pace h 100 0", "pace h 100 100"};
    QTest::newRow("a pause refills the burst, no more")
        << QStringList{"pace h 0 0", "pace h 0 0", "pace h 10000 0", "pace h 10000 0", "pace h 10000 100"};
    QTest::newRow("hosts paced apart") << QStringList{"pace h 0 0", "pace h 0 0", "pace other 0 0", "pace h 0 100"};
    QTest::newRow("hosts rest apart")
        << QStringList{"fail h A 0", "ask other B 0 yes", "until other -1", "ask h C 0 no"};
}

void TileHostRestTest::steps()
{
    QFETCH(QStringList, steps);

    ZVRTileHostRest rest(ZVRTileHostRest::Timings{2000ms, 5000ms, 2, 100ms});
    QStringList names;
    auto requester = [&names](const QString &name) {
        if (!names.contains(name)) {
            names.append(name);
        }
        // A distinct address stands for each reply.
        return reinterpret_cast<const void *>(quintptr(names.indexOf(name) + 1));
    };
    for (const QString &step : steps) {
        const QStringList part = step.split(QLatin1Char(' '));
        const QString &verb = part.at(0);
        const QString &host = part.at(1);
        if (verb == QLatin1String("ask")) {
            QVERIFY2(rest.mayRequest(host, requester(part.at(2)), part.at(3).toLongLong()) == (part.at(4) == "yes"),
                     qPrintable(step));
        } else if (verb == QLatin1String("fail") || verb == QLatin1String("reach")) {
            rest.answered(host, requester(part.at(2)), verb == QLatin1String("reach"), part.at(3).toLongLong());
        } else if (verb == QLatin1String("drop")) {
            rest.dropped(host, requester(part.at(2)));
        } else if (verb == QLatin1String("pace")) {
            const qint64 wait = rest.startDelay(host, part.at(2).toLongLong());
            QVERIFY2(wait == part.at(3).toLongLong(), qPrintable(QStringLiteral("%1: %2").arg(step).arg(wait)));
        } else if (verb == QLatin1String("until")) {
            QVERIFY2(rest.restsUntil(host) == part.at(2).toLongLong(),
                     qPrintable(QStringLiteral("%1: %2").arg(step).arg(rest.restsUntil(host))));
        } else {
            QFAIL(qPrintable(step));
        }
    }
}

QTEST_GUILESS_MAIN(TileHostRestTest)
#include "TileHostRestTest.moc"
