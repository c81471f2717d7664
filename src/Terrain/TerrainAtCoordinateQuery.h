#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

class TerrainOfflineQuery;

// A one-shot query of terrain heights at coordinates. Asked once with requestData, it
// answers once with terrainDataReceived, always later than the request; with autoDelete
// it deletes itself after answering.
class TerrainAtCoordinateQuery : public QObject
{
    Q_OBJECT

public:
    TerrainAtCoordinateQuery(bool autoDelete, QObject *parent = nullptr);
    ~TerrainAtCoordinateQuery() override;

    void requestData(const QList<QGeoCoordinate> &coordinates);

    // Synchronous, from tiles already held: false when a needed tile is not held; true
    // with one height per coordinate, error set when one could not be read.
    static bool getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates, QList<double> &altitudes,
                                           bool &error);

signals:
    void terrainDataReceived(bool success, QList<double> heights);

private slots:
    void _coordinateHeights(bool success, QList<double> heights);

private:
    bool _autoDelete = false;
    bool _answered = false;
    TerrainOfflineQuery *_offlineQuery = nullptr;
};
