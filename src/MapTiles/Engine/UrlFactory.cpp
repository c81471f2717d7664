#include "UrlFactory.h"
#include "ZVRTileRecords.h"

#include "BingMapProvider.h"
#include "ElevationMapProvider.h"
#include "EsriMapProvider.h"
#include "GenericMapProvider.h"
#include "GoogleMapProvider.h"
#include "MapProvider.h"
#include "MapboxMapProvider.h"
#include "TianDiTuProvider.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

ZVR_LOGGING_CATEGORY(UrlFactoryLog, "QtLocationPlugin.ZVRMapUrlEngine")

namespace {

using Style = MapProvider::MapStyle;

QList<UrlFactory::SharedMapProvider> createProviders()
{
    QList<UrlFactory::SharedMapProvider> p;
    const auto add = [&p](const MapProvider *provider) { p.append(UrlFactory::SharedMapProvider(provider)); };
    const QString png = QStringLiteral("png");
    const QString jpg = QStringLiteral("jpg");

    add(new GoogleMapProvider(QStringLiteral("Google Street Map"), QStringLiteral("lyrs"), QStringLiteral("m"), png, 4913, Style::StreetMap));
    add(new GoogleMapProvider(QStringLiteral("Google Satellite"), QStringLiteral("lyrs"), QStringLiteral("s"), jpg, 56887, Style::SatelliteMapDay));
    add(new GoogleMapProvider(QStringLiteral("Google Terrain"), QStringLiteral("v"), QStringLiteral("t,r"), png, 19391, Style::TerrainMap));
    add(new GoogleMapProvider(QStringLiteral("Google Hybrid"), QStringLiteral("lyrs"), QStringLiteral("y"), png, 56887, Style::HybridMap));
    add(new GoogleMapProvider(QStringLiteral("Google Labels"), QStringLiteral("lyrs"), QStringLiteral("h"), png, 13652, Style::CustomMap));

    add(new BingMapProvider(QStringLiteral("Bing Road"), QStringLiteral("r"), png, 1297, Style::StreetMap));
    add(new BingMapProvider(QStringLiteral("Bing Satellite"), QStringLiteral("a"), jpg, 19597, Style::SatelliteMapDay));
    add(new BingMapProvider(QStringLiteral("Bing Hybrid"), QStringLiteral("h"), jpg, 19597, Style::HybridMap));

    add(new TianDiTuProvider(QCoreApplication::translate("UrlFactory", "TianDiTu Road"), QStringLiteral("cia_w"), png, 1297, Style::StreetMap));
    add(new TianDiTuProvider(QCoreApplication::translate("UrlFactory", "TianDiTu Satellite"), QStringLiteral("img_w"), jpg, 19597, Style::SatelliteMapDay));

    add(new StatkartMapProvider(QStringLiteral("Statkart Topo"), Style::StreetMap));
    add(new StatkartMapProvider(QStringLiteral("Statkart Basemap"), Style::StreetMap));
    add(new SvalbardMapProvider(QStringLiteral("Svalbard Topo"), Style::StreetMap));
    add(new EniroMapProvider(QStringLiteral("Eniro Topo"), Style::StreetMap));

    add(new EsriMapProvider(QStringLiteral("Esri World Street"), QStringLiteral("World_Street_Map"), 13652, Style::StreetMap));
    add(new EsriMapProvider(QStringLiteral("Esri World Satellite"), QStringLiteral("World_Imagery"), 13652, Style::SatelliteMapDay));
    add(new EsriMapProvider(QStringLiteral("Esri Terrain"), QStringLiteral("World_Terrain_Base"), 13652, Style::TerrainMap));

    add(new MapboxMapProvider(QStringLiteral("Mapbox Streets"), QStringLiteral("streets-v10"), 5648, Style::StreetMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Light"), QStringLiteral("light-v9"), 13652, Style::CustomMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Dark"), QStringLiteral("dark-v9"), 13652, Style::CustomMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Satellite"), QStringLiteral("satellite-v9"), 15739, Style::SatelliteMapDay));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Hybrid"), QStringLiteral("satellite-streets-v10"), 15739, Style::HybridMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox StreetsBasic"), QStringLiteral("basic-v9"), 13652, Style::StreetMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Outdoors"), QStringLiteral("outdoors-v10"), 13652, Style::CustomMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Bright"), QStringLiteral("bright-v9"), 13652, Style::CustomMap));
    add(new MapboxMapProvider(QStringLiteral("Mapbox Custom"), QStringLiteral("mapbox.custom"), 13652, Style::CustomMap));

    add(new MapQuestMapProvider(QStringLiteral("MapQuest Map"), jpg, Style::StreetMap));
    add(new MapQuestMapProvider(QStringLiteral("MapQuest Sat"), jpg, Style::SatelliteMapDay));

    add(new VWorldMapProvider(QStringLiteral("VWorld Street Map"), png, Style::StreetMap));
    add(new VWorldMapProvider(QStringLiteral("VWorld Satellite Map"), QStringLiteral("jpeg"), Style::SatelliteMapDay));

    add(new CyberJapanMapProvider(QStringLiteral("Japan-GSI Contour"), png, Style::StreetMap));
    add(new CyberJapanMapProvider(QStringLiteral("Japan-GSI Seamless"), jpg, Style::StreetMap));
    add(new CyberJapanMapProvider(QStringLiteral("Japan-GSI Anaglyph"), png, Style::StreetMap));
    add(new CyberJapanMapProvider(QStringLiteral("Japan-GSI Slope"), png, Style::StreetMap));
    add(new CyberJapanMapProvider(QStringLiteral("Japan-GSI Relief"), png, Style::StreetMap));

