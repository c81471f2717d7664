// The list stage of the parameter download on the fake host: what it asks the vehicle for,
// the re-requests of lost indices, the give-up, the stall without the default component, the
// list's retries and the progress it reports.
#include "FakeVehicleServiceHost.h"
#include "ParamListProgress.h"
#include "ParamValueReceiver.h"
#include "TestWait.h"

#include <QtCore/QPair>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace ParamListProgressTestSupport {

using AskedIndex = QPair<int, int>; // component, index

constexpr int kListVehicleId = 7;
constexpr int kListAutopilot = MAV_COMP_ID_AUTOPILOT1;

// The stage with the rest of the service played by the test: the indices asked for again are
// recorded, the default component counts as loaded once one of its values came, and the load
// is complete once nothing is missing and it did.
struct ListLoad
{
    explicit ListLoad(bool logReplay = false, ParamListProgress::Timings timings = shortTimings())
    {
        host.vehicleId = kListVehicleId;
        list = std::make_unique<ParamListProgress>(
            &host,
            ParamListProgress::Hooks{[this](int componentId, int index) { asked.append({componentId, index}); },
                                     [this] { return defaultComponentSeen; },
                                     [this] {
                                         ++completionChecks;
                                         complete = defaultComponentSeen && list->indices().totalMissing() == 0;
                                         return complete;
                                     }},
            logReplay, nullptr);
        list->setTimings(timings);
        QObject::connect(list.get(), &ParamListProgress::progressChanged, list.get(),
                         [this](double progress) { progressSeen.append(progress); });
    }

    static ParamListProgress::Timings shortTimings()
    {
        ParamListProgress::Timings timings;
        timings.requestList = 30ms;
        timings.waitingParam = 30ms;
        timings.requestListRetries = 2;
        timings.reRequestsPerIndex = 2;
        return timings;
    }

    // A value of the list as the manager hands it on; true when it completed the set.
    bool value(int index, int count, int componentId = kListAutopilot)
    {
        const bool completed = list->received({componentId, QStringLiteral("P%1").arg(index), count, index,
                                               MAV_PARAM_TYPE_INT32, QVariant(index)},
                                              complete);
        // Its Fact is made after the stage saw it, then the completion check runs.
        defaultComponentSeen = defaultComponentSeen || componentId == host.componentId;
        complete = complete || (defaultComponentSeen && list->indices().totalMissing() == 0);
        return completed;
    }

    FakeVehicleServiceHost host;
    std::unique_ptr<ParamListProgress> list;
    QList<AskedIndex> asked;
    QList<double> progressSeen;
    bool defaultComponentSeen = false;
    bool complete = false;
    int completionChecks = 0;
};

} // namespace ParamListProgressTestSupport

using namespace ParamListProgressTestSupport;

class ParamListProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void listRequestGoesToTheVehicle();
    void lostIndicesAreAskedForAgain_data();
    void lostIndicesAreAskedForAgain();
    void neverAnsweredIndexIsGivenUp();
    void missingDefaultComponentStalls();
    void listRetriesRunOut();
    void logReplayNeverAsksAgain();
};

void ParamListProgressTest::listRequestGoesToTheVehicle()
{
    ListLoad load;
    QVERIFY(load.list->requestList(0));
    QCOMPARE(load.host.sent.count(), 1);
    const mavlink_message_t &message = load.host.sent.first();
    QCOMPARE(message.msgid, uint32_t(MAVLINK_MSG_ID_PARAM_REQUEST_LIST));
    mavlink_param_request_list_t request;
    mavlink_msg_param_request_list_decode(&message, &request);
    QCOMPARE(int(request.target_system), kListVehicleId);
    QCOMPARE(int(request.target_component), 0);

    // A refresh of one component makes every index it declared missing again.
    for (int index = 0; index < 3; ++index) {
        (void) load.value(index, 3);
    }
    QCOMPARE(load.list->indices().totalMissing(), 0);
    QVERIFY(load.list->requestList(kListAutopilot));
    QCOMPARE(load.list->indices().totalMissing(), 3);

    // Without a link nothing goes out.
    load.host.linkUp = false;
    QVERIFY(!load.list->requestList(0));
    QCOMPARE(load.host.sent.count(), 2);
}

void ParamListProgressTest::lostIndicesAreAskedForAgain_data()
{
    QTest::addColumn<QList<int>>("delivered");
    QTest::addColumn<QList<int>>("lost");
    QTest::addColumn<bool>("askedAtListEnd");

    // The list's last index came: what is lost is asked for at once, without the wait.
    QTest::newRow("lost in the middle") << QList<int>{0, 1, 3, 5} << QList<int>{2, 4} << true;
    // The list ended early: nothing tells it ended but the wait for more.
    QTest::newRow("lost at the end") << QList<int>{0, 1, 2, 3} << QList<int>{4, 5} << false;
}

