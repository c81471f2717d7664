#include "TerrainAtCoordinateQuery.h"
#include "TerrainOfflineQuery.h"
#include "TerrainPathQuery.h"
#include "TerrainPolyPathQuery.h"
#include "TerrainTestServer.h"
#include "TerrainTestTiles.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace TerrainTestServer;

namespace {

// count coordinates inside the held tile of origin, each on its own grid cell.
QList<QGeoCoordinate> coordinatesIn(const QGeoCoordinate &origin, int first, int count)
{
    QList<QGeoCoordinate> list;
    for (int i = first; i < first + count; ++i) {
        list.append(QGeoCoordinate(origin.latitude() + (i / 100) * 0.0001, origin.longitude() + (i % 100) * 0.0001));
    }
    return list;
}

// Holds the 0.01 degree tile at origin with a different height per grid cell.
void holdNumberedTile(const QGeoCoordinate &origin)
{
    TerrainTestTiles::holdTile(origin, [](int row, int column) { return static_cast<int16_t>(row * 100 + column); });
}

QList<double> expected(const QList<QGeoCoordinate> &coordinates)
{
    QList<double> heights;
    bool error = false;
    TerrainAtCoordinateQuery::getAltitudesForCoordinates(coordinates, heights, error);
    return heights;
}

} // namespace

class TerrainQueryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void baseClassDoesNotServe();
    void requestFailedByKind();
    void signalCarpetHeights();
    void offlineQueryEmptyList();
    void batchSplitsInOrder();
    void batchTakesWholeRequestsPastFifty();
    void largeRequestIsOneBatch();
    void deletedQueryIsSkipped();
    void failureWithMoreQueued();
    void timerTickWhileBatchInFlight();
    void polyPathTooShort();
    void polyPathRecords();
    void polyPathStopsAtFailedSegment();
    void polyPathOfManySegments();

private:
    LoopbackHttpServer _server;
    ZVRManualClock _clock{1000000};
    // The tile held for these tests; coordinates sit in the middle of its grid cells.
    const QGeoCoordinate _origin{46.00005, 7.00005};
};

void TerrainQueryTest::initTestCase()
{
    setUp(_server, _clock);
    holdNumberedTile(_origin);
}

void TerrainQueryTest::init()
{
    _server.setBody(kCarpetPath, reply(555));
    _clock.advanceMs(60000);
}

void TerrainQueryTest::baseClassDoesNotServe()
{
    TerrainQueryInterface base;
    QSignalSpy coordinates(&base, &TerrainQueryInterface::coordinateHeightsReceived);
    QSignalSpy path(&base, &TerrainQueryInterface::pathHeightsReceived);
    QSignalSpy carpet(&base, &TerrainQueryInterface::carpetHeightsReceived);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Supported"));
    base.requestPathHeights(_origin, _origin);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Supported"));
    base.requestCoordinateHeights({_origin});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Supported"));
    base.requestCarpetHeights(_origin, _origin, false);
    // Nothing queued either: a few turns of the event loop bring no answer.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(coordinates.count() + path.count() + carpet.count(), 0);
    QCOMPARE(base.queryKind(), TerrainQueryInterface::None);
}

