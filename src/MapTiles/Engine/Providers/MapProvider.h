#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class AppSettings;
class SettingsFact;

// The tiles that cover an area at one zoom level, and their estimated size.
struct ZVRTileSet
{
    int tileX0 = 0;
    int tileX1 = 0;
    int tileY0 = 0;
    int tileY1 = 0;
    qint64 tileCount = 0;
    qint64 tileSize = 0;
};

// One online tile source: its name, how one tile's URL is formed, the Web Mercator
// tile arithmetic and the recognition of a tile's image format. Immutable once built,
// so any thread may read it; only the settings it reads at each call change.
class MapProvider
{
public:
    // Numbered as Qt Location's map styles.
    enum class MapStyle : int {
        StreetMap = 1,
        SatelliteMapDay = 2,
        TerrainMap = 4,
        HybridMap = 5,
        CustomMap = 100,
    };

    MapProvider(const QString &mapName, const QString &referrer, const QString &imageFormat,
                quint32 averageSize = 13652, MapStyle mapStyle = MapStyle::CustomMap);
    MapProvider(const MapProvider &) = delete;
    MapProvider &operator=(const MapProvider &) = delete;
    virtual ~MapProvider();

    virtual QByteArray getToken() const { return QByteArray(); }
    virtual int long2tileX(double lon, int z) const;
    virtual int lat2tileY(double lat, int z) const;
    virtual double tileX2long(int x, int z) const;
    virtual double tileY2lat(int y, int z) const;
    virtual bool servesElevation() const { return false; }
    virtual bool hasNoTileImage() const { return false; }
    virtual ZVRTileSet getTileCount(int zoom, double topleftLon, double topleftLat, double bottomRightLon,
                                    double bottomRightLat) const;
    // The URL of one tile; empty when this provider cannot serve it (a missing token,
    // a tile outside its area).
    virtual QString _getURL(int x, int y, int zoom) const = 0;

    // The format the first bytes show, else this provider's own; empty for 2 bytes or fewer.
    QString getImageFormat(QByteArrayView image) const;

    QString getMapName() const { return _mapName; }
    QString getReferrer() const { return _referrer; }
    QString getImageFormat() const { return _imageFormat; }
    quint32 getAverageSize() const { return _averageSize; }
    MapStyle getMapStyle() const { return _mapStyle; }
    QString language() const { return _language; }
    int getMapId() const { return _mapId; }

    // The id the next provider would get: 41 once the registry is built.
    static int nextMapId();

    // True for kinds whose request carries an access token (in the URL or a header):
    // such requests follow only same-origin redirects.
    bool sendsToken() const { return _sendsToken; }

    // text with the value of every access-token setting replaced by "***", wherever it
    // stands (some providers put the token in the path).
    static QString maskTokens(QString text);

protected:
    // Tile server number: (x + 2y) mod count.
    static int _getServerNum(int x, int y, int max) { return (x + 2 * y) % max; }
    // An application setting's current text; empty before the settings exist.
    static QString _appSetting(SettingsFact *(AppSettings::*fact)());

    const QString _mapName;
    const QString _referrer;
    const QString _imageFormat;
    const quint32 _averageSize;
    const MapStyle _mapStyle;
    const QString _language;
    const int _mapId;
    bool _sendsToken = false;
};
