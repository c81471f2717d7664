#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

// The front of every terrain-height request; the answer always comes back through a
// signal of the same object. Only heights at coordinates are served so far.
class TerrainQueryInterface : public QObject
{
    Q_OBJECT

public:
    enum TerrainQueryKind { None = 0, Coordinates = 1, Path = 2, Carpet = 3 };

    explicit TerrainQueryInterface(QObject *parent = nullptr);
    ~TerrainQueryInterface() override;

    virtual void requestCoordinateHeights(const QList<QGeoCoordinate> &coordinates);

signals:
    void coordinateHeightsReceived(bool success, QList<double> heights);

protected:
    // Answers the current request with failure, for a backend that cannot serve it.
    virtual void _requestFailed();

    TerrainQueryKind _queryKind = None;
};