void TerrainQueryTest::requestFailedByKind()
{
    TerrainOfflineQuery query;
    QSignalSpy coordinates(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    QSignalSpy path(&query, &TerrainQueryInterface::pathHeightsReceived);
    QSignalSpy carpet(&query, &TerrainQueryInterface::carpetHeightsReceived);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Query Mode Not Supported"));
    query._requestFailed();
    QCOMPARE(coordinates.count() + path.count() + carpet.count(), 0);

    query.requestPathHeights(_origin, _origin);
    query._requestFailed();
    QCOMPARE(path.count(), 2);
    QCOMPARE(path.last().at(0).toBool(), false);
    QVERIFY(std::isnan(path.last().at(1).toDouble()) && std::isnan(path.last().at(2).toDouble()));
    QVERIFY(path.last().at(3).value<QList<double>>().isEmpty());

    query.requestCoordinateHeights({_origin});
    query._requestFailed();
    QCOMPARE(coordinates.count(), 2);
    QCOMPARE(coordinates.last().at(0).toBool(), false);

    const QGeoCoordinate northEast(_origin.latitude() + 0.0005, _origin.longitude() + 0.0005);
    query.requestCarpetHeights(_origin, northEast, true);
    query._requestFailed();
    QCOMPARE(carpet.count(), 2);
    QCOMPARE(carpet.last().at(0).toBool(), false);
    QVERIFY(std::isnan(carpet.last().at(1).toDouble()));
}

void TerrainQueryTest::signalCarpetHeights()
{
    TerrainQueryInterface query;
    QSignalSpy carpet(&query, &TerrainQueryInterface::carpetHeightsReceived);
    const QList<QList<double>> grid{{12.5, 40.0}, {80.0, 13.0}};
    query.signalCarpetHeights(true, 12.5, 80.0, grid);
    QCOMPARE(carpet.count(), 1);
    QCOMPARE(carpet.first().at(0).toBool(), true);
    QCOMPARE(carpet.first().at(1).toDouble(), 12.5);
    QCOMPARE(carpet.first().at(2).toDouble(), 80.0);
    QCOMPARE(carpet.first().at(3).value<QList<QList<double>>>(), grid);
}

void TerrainQueryTest::offlineQueryEmptyList()
{
    TerrainOfflineQuery query;
    QSignalSpy coordinates(&query, &TerrainQueryInterface::coordinateHeightsReceived);
    query.requestCoordinateHeights({});
    QCOMPARE(coordinates.count(), 0);
    QCOMPARE(query.queryKind(), TerrainQueryInterface::None);
}

void TerrainQueryTest::batchSplitsInOrder()
{
    const QList<QList<QGeoCoordinate>> lists{coordinatesIn(_origin, 0, 10), coordinatesIn(_origin, 10, 30),
                                             coordinatesIn(_origin, 40, 20)};
    std::vector<std::unique_ptr<TerrainAtCoordinateQuery>> queries;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &list : lists) {
        queries.push_back(std::make_unique<TerrainAtCoordinateQuery>(false));
        spies.push_back(std::make_unique<QSignalSpy>(queries.back().get(), &TerrainAtCoordinateQuery::terrainDataReceived));
        queries.back()->requestData(list);
    }
    // Never inside the request.
    QCOMPARE(spies[0]->count(), 0);
    QTRY_COMPARE(spies[2]->count(), 1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spies[i]->count(), 1);
        QCOMPARE(spies[i]->first().at(0).toBool(), true);
        QCOMPARE(spies[i]->first().at(1).value<QList<double>>(), expected(lists[i]));
    }
}

void TerrainQueryTest::batchTakesWholeRequestsPastFifty()
{
    std::vector<std::unique_ptr<TerrainAtCoordinateQuery>> queries;
    QList<qint64> answeredAt(3, -1);
    // Cleared by the event loop: still set when the next answer comes from the same batch.
    bool sameBatch = false;
    bool secondInFirstBatch = false;
    QObject scope; // cancels a pending clear when the test ends
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 3; ++i) {
        queries.push_back(std::make_unique<TerrainAtCoordinateQuery>(false));
        const QList<QGeoCoordinate> list = coordinatesIn(_origin, 40 * i, 40);
        connect(queries.back().get(), &TerrainAtCoordinateQuery::terrainDataReceived, this,
                [&, i, list](bool ok, QList<double> heights) {
                    QVERIFY(ok);
                    QCOMPARE(heights, expected(list));
                    answeredAt[i] = elapsed.elapsed();
                    if (i == 1) {
                        secondInFirstBatch = sameBatch && answeredAt[0] >= 0;
                    }
                    sameBatch = true;
                    QTimer::singleShot(0, &scope, [&sameBatch] { sameBatch = false; });
                });
        queries.back()->requestData(list);
    }
    QTRY_VERIFY(answeredAt[2] >= 0);
    // 40 + 40 went out together; the third a batch period after their answer.
    QVERIFY(secondInFirstBatch);
    QVERIFY2(answeredAt[2] - answeredAt[1] >= 450, qPrintable(QString::number(answeredAt[2] - answeredAt[1])));
}

