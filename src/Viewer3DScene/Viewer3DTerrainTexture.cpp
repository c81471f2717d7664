#include "Viewer3DTerrainTexture.h"

#include "FlightMapSettings.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "Viewer3DMapProvider.h"

ZVR_LOGGING_CATEGORY(Viewer3DTerrainTextureLog, "Viewer3d.Viewer3DTerrainTexture")

Viewer3DTerrainTexture::Viewer3DTerrainTexture(QQuick3DObject *parent)
    : QQuick3DTextureData(parent)
    , _flightMapSettings(SettingsManager::instance()->flightMapSettings())
{
    _onMapTypeChanged();
    // The provider changes together with its type; the type alone decides a reload.
    connect(_flightMapSettings->mapType(), &Fact::rawValueChanged, this, &Viewer3DTerrainTexture::_onMapTypeChanged);
}

void Viewer3DTerrainTexture::_onMapTypeChanged()
{
    _mapType = _flightMapSettings->mapProvider()->rawValue().toString() + QLatin1Char(' ')
               + _flightMapSettings->mapType()->rawValue().toString();
    const int mapId = UrlFactory::getQtMapIdFromProviderType(_mapType);
    if (mapId == _mapId) {
        return;
    }
    qCDebug(Viewer3DTerrainTextureLog) << "Map type changed:" << _mapType << "mapId:" << mapId;
    _mapId = mapId;
    loadTexture();
}

void Viewer3DTerrainTexture::_setTextureLoaded(bool loaded, bool alwaysSignal)
{
    if (loaded == _textureLoaded && !alwaysSignal) {
        return;
    }
    _textureLoaded = loaded;
    emit textureLoadedChanged();
}

void Viewer3DTerrainTexture::_setTextureGeometryDone(bool done)
{
    if (done == _textureGeometryDone) {
        return;
    }
    _textureGeometryDone = done;
    emit textureGeometryDoneChanged();
}

void Viewer3DTerrainTexture::loadTexture()
{
    // Sent on every load, so the scene always hears that a new image is on its way.
    _setTextureLoaded(false, true);
    _setTextureGeometryDone(false);

    QGeoCoordinate southWest;
    QGeoCoordinate northEast;
    if (_mapProvider && _mapProvider->mapLoaded()) {
        const auto box = _mapProvider->mapBoundingBox();
        southWest = box.first;
        northEast = box.second;
    } else if (_fallbackCenter.isValid()) {
        const double half = kFallbackSide / 2;
        southWest = QGeoCoordinate(_fallbackCenter.atDistanceAndAzimuth(half, 180).latitude(),
                                   _fallbackCenter.atDistanceAndAzimuth(half, 270).longitude(), 0);
        northEast = QGeoCoordinate(_fallbackCenter.atDistanceAndAzimuth(half, 0).latitude(),
                                   _fallbackCenter.atDistanceAndAzimuth(half, 90).longitude(), 0);
    } else {
        qCDebug(Viewer3DTerrainTextureLog) << "loadTexture: no map loaded and no fallback center";
        return;
    }

    if (!_tileQuery) {
        _tileQuery = new Viewer3DTileQuery(this);
    }
    connect(_tileQuery, &Viewer3DTileQuery::loadingMapCompleted, this, &Viewer3DTerrainTexture::_updateTexture,
            Qt::UniqueConnection);
    connect(_tileQuery, &Viewer3DTileQuery::textureGeometryReady, this,
            &Viewer3DTerrainTexture::_onTextureGeometryReady, Qt::UniqueConnection);
    _tileQuery->adaptiveMapTilesLoader(_mapType, _mapId, southWest, northEast);
}

void Viewer3DTerrainTexture::_onTextureGeometryReady(Viewer3DTileStatistics statistics)
{
    setRoiMinCoordinate(statistics.coordinateMin);
    setRoiMaxCoordinate(statistics.coordinateMax);
    if (statistics.tileCounts != _tileCount) {
        _tileCount = statistics.tileCounts;
        emit tileCountChanged();
    }
}

void Viewer3DTerrainTexture::_updateTexture()
{
    if (!_tileQuery) {
        return;
    }
    const QImage &image = _tileQuery->mapImage();
    qCDebug(Viewer3DTerrainTextureLog) << "Texture loaded:" << image.size();
    setSize(image.size());
    setFormat(QQuick3DTextureData::RGBA32F);
    setHasTransparency(false);
    setTextureData(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));

    _setTextureLoaded(true, false);
    _setTextureGeometryDone(true);

    // The image is held twice until the query goes: release it now.
    disconnect(_tileQuery, &Viewer3DTileQuery::loadingMapCompleted, this, &Viewer3DTerrainTexture::_updateTexture);
    _tileQuery->deleteLater();
    _tileQuery = nullptr;
}

void Viewer3DTerrainTexture::setFallbackCenter(const QGeoCoordinate &center)
{
    if (center == _fallbackCenter) {
        return;
    }
    _fallbackCenter = center;
    emit fallbackCenterChanged();

    // A loaded 3D map's bounds take precedence over the centre.
    if (_mapProvider && _mapProvider->mapLoaded()) {
        return;
    }
    if (center.isValid() || !_tileQuery) {
        loadTexture();
        return;
    }
    // The centre went away mid-load: drop the load and keep the last image.
    _tileQuery->disconnect(this);
    _tileQuery->deleteLater();
    _tileQuery = nullptr;
    _setTextureLoaded(false, true);
    _setTextureGeometryDone(false);
}

void Viewer3DTerrainTexture::setMapProvider(Viewer3DMapProvider *provider)
{
    if (provider == _mapProvider) {
        return;
    }
    if (_mapProvider) {
        disconnect(_mapProvider, &Viewer3DMapProvider::mapChanged, this, &Viewer3DTerrainTexture::loadTexture);
    }
    _mapProvider = provider;
    if (_mapProvider) {
        connect(_mapProvider, &Viewer3DMapProvider::mapChanged, this, &Viewer3DTerrainTexture::loadTexture);
        loadTexture();
    }
    emit mapProviderChanged();
}

void Viewer3DTerrainTexture::setRoiMinCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _roiMin) {
        return;
    }
    _roiMin = coordinate;
    emit roiMinCoordinateChanged();
}

void Viewer3DTerrainTexture::setRoiMaxCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _roiMax) {
        return;
    }
    _roiMax = coordinate;
    emit roiMaxCoordinateChanged();
}

#include "moc_Viewer3DTerrainTexture.cpp"
