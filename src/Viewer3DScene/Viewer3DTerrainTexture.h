#pragma once

#include "Viewer3DMapProvider.h"
#include "Viewer3DTileQuery.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtPositioning/QGeoCoordinate>
#include <QtQuick3D/QQuick3DTextureData>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DTerrainTextureLog)

class FlightMapSettings;

// The ground texture of the 3D view: the 2D map's imagery over the 3D map's bounds, or a
// kilometre square around the fallback centre while no 3D map is loaded. It publishes the
// tile-aligned rectangle and grid it covers, so the terrain mesh can match it cell for tile.
class Viewer3DTerrainTexture : public QQuick3DTextureData
{
    Q_OBJECT
    Q_PROPERTY(Viewer3DMapProvider *mapProvider READ mapProvider WRITE setMapProvider NOTIFY mapProviderChanged)
    Q_PROPERTY(QGeoCoordinate fallbackCenter READ fallbackCenter WRITE setFallbackCenter NOTIFY fallbackCenterChanged)
    Q_PROPERTY(QGeoCoordinate roiMinCoordinate READ roiMinCoordinate WRITE setRoiMinCoordinate NOTIFY roiMinCoordinateChanged)
    Q_PROPERTY(QGeoCoordinate roiMaxCoordinate READ roiMaxCoordinate WRITE setRoiMaxCoordinate NOTIFY roiMaxCoordinateChanged)
    Q_PROPERTY(QSize tileCount READ tileCount NOTIFY tileCountChanged)
    Q_PROPERTY(bool textureLoaded READ textureLoaded NOTIFY textureLoadedChanged)
    Q_PROPERTY(bool textureGeometryDone READ textureGeometryDone NOTIFY textureGeometryDoneChanged)

public:
    // Side of the square shown around the fallback centre, in metres.
    static constexpr double kFallbackSide = 1000;

    explicit Viewer3DTerrainTexture(QQuick3DObject *parent = nullptr);

    Viewer3DMapProvider *mapProvider() const { return _mapProvider; }
    QGeoCoordinate fallbackCenter() const { return _fallbackCenter; }
    QGeoCoordinate roiMinCoordinate() const { return _roiMin; }
    QGeoCoordinate roiMaxCoordinate() const { return _roiMax; }
    QSize tileCount() const { return _tileCount; }
    bool textureLoaded() const { return _textureLoaded; }
    bool textureGeometryDone() const { return _textureGeometryDone; }
    QString mapType() const { return _mapType; }
    int mapId() const { return _mapId; }
    // The load in progress, null while idle.
    Viewer3DTileQuery *tileQuery() const { return _tileQuery; }

    void setMapProvider(Viewer3DMapProvider *provider);
    void setFallbackCenter(const QGeoCoordinate &center);
    void setRoiMinCoordinate(const QGeoCoordinate &coordinate);
    void setRoiMaxCoordinate(const QGeoCoordinate &coordinate);

    Q_INVOKABLE void loadTexture();

signals:
    void mapProviderChanged();
    void fallbackCenterChanged();
    void roiMinCoordinateChanged();
    void roiMaxCoordinateChanged();
    void tileCountChanged();
    void textureLoadedChanged();
    void textureGeometryDoneChanged();

private slots:
    void _onMapTypeChanged();
    void _updateTexture();
    void _onTextureGeometryReady(Viewer3DTileStatistics statistics);

private:
    void _setTextureLoaded(bool loaded, bool alwaysSignal);
    void _setTextureGeometryDone(bool done);

    QPointer<Viewer3DTileQuery> _tileQuery;
    FlightMapSettings *_flightMapSettings = nullptr;
    QPointer<Viewer3DMapProvider> _mapProvider;
    QGeoCoordinate _fallbackCenter;
    QGeoCoordinate _roiMin;
    QGeoCoordinate _roiMax;
    QSize _tileCount;
    QString _mapType;
    int _mapId = 0;
    bool _textureLoaded = false;
    bool _textureGeometryDone = false;
};
