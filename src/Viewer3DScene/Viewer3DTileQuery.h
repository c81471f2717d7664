#pragma once

#include "Viewer3DTileReply.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtPositioning/QGeoCoordinate>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DTileQueryLog)

// Where the ground image lies and how it is cut into tiles.
struct Viewer3DTileStatistics
{
    QGeoCoordinate coordinateMin; // south-west corner of the tile-aligned rectangle
    QGeoCoordinate coordinateMax; // north-east corner
    QSize tileCounts;             // columns by rows
    int zoomLevel = 0;
};
Q_DECLARE_METATYPE(Viewer3DTileStatistics)
using TileStatistics_t = Viewer3DTileStatistics;

// One image of the 2D map's tiles over a rectangle, the ground texture of the 3D view: the
// finest zoom whose grid stays small, every tile painted in as it arrives.
class Viewer3DTileQuery : public QObject
{
    Q_OBJECT

public:
    // Fewer tiles than this per image.
    static constexpr int kMaxTiles = 200;
    // Tiles per image side: 16384 pixels, the texture size graphics hardware commonly takes.
    static constexpr int kMaxTilesPerSide = 64;
    static constexpr int kTileSize = 256;

    explicit Viewer3DTileQuery(QObject *parent = nullptr, Viewer3DTileTimings timings = {});

    static QString tileKey(int mapId, int x, int y, int zoomLevel);

    // Chooses the zoom, requests the grid and reports it, all before returning.
    void adaptiveMapTilesLoader(const QString &mapType, int mapId, const QGeoCoordinate &a, const QGeoCoordinate &b);
    // Tiles covering the rectangle at this zoom; 0 when the map id has no provider.
    int maxTileCount(int zoomLevel, const QGeoCoordinate &a, const QGeoCoordinate &b) const;

    const QImage &mapImage() const { return _mapImage; }
    QSize imageSize() const { return _imageSize; }
    int currentZoomLevel() const { return _zoomLevel; }
    int requestedTileCount() const { return _requestedTileCount; }
    int pendingTileCount() const { return _pendingKeys.size(); }

    // Milliseconds a download may stall before the network gives up on it.
    static constexpr int kTransferTimeoutMs = 9000;

signals:
    void loadingMapCompleted();
    void textureGeometryReady(Viewer3DTileStatistics tileInfo);

private slots:
    void _tileDone(Viewer3DTileInfo tile);
    void _tileGiveUp(Viewer3DTileInfo tile);
    void _tileEmpty(Viewer3DTileInfo tile);

private:
    bool _tileRange(int zoomLevel, const QGeoCoordinate &a, const QGeoCoordinate &b, QPoint *minTile, QPoint *maxTile) const;
    Viewer3DTileStatistics _findAndLoadMapTiles(int zoomLevel, const QGeoCoordinate &a, const QGeoCoordinate &b);
    void _loadMapTiles(int zoomLevel, QPoint minTile, QPoint maxTile);
    void _releaseReply(QObject *reply);

    Viewer3DTileTimings _timings;
    QNetworkAccessManager *_networkManager = nullptr;
    QList<QString> _pendingKeys;
    QPoint _minTile;
    QPoint _maxTile;
    QImage _mapImage;
    QSize _imageSize;
    QGeoCoordinate _regionA;
    QGeoCoordinate _regionB;
    QString _mapType;
    int _mapId = 0;
    int _requestedTileCount = 0;
    int _zoomLevel = 0;
};
