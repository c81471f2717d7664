#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRClock.h"

#include "TerrainQueryInterface.h"

class QNetworkAccessManager;
class TerrainTile;

// The process-wide keeper of terrain tiles: answers height queries from the tiles it
// holds, downloads a missing tile (one at a time) from the elevation provider named in
// the settings, keeps every valid tile for the run and answers the queries that waited
// for it. A failed tile is not asked for again for 5 s.
class TerrainTileManager : public QObject
{
    Q_OBJECT

public:
    explicit TerrainTileManager(QObject *parent = nullptr);
    ~TerrainTileManager() override;

    static TerrainTileManager *instance();

    void addCoordinateQuery(TerrainQueryInterface *query, const QList<QGeoCoordinate> &coordinates);
    void addPathQuery(TerrainQueryInterface *query, const QGeoCoordinate &from, const QGeoCoordinate &to);
    void addCarpetQuery(TerrainQueryInterface *query, const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                        bool minMaxOnly);

    // Appends one height per coordinate and returns true when no needed tile is missing
    // (each is held or failed recently; error set when a height is NaN); false at the
    // first coordinate whose tile is missing, after starting its download when none runs.
    bool getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates, QList<double> &altitudes, bool &error);

    // Why no elevation tile can be downloaded now (no elevation service set, or its address
    // refused), in words for the user that name the setting; empty when tiles can be asked for.
    static QString elevationServiceProblem();

    // The cache key of the tile that holds the coordinate, for the current elevation
    // provider; empty when the provider is unknown.
    static QString tileKey(const QGeoCoordinate &coordinate);

    // A tile's bytes (terrain tile layout) have arrived: cache the tile and answer the
    // queries that were waiting for it. Bytes that form no valid tile count as a failed
    // download of that tile.
    void tileReceived(const QString &key, const QByteArray &bytes);

    // Tests move it to cross the failure windows.
    void setClock(ZVRClock clock);

    static constexpr double kElevationCellDegrees = 0.01;
    static constexpr qint64 kTileFailureRetryMSecs = 5000;
    static constexpr double kCarpetStepDegrees = 1.0 / 3600.0;
    static constexpr int kMaxCarpetSteps = 10000;
    // About 2.4 GB of answer lies behind the step limit alone; nothing needs that much.
    static constexpr qint64 kMaxCarpetSamples = 1000000;
    static constexpr double kPathSampleSpacingMeters = 30.0;

    static QList<QGeoCoordinate> _pathQueryToCoords(const QGeoCoordinate &from, const QGeoCoordinate &to,
                                                    double &distanceBetween, double &finalDistanceBetween);
    static QList<QList<double>> _carpetFromAltitudes(const QList<double> &altitudes, int rows, int columns,
                                                     bool minMaxOnly, double &minHeight, double &maxHeight);

private slots:
    void _terrainDone();

private:
    enum State { Idle = 0, Downloading = 1 };

    struct QueuedRequest {
        QPointer<TerrainQueryInterface> query;
        TerrainQueryInterface::TerrainQueryKind kind = TerrainQueryInterface::None;
        double distanceBetween = 0;
        double finalDistanceBetween = 0;
        QList<QGeoCoordinate> coordinates;
        bool minMaxOnly = false;
        int carpetRows = 0;
        int carpetColumns = 0;
    };

    qint64 _now() const;
    // Starts the download of the tile; false when the reply refused to start.
    bool _startDownload(int mapId, int x, int y, const QString &key);
    bool _cacheTile(const QByteArray &bytes, const QString &key);
    bool _recordTileFailure(const QString &key);
    void _tileFailed();
    void _failedDownload(const QString &key, const QString &reason);
    void _queuePass(const char *cachedMessage);
    // Answers a request whose lookup returned true.
    void _answer(const QueuedRequest &request, const QList<double> &heights, bool error, const char *cachedMessage);
    static void _answerFailure(const QueuedRequest &request);

    QList<QueuedRequest> _requestQueue;
    // Bumped whenever _tileFailed empties the queue, so a pass in progress stops.
    quint64 _queueGeneration = 0;
    State _state = Idle;
    QMutex _tilesMutex; // guards _tiles, _tileFailureTimes and _lastFailurePurge
    QHash<QString, TerrainTile *> _tiles;
    QHash<QString, qint64> _tileFailureTimes;
    qint64 _lastFailurePurge = 0;
    QNetworkAccessManager *_networkManager = nullptr;
    ZVRClock _clock;
    QSet<QString> _unknownProvidersWarned;
    QString _serviceProblemWarned; // the last problem logged, so a query storm logs it once
};
