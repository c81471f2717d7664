#pragma once

#include <limits>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

class QIODevice;

// The ground station's own position. Its own position sources arrive with the GPS
// subsystem; until then only a source the core plugin supplies is used.
class ZVRPositionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate gcsPosition READ gcsPosition NOTIFY gcsPositionChanged)
    Q_PROPERTY(double gcsHeading READ gcsHeading NOTIFY gcsHeadingChanged)

public:
    static ZVRPositionManager *instance();

    // Asks the operating system for the location permission.
    void _checkPermission();

    // On a granted permission, asks the core plugin once for a position source.
    void _handlePermissionStatus(bool granted);

    QGeoPositionInfoSource *positionSource() const { return _source; }

    // Makes an NMEA stream on the device the position source, replacing an earlier NMEA
    // source. The device is not owned: the caller may delete an earlier one after the call.
    void setNmeaSourceDevice(QIODevice *device);

    // The ground station's last position, as the vehicles' Remote ID and distances read it.
    QGeoCoordinate gcsPosition() const { return _gcsPosition; }
    // Degrees from north; NaN until a source reports a direction.
    double gcsHeading() const { return _gcsHeading; }
    QGeoPositionInfo geoPositionInfo() const { return _geoPositionInfo; }
    QGeoPositionInfoSource::Error lastPositionError() const { return _lastPositionError; }

public slots:
    // Fed by the position source; callable directly by whatever else supplies positions.
    void _positionUpdated(const QGeoPositionInfo &update);
    void _positionError(QGeoPositionInfoSource::Error error);

signals:
    void gcsPositionChanged(QGeoCoordinate position);
    void gcsHeadingChanged(double heading);
    void positionInfoUpdated(QGeoPositionInfo update);

private:
    explicit ZVRPositionManager(QObject *parent = nullptr);

    QPointer<QGeoPositionInfoSource> _source;
    bool _pluginAsked = false;
    QPointer<QGeoPositionInfoSource> _nmeaSource;

    void _connectSource(QGeoPositionInfoSource *source);

    QGeoCoordinate _gcsPosition;
    double _gcsHeading = std::numeric_limits<double>::quiet_NaN();
    QGeoPositionInfo _geoPositionInfo;
    QGeoPositionInfoSource::Error _lastPositionError = QGeoPositionInfoSource::NoError;
};
