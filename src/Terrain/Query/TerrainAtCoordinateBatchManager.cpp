#include "TerrainAtCoordinateBatchManager.h"

#include "TerrainAtCoordinateQuery.h"
#include "TerrainOfflineQuery.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QGlobalStatic>

ZVR_DECLARE_LOGGING_CATEGORY(TerrainQueryLog)
ZVR_DECLARE_LOGGING_CATEGORY(TerrainQueryVerboseLog)

Q_GLOBAL_STATIC(TerrainAtCoordinateBatchManager, s_batchManager)

TerrainAtCoordinateBatchManager::TerrainAtCoordinateBatchManager(QObject *parent)
    : QObject(parent)
    , _offlineQuery(new TerrainOfflineQuery(this))
{
    _batchTimer.setParent(this);
    _batchTimer.setSingleShot(true);
    _batchTimer.setInterval(kBatchTimeoutMs);
    connect(&_batchTimer, &QTimer::timeout, this, &TerrainAtCoordinateBatchManager::_sendNextBatch);
    connect(_offlineQuery, &TerrainQueryInterface::coordinateHeightsReceived, this,
            &TerrainAtCoordinateBatchManager::_coordinateHeights);
}

TerrainAtCoordinateBatchManager::~TerrainAtCoordinateBatchManager() = default;

TerrainAtCoordinateBatchManager *TerrainAtCoordinateBatchManager::instance()
{
    return s_batchManager();
}

QString TerrainAtCoordinateBatchManager::_stateName(State state)
{
    switch (state) {
    case Idle:
        return QStringLiteral("Idle");
    case Downloading:
        return QStringLiteral("Downloading");
    }
    return QStringLiteral("State unknown");
}

void TerrainAtCoordinateBatchManager::addQuery(TerrainAtCoordinateQuery *query, const QList<QGeoCoordinate> &coordinates)
{
    if (coordinates.isEmpty()) {
        return;
    }
    _requestQueue.append({query, coordinates});
    if (!_batchTimer.isActive()) {
        _batchTimer.start();
    }
}

void TerrainAtCoordinateBatchManager::_sendNextBatch()
{
    qCDebug(TerrainQueryLog) << "_state:_requestQueue.count:_sentRequests.count" << _stateName(_state)
                             << _requestQueue.size() << _sentRequests.size();
    if (_state == Downloading) {
        qCDebug(TerrainQueryLog) << "waiting for current batch, restarting timer";
        _batchTimer.start();
        return;
    }
    if (_requestQueue.isEmpty()) {
        return;
    }

    _sentRequests.clear();
    QList<QGeoCoordinate> batch;
    while (!_requestQueue.isEmpty() && batch.size() <= kMaxBatchCoordinates) {
        const QueuedRequest request = _requestQueue.takeFirst();
        _sentRequests.append({request.query, static_cast<int>(request.coordinates.size())});
        batch.append(request.coordinates);
    }

    qCDebug(TerrainQueryLog) << "requesting next batch _state:_requestQueue.count:_sentRequests.count"
                             << _stateName(_state) << _requestQueue.size() << _sentRequests.size();
    // Complete before the call: the answer can arrive inside it.
    _state = Downloading;
    _offlineQuery->requestCoordinateHeights(batch);
}

void TerrainAtCoordinateBatchManager::_coordinateHeights(bool success, QList<double> heights)
{
    _state = Idle;
    qCDebug(TerrainQueryLog) << "signalled success:count" << success << heights.size();

    // Taken first: an answer may add queries, which belong to the next batch.
    const QList<SentRequest> sent = std::exchange(_sentRequests, {});
    qsizetype offset = 0;
    for (const SentRequest &request : sent) {
        if (TerrainAtCoordinateQuery *query = request.query) {
            if (success) {
                qCDebug(TerrainQueryVerboseLog) << "returned TerrainCoordinateQuery:count" << query << request.count;
                query->signalTerrainData(true, heights.mid(offset, request.count));
            } else {
                query->signalTerrainData(false, {});
            }
        }
        offset += request.count;
    }
    if (!_requestQueue.isEmpty()) {
        _batchTimer.start();
    }
}

#include "moc_TerrainAtCoordinateBatchManager.cpp"