void TerrainQueryTest::largeRequestIsOneBatch()
{
    TerrainAtCoordinateQuery query(false);
    QSignalSpy answered(&query, &TerrainAtCoordinateQuery::terrainDataReceived);
    const QList<QGeoCoordinate> list = coordinatesIn(_origin, 0, 500);
    query.requestData(list);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(1).value<QList<double>>(), expected(list));
}

void TerrainQueryTest::deletedQueryIsSkipped()
{
    auto *first = new TerrainAtCoordinateQuery(true);
    auto *gone = new TerrainAtCoordinateQuery(true);
    auto *last = new TerrainAtCoordinateQuery(true);
    QPointer<TerrainAtCoordinateQuery> firstGuard(first);
    QSignalSpy firstAnswer(first, &TerrainAtCoordinateQuery::terrainDataReceived);
    QSignalSpy lastAnswer(last, &TerrainAtCoordinateQuery::terrainDataReceived);
    first->requestData(coordinatesIn(_origin, 0, 5));
    gone->requestData(coordinatesIn(_origin, 5, 7));
    last->requestData(coordinatesIn(_origin, 12, 3));
    delete gone;
    QTRY_COMPARE(lastAnswer.count(), 1);
    QCOMPARE(firstAnswer.first().at(1).value<QList<double>>(), expected(coordinatesIn(_origin, 0, 5)));
    QCOMPARE(lastAnswer.first().at(1).value<QList<double>>(), expected(coordinatesIn(_origin, 12, 3)));
    // autoDelete: gone after answering.
    QTRY_VERIFY(firstGuard.isNull());
}

void TerrainQueryTest::failureWithMoreQueued()
{
    // A tile that just failed: its batch fails inside the request.
    const QGeoCoordinate failed(36.0051, -3.0052);
    TerrainTileManager::instance()->tileReceived(TerrainTileManager::tileKey(failed), QByteArray("no tile"));

    QList<QGeoCoordinate> big;
    for (int i = 0; i < 51; ++i) {
        big.append(failed);
    }
    TerrainAtCoordinateQuery first(false);
    TerrainAtCoordinateQuery queued(false);
    QSignalSpy firstAnswer(&first, &TerrainAtCoordinateQuery::terrainDataReceived);
    QSignalSpy queuedAnswer(&queued, &TerrainAtCoordinateQuery::terrainDataReceived);
    first.requestData(big);
    queued.requestData(coordinatesIn(_origin, 0, 2));
    QTRY_COMPARE(firstAnswer.count(), 1);
    QCOMPARE(firstAnswer.first().at(0).toBool(), false);
    QVERIFY(firstAnswer.first().at(1).value<QList<double>>().isEmpty());
    QCOMPARE(queuedAnswer.count(), 0);
    QTRY_COMPARE(queuedAnswer.count(), 1);
    QCOMPARE(queuedAnswer.first().at(0).toBool(), true);
}

