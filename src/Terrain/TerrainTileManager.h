#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtPositioning/QGeoCoordinate>

#include "TerrainQueryInterface.h"

class TerrainTile;

// The process-wide keeper of terrain tiles: answers height queries from the tiles it
// holds and keeps queries that need a missing tile until that tile arrives. Tiles come
// in through tileReceived(); fetching them from the elevation service is not built yet,
// so a missing tile is waited for, never downloaded.
class TerrainTileManager : public QObject
{
    Q_OBJECT

public:
    explicit TerrainTileManager(QObject *parent = nullptr);
    ~TerrainTileManager() override;

    static TerrainTileManager *instance();

    void addCoordinateQuery(TerrainQueryInterface *query, const QList<QGeoCoordinate> &coordinates);

    // Appends one height per coordinate and returns true when every needed tile is held
    // (error set when a height is NaN); false at the first coordinate whose tile is missing.
    bool getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates, QList<double> &altitudes, bool &error);

    // The key under which the tile holding the coordinate is cached: elevation map id,
    // tile x and y on the 0.01 degree elevation grid, zoom 1.
    static QString tileKey(const QGeoCoordinate &coordinate);

    // A tile's bytes (terrain tile layout) have arrived: cache the tile and answer the
    // queries that were waiting for it.
    void tileReceived(const QString &key, const QByteArray &bytes);

    // Copernicus: a fixed grid of 0.01 degree cells; its map id is its tile-cache hash.
    static constexpr int kElevationMapId = 40;
    static constexpr double kElevationCellDegrees = 0.01;
    static constexpr qint64 kTileFailureRetryMSecs = 5000;

private:
    struct QueuedRequest {
        QPointer<TerrainQueryInterface> query;
        TerrainQueryInterface::TerrainQueryKind kind = TerrainQueryInterface::None;
        QList<QGeoCoordinate> coordinates;
    };

    void _cacheTile(const QByteArray &bytes, const QString &key);
    void _answerCoordinateQuery(TerrainQueryInterface *query, int coordinateCount, const QList<double> &heights,
                                bool error, const char *cachedMessage);

    QList<QueuedRequest> _requestQueue;
    QMutex _tilesMutex; // guards _tiles and _tileFailureTimes
    QHash<QString, TerrainTile *> _tiles;
    QHash<QString, qint64> _tileFailureTimes;
};
