#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

// A one-shot query of terrain heights at coordinates. Asked once with requestData, it
// answers once with terrainDataReceived, always later than the request (requests of many
// callers go out together as one batch); with autoDelete it deletes itself after answering.
class TerrainAtCoordinateQuery : public QObject
{
    Q_OBJECT

public:
    TerrainAtCoordinateQuery(bool autoDelete, QObject *parent = nullptr);
    ~TerrainAtCoordinateQuery() override;

    void requestData(const QList<QGeoCoordinate> &coordinates);

    // Synchronous, from tiles already held: false when a needed tile is not held (its
    // download starts); true with one height per coordinate, error set when one is NaN.
    static bool getAltitudesForCoordinates(const QList<QGeoCoordinate> &coordinates, QList<double> &altitudes,
                                           bool &error);

    // The batch manager hands over this query's share of a batch's answer.
    void signalTerrainData(bool success, const QList<double> &heights);

signals:
    void terrainDataReceived(bool success, QList<double> heights);

private:
    bool _autoDelete = false;
};
