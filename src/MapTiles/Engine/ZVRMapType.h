#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

// What a mapping engine's camera can do.
class ZVRCameraCapabilities
{
    Q_GADGET
    Q_PROPERTY(int tileSize MEMBER tileSize CONSTANT)
    Q_PROPERTY(double minimumZoomLevel MEMBER minimumZoomLevel CONSTANT)
    Q_PROPERTY(double maximumZoomLevel MEMBER maximumZoomLevel CONSTANT)
    Q_PROPERTY(bool supportsBearing MEMBER supportsBearing CONSTANT)
    Q_PROPERTY(bool supportsRolling MEMBER supportsRolling CONSTANT)
    Q_PROPERTY(bool supportsTilting MEMBER supportsTilting CONSTANT)

public:
    int tileSize = 256;
    double minimumZoomLevel = 0.0;
    double maximumZoomLevel = 30.0;
    bool supportsBearing = false;
    bool supportsRolling = false;
    bool supportsTilting = false;
    double minimumTilt = 0.0;
    double maximumTilt = 0.0;
    double minimumFieldOfView = 45.0;
    double maximumFieldOfView = 45.0;
    bool overzoomEnabled = false;
};

// One kind of map a mapping engine serves (a tile provider); style uses Qt's numbers.
class ZVRMapType
{
    Q_GADGET
    Q_PROPERTY(int style MEMBER style CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bool mobile MEMBER mobile CONSTANT)
    Q_PROPERTY(bool night MEMBER night CONSTANT)
    Q_PROPERTY(int mapId MEMBER mapId CONSTANT)
    Q_PROPERTY(QString pluginName MEMBER pluginName CONSTANT)
    Q_PROPERTY(ZVRCameraCapabilities cameraCapabilities MEMBER cameraCapabilities CONSTANT)
    Q_PROPERTY(QVariantMap metadata MEMBER metadata CONSTANT)

public:
    int style = 0;
    QString name;
    QString description;
    bool mobile = false;
    bool night = false;
    int mapId = 0;
    QString pluginName;
    ZVRCameraCapabilities cameraCapabilities;
    QVariantMap metadata;

    bool isValid() const { return mapId > 0; }
    friend bool operator==(const ZVRMapType &a, const ZVRMapType &b)
    {
        return a.mapId == b.mapId && a.name == b.name && a.pluginName == b.pluginName;
    }
    friend bool operator!=(const ZVRMapType &a, const ZVRMapType &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(ZVRCameraCapabilities)
Q_DECLARE_METATYPE(ZVRMapType)