    add(new LINZBasemapMapProvider(QStringLiteral("LINZ Basemap"), Style::SatelliteMapDay));
    add(new OpenStreetMapProvider(QStringLiteral("Street Map"), Style::StreetMap));
    add(new OpenAIPMapProvider(QStringLiteral("OpenAIP"), Style::CustomMap));
    add(new CustomURLMapProvider(QStringLiteral("CustomURL Custom"), Style::CustomMap));
    add(new CopernicusElevationProvider(QStringLiteral("Copernicus")));
    return p;
}

struct HostOverrides
{
    QMutex mutex; // guards the members below
    QHash<int, QUrl> byMapId;
    QUrl everyProvider;
};

// Built on first use: a test program's start-up sets it while statics are still being built.
HostOverrides &hostOverrides()
{
    static HostOverrides overrides;
    return overrides;
}

} // namespace

const QList<UrlFactory::SharedMapProvider> &UrlFactory::getProviders()
{
    static const QList<SharedMapProvider> providers = createProviders();
    return providers;
}

// Built while the program starts, so the map ids never depend on which lookup came first.
static const bool s_providersBuilt = !UrlFactory::getProviders().isEmpty();

QStringList UrlFactory::getProviderTypes()
{
    QStringList types;
    for (const SharedMapProvider &provider : getProviders()) {
        types.append(provider->getMapName());
    }
    return types;
}

namespace {

// Silent scans; each public lookup adds its own warning.
UrlFactory::SharedMapProvider findById(int qtMapId)
{
    for (const UrlFactory::SharedMapProvider &provider : UrlFactory::getProviders()) {
        if (provider->getMapId() == qtMapId) {
            return provider;
        }
    }
    return nullptr;
}

UrlFactory::SharedMapProvider findByType(QStringView type)
{
    for (const UrlFactory::SharedMapProvider &provider : UrlFactory::getProviders()) {
        const QString name = provider->getMapName();
        if (name.size() == type.size() && name == type) {
            return provider;
        }
    }
    return nullptr;
}

} // namespace

UrlFactory::SharedMapProvider UrlFactory::getMapProviderFromQtMapId(int qtMapId)
{
    // -1 is "no map": asked often, never an error.
    if (qtMapId == -1) {
        return nullptr;
    }
    if (SharedMapProvider provider = findById(qtMapId)) {
        return provider;
    }
    qCWarning(UrlFactoryLog) << "provider not found from id:" << qtMapId;
    return nullptr;
}

UrlFactory::SharedMapProvider UrlFactory::getMapProviderFromProviderType(QStringView type)
{
    if (type.isEmpty()) {
        return nullptr;
    }
    if (SharedMapProvider provider = findByType(type)) {
        return provider;
    }
    qCWarning(UrlFactoryLog) << "type not found:" << type;
    return nullptr;
}

int UrlFactory::getQtMapIdFromProviderType(QStringView type)
{
    const SharedMapProvider provider = getMapProviderFromProviderType(type);
    return provider ? provider->getMapId() : -1;
}

QString UrlFactory::getProviderTypeFromQtMapId(int qtMapId)
{
    if (qtMapId == -1) {
        return QString();
    }
    if (const SharedMapProvider provider = findById(qtMapId)) {
        return provider->getMapName();
    }
    qCWarning(UrlFactoryLog) << "map id not found:" << qtMapId;
    return QString();
}

int UrlFactory::hashFromProviderType(QStringView type)
{
    if (const SharedMapProvider provider = findByType(type)) {
        return provider->getMapId();
    }
    qCWarning(UrlFactoryLog) << "provider not found for type:" << type;
    return -1;
}

QString UrlFactory::tileHash(QStringView type, int x, int y, int zoom)
{
    return zvrTileHash(hashFromProviderType(type), x, y, zoom);
}

QString UrlFactory::providerTypeFromHash(int hash)
{
    // The type hash is the map id; no separate hash function exists.
    for (const SharedMapProvider &provider : getProviders()) {
        if (provider->getMapId() == hash) {
            return provider->getMapName();
        }
    }
    qCWarning(UrlFactoryLog) << "provider not found from hash:" << hash;
    return QString();
}

QUrl UrlFactory::tileUrl(int qtMapId, int x, int y, int zoom)
{
    const SharedMapProvider provider = findById(qtMapId);
    if (!provider) {
        return QUrl();
    }
    QUrl url(provider->_getURL(x, y, zoom));
    if (url.isEmpty()) {
        return url;
    }
    QUrl base;
    {
        HostOverrides &overrides = hostOverrides();
        QMutexLocker locker(&overrides.mutex);
        base = overrides.byMapId.value(qtMapId, overrides.everyProvider);
    }
    if (!base.isEmpty()) {
        url.setScheme(base.scheme());
        url.setHost(base.host());
        url.setPort(base.port());
    }
    // A provider whose server address is a setting forms only the path while it is unset.
    if (url.host().isEmpty()) {
        return QUrl();
    }
    return url;
}

void UrlFactory::setHostOverrideForTest(int qtMapId, const QUrl &base)
{
    HostOverrides &overrides = hostOverrides();
    QMutexLocker locker(&overrides.mutex);
    if (base.isEmpty()) {
        overrides.byMapId.remove(qtMapId);
    } else {
        overrides.byMapId.insert(qtMapId, base);
    }
}

void UrlFactory::setDefaultHostOverrideForTest(const QUrl &base)
{
    HostOverrides &overrides = hostOverrides();
    QMutexLocker locker(&overrides.mutex);
    overrides.everyProvider = base;
}
