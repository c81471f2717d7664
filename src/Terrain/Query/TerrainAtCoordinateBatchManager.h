#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>

class TerrainAtCoordinateQuery;
class TerrainOfflineQuery;

// Collects the coordinate queries of many callers for 500 ms and sends them to the tile
// manager as one batch, one batch in flight at a time, then hands each query its slice.
class TerrainAtCoordinateBatchManager : public QObject
{
    Q_OBJECT

public:
    explicit TerrainAtCoordinateBatchManager(QObject *parent = nullptr);
    ~TerrainAtCoordinateBatchManager() override;

    static TerrainAtCoordinateBatchManager *instance();

    void addQuery(TerrainAtCoordinateQuery *query, const QList<QGeoCoordinate> &coordinates);

    static constexpr int kBatchTimeoutMs = 500;
    // A batch takes whole requests while it holds no more than this many coordinates.
    static constexpr int kMaxBatchCoordinates = 50;

private slots:
    void _sendNextBatch();
    void _coordinateHeights(bool success, QList<double> heights);

private:
    enum State { Idle = 0, Downloading = 1 };

    struct QueuedRequest {
        QPointer<TerrainAtCoordinateQuery> query;
        QList<QGeoCoordinate> coordinates;
    };
    struct SentRequest {
        QPointer<TerrainAtCoordinateQuery> query;
        int count = 0;
    };

    static QString _stateName(State state);

    QList<QueuedRequest> _requestQueue;
    QList<SentRequest> _sentRequests;
    State _state = Idle;
    QTimer _batchTimer;
    TerrainOfflineQuery *_offlineQuery = nullptr;
};
