#include "MissingParamIndices.h"

#include <QtCore/QPair>
#include <QtTest/QTest>

using IndexRequest = QPair<int, int>; // component, index

class MissingParamIndicesTest : public QObject
{
    Q_OBJECT

private slots:
    void firstDeclarationStands();
    void batchRefillsAsAnswersArrive();
    void givesUpAfterMaxRequests_data();
    void givesUpAfterMaxRequests();
    void noRequestsBeforeReRequesting();
};

void MissingParamIndicesTest::firstDeclarationStands()
{
    MissingParamIndices indices(1, [](int, int) {});
    QVERIFY(indices.noteComponent(1, 3));
    QVERIFY(!indices.noteComponent(1, 7));
    QVERIFY(indices.noteComponent(100, 2));
    QCOMPARE(indices.totalDeclared(), 5);
    QCOMPARE(indices.totalMissing(), 5);
    QCOMPARE(indices.componentIds(), QList<int>({1, 100}));

    QVERIFY(indices.received(1, 2));
    QVERIFY(!indices.received(1, 2));
    QVERIFY(!indices.received(1, 9));
    QCOMPARE(indices.missingCount(1), 2);

    // A refresh of one component makes only its indices missing again.
    QVERIFY(indices.received(100, 0));
    indices.markAllMissing(1);
    QCOMPARE(indices.missingCount(1), 3);
    QCOMPARE(indices.missingCount(100), 1);
    indices.markAllMissing(0);
    QCOMPARE(indices.totalMissing(), 5);

    // The packed file brings a component whole.
    indices.setComponentComplete(1, 4);
    QCOMPARE(indices.missingCount(1), 0);
    QCOMPARE(indices.totalDeclared(), 9);
}

void MissingParamIndicesTest::batchRefillsAsAnswersArrive()
{
    QList<IndexRequest> requests;
    MissingParamIndices indices(1, [&requests](int component, int index) { requests.append({component, index}); });
    constexpr int kCount = 40;
    (void) indices.noteComponent(1, kCount);
    indices.startReRequesting();

    QVERIFY(indices.fillBatch(true));
    const qsizetype firstBatch = requests.count();
    QVERIFY(firstBatch > 0);
    QVERIFY(firstBatch <= MissingParamIndices::kMaxBatchSize + 1);
    QCOMPARE(requests.first(), IndexRequest(1, 0));

    // Each answer frees a place, taken by the next missing index, until none is left.
    for (int answered = 0; answered < kCount; ++answered) {
        QVERIFY(indices.received(1, requests.at(answered).second));
        QVERIFY(requests.count() <= answered + 1 + MissingParamIndices::kMaxBatchSize + 1);
    }
    QCOMPARE(requests.count(), kCount);
    QCOMPARE(indices.totalMissing(), 0);
    QVERIFY(indices.abandoned().isEmpty());
    QVERIFY(!indices.fillBatch(true));
}

void MissingParamIndicesTest::givesUpAfterMaxRequests_data()
{
    QTest::addColumn<int>("maxRequests");
    QTest::newRow("no retries (log replay)") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("default") << 5;
}

void MissingParamIndicesTest::givesUpAfterMaxRequests()
{
    QFETCH(int, maxRequests);
    QList<IndexRequest> requests;
    MissingParamIndices indices(1, [&requests](int component, int index) { requests.append({component, index}); });
    indices.setMaxRequests(maxRequests);
    (void) indices.noteComponent(1, 4);
    QVERIFY(indices.received(1, 1));
    indices.startReRequesting();

    // The vehicle never answers: every wait runs out.
    int fills = 0;
    while (indices.fillBatch(true)) {
        QVERIFY(++fills <= maxRequests);
    }
    QCOMPARE(fills, maxRequests);
    QCOMPARE(requests.count(), 3 * maxRequests);
    QCOMPARE(requests.count(IndexRequest(1, 0)), maxRequests);
    QCOMPARE(requests.count(IndexRequest(1, 3)), maxRequests);
    QCOMPARE(indices.totalMissing(), 0);
    QCOMPARE(indices.abandoned().value(1), QList<int>({0, 2, 3}));

    // A new load asks again.
    indices.restart();
    QVERIFY(indices.abandoned().isEmpty());
    QVERIFY(!indices.reRequesting());
}

void MissingParamIndicesTest::noRequestsBeforeReRequesting()
{
    int requests = 0;
    MissingParamIndices indices(1, [&requests](int, int) { ++requests; });
    (void) indices.noteComponent(1, 20);
    QVERIFY(indices.received(1, 0));
    QVERIFY(!indices.fillBatch(true));
    QCOMPARE(requests, 0);
    QCOMPARE(indices.missingCount(1), 19);
}

QTEST_GUILESS_MAIN(MissingParamIndicesTest)
#include "MissingParamIndicesTest.moc"