void TerrainQueryTest::timerTickWhileBatchInFlight()
{
    // The elevation server holds the download, so the first batch stays in flight.
    LoopbackHttpServer::Response stall;
    stall.body = reply(1);
    stall.stall = true;
    _server.setResponse(kCarpetPath, stall);
    const QGeoCoordinate missing(35.0051, -4.0052);

    TerrainAtCoordinateQuery first(false);
    TerrainAtCoordinateQuery second(false);
    QSignalSpy firstAnswer(&first, &TerrainAtCoordinateQuery::terrainDataReceived);
    QSignalSpy secondAnswer(&second, &TerrainAtCoordinateQuery::terrainDataReceived);
    first.requestData({missing});
    QTRY_COMPARE(_server.requestCount(kCarpetPath) > 0 && _server.requests().last().target.contains("35"), true);
    second.requestData(coordinatesIn(_origin, 0, 1));
    QTest::qWait(1200); // the time under test: two ticks while the batch is in flight, nothing goes out
    QCOMPARE(secondAnswer.count(), 0);

    // The tile arrives by another way; the batch is answered and the next one follows.
    TerrainTestTiles::holdFlatTile(missing, 9);
    QCOMPARE(firstAnswer.count(), 1);
    QCOMPARE(firstAnswer.first().at(1).value<QList<double>>(), QList<double>{9.0});
    QTRY_COMPARE(secondAnswer.count(), 1);
    _server.stop();
    QVERIFY(_server.start());
    UrlFactory::setHostOverrideForTest(kCopernicusMapId, _server.url(QString()));
}

void TerrainQueryTest::polyPathTooShort()
{
    auto *query = new TerrainPolyPathQuery(true);
    QPointer<TerrainPolyPathQuery> guard(query);
    QSignalSpy answered(query, &TerrainPolyPathQuery::terrainDataReceived);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("polyPath requires at least 2 coordinates"));
    query->requestData({_origin});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);
    QVERIFY(answered.first().at(1).value<QList<TerrainPathHeightInfo>>().isEmpty());
    QTRY_VERIFY(guard.isNull());
}

void TerrainQueryTest::polyPathRecords()
{
    TerrainPolyPathQuery query(false);
    QSignalSpy answered(&query, &TerrainPolyPathQuery::terrainDataReceived);
    const QList<QGeoCoordinate> points = coordinatesIn(_origin, 0, 4);
    query.requestData(points);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), true);
    const auto records = answered.first().at(1).value<QList<TerrainPathHeightInfo>>();
    QCOMPARE(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(records[i].heights.first(), expected({points[i]}).first());
        QCOMPARE(records[i].heights.last(), expected({points[i + 1]}).first());
    }
}

void TerrainQueryTest::polyPathStopsAtFailedSegment()
{
    // Neighbouring tiles, so no segment crosses a tile other than these.
    const QGeoCoordinate failed(_origin.latitude() + 0.01, _origin.longitude());
    const QGeoCoordinate neverAsked(_origin.latitude() + 0.02, _origin.longitude());
    TerrainTileManager::instance()->tileReceived(TerrainTileManager::tileKey(failed), QByteArray("no tile"));
    const int before = _server.totalRequestCount();

    TerrainPolyPathQuery query(false);
    QSignalSpy answered(&query, &TerrainPolyPathQuery::terrainDataReceived);
    query.requestData({_origin, coordinatesIn(_origin, 1, 1).first(), failed, neverAsked});
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), false);
    QVERIFY(answered.first().at(1).value<QList<TerrainPathHeightInfo>>().isEmpty());
    QTest::qWait(50); // proves the segments after the failed one start no download
    QCOMPARE(_server.totalRequestCount(), before);
}

void TerrainQueryTest::polyPathOfManySegments()
{
    TerrainPolyPathQuery query(false);
    QSignalSpy answered(&query, &TerrainPolyPathQuery::terrainDataReceived);
    QList<QGeoCoordinate> points;
    for (int i = 0; i <= 4000; ++i) {
        points.append(QGeoCoordinate(_origin.latitude() + (i % 2) * 0.00001, _origin.longitude() + i * 0.000002));
    }
    query.requestData(points);
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.first().at(0).toBool(), true);
    QCOMPARE(answered.first().at(1).value<QList<TerrainPathHeightInfo>>().size(), 4000);
}

QTEST_GUILESS_MAIN(TerrainQueryTest)
#include "TerrainQueryTest.moc"
