#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QUrl>

#include <memory>

#include "ZVRLoggingCategory.h"

class MapProvider;

ZVR_DECLARE_LOGGING_CATEGORY(UrlFactoryLog)

// The registry of map providers: built once, in a fixed order that gives the map ids
// 1 to 40, and looked up by map id or by type name.
class UrlFactory
{
public:
    using SharedMapProvider = std::shared_ptr<const MapProvider>;

    static const QList<SharedMapProvider> &getProviders();
    static QStringList getProviderTypes();

    static SharedMapProvider getMapProviderFromQtMapId(int qtMapId);
    static SharedMapProvider getMapProviderFromProviderType(QStringView type);
    static int getQtMapIdFromProviderType(QStringView type);
    static QString getProviderTypeFromQtMapId(int qtMapId);
    // The tile cache's key for a provider: its map id, -1 when no provider has that name.
    static int hashFromProviderType(QStringView type);
    static QString providerTypeFromHash(int hash);
    // The cache key of one tile of a provider (see zvrTileHash).
    static QString tileHash(QStringView type, int x, int y, int zoom);

    // The URL of one tile, with a test's host override applied; empty when no provider has
    // the map id or the provider cannot serve the tile.
    static QUrl tileUrl(int qtMapId, int x, int y, int zoom);

    // For tests: sends a provider's requests to base's scheme, host and port (an empty
    // base removes the override). Tests point providers at a loopback server this way.
    static void setHostOverrideForTest(int qtMapId, const QUrl &base);
    // For tests: the same for every provider without an override of its own. Only code sets
    // it, never the environment: the test programs' start-up gives it CTest's address.
    static void setDefaultHostOverrideForTest(const QUrl &base);
};
