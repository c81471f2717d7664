#pragma once

#include "MapProvider.h"

// The providers whose URL needs nothing but the tile and, for some, a token setting.

class StatkartMapProvider : public MapProvider
{
public:
    StatkartMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class SvalbardMapProvider : public MapProvider
{
public:
    SvalbardMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class EniroMapProvider : public MapProvider
{
public:
    EniroMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class MapQuestMapProvider : public MapProvider
{
public:
    MapQuestMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class VWorldMapProvider : public MapProvider
{
public:
    VWorldMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;

    // True when the service covers the tile (zoom 5 to 19, around Korea).
    static bool servesTile(int x, int y, int zoom);
};

class CyberJapanMapProvider : public MapProvider
{
public:
    CyberJapanMapProvider(const QString &mapName, const QString &imageFormat, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class LINZBasemapMapProvider : public MapProvider
{
public:
    LINZBasemapMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class OpenStreetMapProvider : public MapProvider
{
public:
    OpenStreetMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class OpenAIPMapProvider : public MapProvider
{
public:
    OpenAIPMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};

class CustomURLMapProvider : public MapProvider
{
public:
    CustomURLMapProvider(const QString &mapName, MapStyle mapStyle);
    QString _getURL(int x, int y, int zoom) const override;
};
