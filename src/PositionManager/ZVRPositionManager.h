#pragma once

#include <functional>
#include <limits>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

class QIODevice;
class QNmeaPositionInfoSource;
class SimulatedPosition;

// The ground station's own position: one source at a time (the core plugin's or the
// platform's, an NMEA device, or the simulated walk), filtered by reported accuracy.
class ZVRPositionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate gcsPosition READ gcsPosition NOTIFY gcsPositionChanged)
    Q_PROPERTY(double gcsHeading READ gcsHeading NOTIFY gcsHeadingChanged)
    Q_PROPERTY(double gcsPositionHorizontalAccuracy READ gcsPositionHorizontalAccuracy
                   NOTIFY gcsPositionHorizontalAccuracyChanged)

public:
    enum ZVRPositionSource { Simulated = 0, InternalGPS = 1, Log = 2, NmeaGPS = 3, ExternalGPS = 4 };
    Q_ENUM(ZVRPositionSource)

    // Qt 6.4 has no permission API; Linux and Windows need no grant.
    enum class PermissionStatus { Undetermined, Granted, Denied };
    Q_ENUM(PermissionStatus)

    // Makes the default source; the core plugin's by default. Tests install their own.
    using PluginSourceFactory = std::function<QGeoPositionInfoSource *(ZVRPositionManager *manager)>;

    // A fix this close to both the equator and the prime meridian is a receiver's "no position".
    static constexpr double kNoPositionDegrees = 0.001;
    static constexpr double kMaxHorizontalAccuracyMeters = 100.0;
    static constexpr double kMaxVerticalAccuracyMeters = 10.0;
    static constexpr double kMaxDirectionAccuracyDegrees = 30.0;
    // Turns the NMEA dilution of precision into metres.
    static constexpr double kNmeaUserEquivalentRangeError = 5.1;

    static ZVRPositionManager *instance();

    // Tests make their own managers; the product uses instance().
    explicit ZVRPositionManager(QObject *parent = nullptr);
    ~ZVRPositionManager() override;

    // No test mode in the product: tests ask for the simulated source before init().
    static void setUseSimulatedSource(bool use);
    void setPluginSourceFactory(PluginSourceFactory factory) { _pluginSourceFactory = std::move(factory); }

    // Start-up: the simulated source when asked for, otherwise the permission and the default source.
    void init();

    void _checkPermission();
    void _handlePermissionStatus(PermissionStatus status);
    void _setupPositionSources();
    void _setPositionSource(ZVRPositionSource source);

    // Makes an NMEA stream on the device the position source, replacing an earlier NMEA
    // source. The device is not owned: the caller may delete an earlier one after the call.
    void setNmeaSourceDevice(QIODevice *device);

    QGeoPositionInfoSource *positionSource() const { return _currentSource; }
    SimulatedPosition *simulatedSource() const;
    bool pluginSource() const { return _usingPluginSource; }

    // The filtered position: only fixes of 100 m or better move it.
    QGeoCoordinate gcsPosition() const { return _gcsPosition; }
    // Degrees from north; NaN until a source reports a usable direction.
    double gcsHeading() const { return _gcsHeading; }
    // Metres; +infinity until a source reports one.
    double gcsPositionHorizontalAccuracy() const { return _gcsPositionHorizontalAccuracy; }
    // The last raw update, whatever its accuracy.
    QGeoPositionInfo lastPositionInfo() const { return _geoPositionInfo; }
    QGeoPositionInfo geoPositionInfo() const { return _geoPositionInfo; }
    QGeoPositionInfoSource::Error lastPositionError() const { return _lastPositionError; }

public slots:
    // Fed by the current source; callable directly by whatever else supplies positions.
    void _positionUpdated(const QGeoPositionInfo &update);
    void _positionError(QGeoPositionInfoSource::Error gcsPositioningError);

signals:
    void gcsPositionChanged(QGeoCoordinate gcsPosition);
    void gcsHeadingChanged(double gcsHeading);
    void positionInfoUpdated(QGeoPositionInfo update);
    void gcsPositionHorizontalAccuracyChanged(double gcsPositionHorizontalAccuracy);

private:
    void _setHeading(double heading);

    PluginSourceFactory _pluginSourceFactory;
    bool _usingPluginSource = false;
    QGeoPositionInfo _geoPositionInfo;
    QGeoCoordinate _gcsPosition;
    double _gcsHeading = std::numeric_limits<double>::quiet_NaN();
    double _gcsPositionHorizontalAccuracy = std::numeric_limits<double>::infinity();
    QGeoPositionInfoSource::Error _lastPositionError = QGeoPositionInfoSource::NoError;

    QPointer<QGeoPositionInfoSource> _currentSource;
    QPointer<QGeoPositionInfoSource> _defaultSource;
    QPointer<QNmeaPositionInfoSource> _nmeaSource;
    QPointer<SimulatedPosition> _simulatedSource;
};
