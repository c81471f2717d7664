#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include "ZVRMapType.h"
#include "ZVRTileAddress.h"
#include "ZVRTileFetcher.h"

class ZVRTiledMap;
class ZVRTileMemoryCache;

// A tiled mapping engine: the map types it serves and the tiles its maps want. It counts
// the maps wanting each tile, so a tile two maps want is fetched once and dropped only
// when no map wants it any more. Main thread only.
class ZVRTiledMappingEngine : public QObject
{
    Q_OBJECT

public:
    enum class PrefetchStyle { NoPrefetching, PrefetchNeighbourLayer, PrefetchTwoNeighbourLayers };
    Q_ENUM(PrefetchStyle)

    explicit ZVRTiledMappingEngine(QObject *parent = nullptr);
    ~ZVRTiledMappingEngine() override;

    virtual ZVRTiledMap *createMap() = 0;

    ZVRCameraCapabilities cameraCapabilities() const { return _cameraCapabilities; }
    QList<ZVRMapType> supportedMapTypes() const { return _mapTypes; }
    QLocale locale() const { return _locale; }
    void setLocale(const QLocale &locale) { _locale = locale; }
    int tileVersion() const { return _tileVersion; }

    // A tile already decoded in memory; a null image otherwise.
    QImage cachedTile(const ZVRTileAddress &tile) const;
    // `requester` (a map) now wants `added` and no longer `removed`; only the first map to
    // want a tile reaches the fetcher, and only the last to drop it removes it there.
    void updateTileRequests(const QObject *requester, const QSet<ZVRTileAddress> &added,
                            const QSet<ZVRTileAddress> &removed,
                            ZVRTileFetcher::Priority priority = ZVRTileFetcher::Priority::Visible);
    // Drops every tile the requester wanted (a map going away).
    void releaseTileRequests(const QObject *requester);
    // How many maps want the tile now.
    int requestCount(const ZVRTileAddress &tile) const { return _requesters.value(tile).size(); }

signals:
    void tileReady(const ZVRTileAddress &tile, const QImage &image);
    void tileFailed(const ZVRTileAddress &tile, const QString &errorString);

protected:
    void setCameraCapabilities(const ZVRCameraCapabilities &capabilities) { _cameraCapabilities = capabilities; }
    void setSupportedMapTypes(const QList<ZVRMapType> &types) { _mapTypes = types; }
    void setTileVersion(int version) { _tileVersion = version; }
    // Not owned; the memory cache is where decoded tiles go.
    void setTileFetcher(ZVRTileFetcher *fetcher, ZVRTileMemoryCache *memoryCache);

private:
    void _finished(const ZVRTileAddress &tile, const QByteArray &bytes, const QString &format);
    void _failed(const ZVRTileAddress &tile, const QString &errorString);
    void _fromMemory(const ZVRTileAddress &tile, const QImage &image);

    ZVRCameraCapabilities _cameraCapabilities;
    QList<ZVRMapType> _mapTypes;
    QLocale _locale;
    int _tileVersion = -1;
    ZVRTileFetcher *_fetcher = nullptr;
    ZVRTileMemoryCache *_memoryCache = nullptr;
    QHash<ZVRTileAddress, QSet<const QObject *>> _requesters;
};

// One map of a tiled mapping engine: the engine's side of a map view.
class ZVRTiledMap : public QObject
{
    Q_OBJECT

public:
    enum Capability {
        SupportsNothing = 0x0,
        SupportsVisibleRegion = 0x1,
        SupportsSetBearing = 0x2,
        SupportsAnchoringCoordinate = 0x4,
        SupportsFittingViewportToGeoRectangle = 0x8,
        SupportsVisibleArea = 0x10,
    };
    Q_DECLARE_FLAGS(Capabilities, Capability)

    ZVRTiledMap(ZVRTiledMappingEngine *engine, QObject *parent = nullptr);
    ~ZVRTiledMap() override;

    virtual Capabilities capabilities() const { return SupportsNothing; }
    ZVRTiledMappingEngine *engine() const { return _engine; }
    ZVRTiledMappingEngine::PrefetchStyle prefetchStyle() const { return _prefetchStyle; }
    void setPrefetchStyle(ZVRTiledMappingEngine::PrefetchStyle style) { _prefetchStyle = style; }

private:
    ZVRTiledMappingEngine *_engine = nullptr;
    ZVRTiledMappingEngine::PrefetchStyle _prefetchStyle = ZVRTiledMappingEngine::PrefetchStyle::PrefetchTwoNeighbourLayers;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZVRTiledMap::Capabilities)
