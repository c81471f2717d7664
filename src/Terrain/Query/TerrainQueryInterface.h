#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

// The front of every terrain-height request; the answer always comes back through a
// signal of the same object, possibly inside the request call itself.
class TerrainQueryInterface : public QObject
{
    Q_OBJECT

public:
    enum TerrainQueryKind { None = 0, Coordinates = 1, Path = 2, Carpet = 3 };

    explicit TerrainQueryInterface(QObject *parent = nullptr);
    ~TerrainQueryInterface() override;

    virtual void requestCoordinateHeights(const QList<QGeoCoordinate> &coordinates);
    virtual void requestPathHeights(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord);
    virtual void requestCarpetHeights(const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                                      bool minMaxOnly);

    void signalCarpetHeights(bool success, double minHeight, double maxHeight, const QList<QList<double>> &carpet);

    TerrainQueryKind queryKind() const { return _queryKind; }

signals:
    void coordinateHeightsReceived(bool success, QList<double> heights);
    void pathHeightsReceived(bool success, double distanceBetween, double finalDistanceBetween, QList<double> heights);
    void carpetHeightsReceived(bool success, double minHeight, double maxHeight, QList<QList<double>> carpet);

public:
    // Answers the current request with failure, for a backend that cannot serve it.
    virtual void _requestFailed();

protected:
    TerrainQueryKind _queryKind = None;
};