void ParamListProgressTest::lostIndicesAreAskedForAgain()
{
    QFETCH(QList<int>, delivered);
    QFETCH(QList<int>, lost);
    QFETCH(bool, askedAtListEnd);
    constexpr int kCount = 6;

    ParamListProgress::Timings timings = ListLoad::shortTimings();
    // Asked at the list's end means asked before any wait could run out.
    timings.waitingParam = askedAtListEnd ? 3600s : 30ms;
    ListLoad load(false, timings);
    load.list->startListWait();
    QVERIFY(load.list->waitingForList());
    for (const int index : delivered) {
        QVERIFY(!load.value(index, kCount));
    }
    QVERIFY(!load.list->waitingForList());
    QCOMPARE(load.progressSeen.last(), double(delivered.count()) / kCount);

    QVERIFY(TestWait::until([&load, &lost] { return load.asked.count() >= lost.count(); }));
    for (const int index : lost) {
        QVERIFY(load.asked.contains(AskedIndex(kListAutopilot, index)));
    }
    QVERIFY(load.list->askedAgain());

    // The answers complete the set once, with the last of them; progress then goes back to 0.
    QVERIFY(!load.value(lost.first(), kCount));
    QVERIFY(load.value(lost.last(), kCount));
    QVERIFY(load.complete);
    QCOMPARE(load.progressSeen.last(), 0.0);
    QVERIFY(std::is_sorted(load.progressSeen.cbegin(), load.progressSeen.cend() - 1));
    QVERIFY(load.list->indices().abandoned().isEmpty());
    QVERIFY(!load.value(lost.last(), kCount));
}

void ParamListProgressTest::neverAnsweredIndexIsGivenUp()
{
    ListLoad load;
    (void) load.value(0, 3);
    (void) load.value(1, 3);
    // Index 2 never comes: asked for as often as allowed, then given up on, which completes.
    QTRY_VERIFY(load.complete);
    QCOMPARE(load.asked, (QList<AskedIndex>{{kListAutopilot, 2}, {kListAutopilot, 2}}));
    QCOMPARE(load.list->indices().abandoned(), (QMap<int, QList<int>>{{kListAutopilot, {2}}}));
}

void ParamListProgressTest::missingDefaultComponentStalls()
{
    ListLoad load;
    QSignalSpy stalled(load.list.get(), &ParamListProgress::stalled);
    // A camera's whole set, but never a value of the autopilot, the default component.
    (void) load.value(0, 2, MAV_COMP_ID_CAMERA);
    (void) load.value(1, 2, MAV_COMP_ID_CAMERA);
    QVERIFY(TestWait::forSignals(stalled));
    // One wait of grace first, then the completion check, which fails.
    QCOMPARE(load.completionChecks, 1);
    QVERIFY(!load.complete);
    QVERIFY(load.asked.isEmpty());
}

void ParamListProgressTest::listRetriesRunOut()
{
    ListLoad load;
    QSignalSpy timedOut(load.list.get(), &ParamListProgress::listTimedOut);
    load.list->startListWait();
    QVERIFY(TestWait::forSignals(timedOut));
    QVERIFY(!load.list->askedAgain());
    // Two more requests, then none.
    QVERIFY(load.list->takeListRetry());
    QVERIFY(load.list->takeListRetry());
    QVERIFY(!load.list->takeListRetry());
    QVERIFY(load.list->askedAgain());
    // A retried load starts with its retries whole.
    load.list->restart();
    QCOMPARE(load.list->listRetryCount(), 0);
    QVERIFY(load.list->takeListRetry());
}

void ParamListProgressTest::logReplayNeverAsksAgain()
{
    ParamListProgress::Timings timings = ListLoad::shortTimings();
    // The wait for values would have run out long before the list's.
    timings.requestList = 10 * timings.waitingParam;
    ListLoad load(true, timings);
    QSignalSpy timedOut(load.list.get(), &ParamListProgress::listTimedOut);
    (void) load.value(0, 3);
    QVERIFY(!load.list->takeListRetry());
    // The list wait still runs out (it ends a replay's load); the wait for values does not.
    load.list->startListWait();
    QVERIFY(TestWait::forSignals(timedOut));
    QVERIFY(load.asked.isEmpty());
    QCOMPARE(load.list->indices().totalMissing(), 2);
}

QTEST_GUILESS_MAIN(ParamListProgressTest)
#include "ParamListProgressTest.moc"
