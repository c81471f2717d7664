#include "ZVRPositionManager.h"

#include "BrantelModCorePlugin.h"
#include "SimulatedPosition.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtPositioning/QGeoPositionInfoSource>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRPositionManagerLog, "PositionManager.ZVRPositionManager")

namespace {
ZVRPositionManager *s_zvrPositionManager = nullptr;
QMutex s_zvrPositionManagerMutex;
bool s_useSimulatedSource = false;

bool sameHeading(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

ZVRPositionManager *ZVRPositionManager::instance()
{
    QMutexLocker lock(&s_zvrPositionManagerMutex);
    if (!s_zvrPositionManager) {
        s_zvrPositionManager = new ZVRPositionManager();
        qAddPostRoutine([] {
            QMutexLocker innerLock(&s_zvrPositionManagerMutex);
            delete s_zvrPositionManager;
            s_zvrPositionManager = nullptr;
        });
    }
    return s_zvrPositionManager;
}

ZVRPositionManager::ZVRPositionManager(QObject *parent)
    : QObject(parent)
    , _pluginSourceFactory([](ZVRPositionManager *manager) -> QGeoPositionInfoSource * {
        ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
        return plugin ? plugin->createPositionSource(manager) : nullptr;
    })
{
}

ZVRPositionManager::~ZVRPositionManager()
{
    // The sources are children; stop them before they go so none reports into a half-destroyed manager.
    if (_currentSource) {
        _currentSource->disconnect(this);
    }
}

SimulatedPosition *ZVRPositionManager::simulatedSource() const
{
    return _simulatedSource.data();
}

void ZVRPositionManager::setUseSimulatedSource(bool use)
{
    s_useSimulatedSource = use;
}

void ZVRPositionManager::init()
{
    qCDebug(ZVRPositionManagerLog) << "init";
    if (s_useSimulatedSource) {
        _simulatedSource = new SimulatedPosition(this);
        _setPositionSource(Simulated);
    } else {
        _checkPermission();
    }
}

void ZVRPositionManager::_checkPermission()
{
    qCDebug(ZVRPositionManagerLog) << "_checkPermission";
    // Only macOS and the mobile platforms ask the user; the desktop builds need no grant.
    _handlePermissionStatus(PermissionStatus::Granted);
}

void ZVRPositionManager::_handlePermissionStatus(PermissionStatus status)
{
    if (status != PermissionStatus::Granted) {
        qCWarning(ZVRPositionManagerLog) << Q_FUNC_INFO << "Location Permission Denied";
        return;
    }
    _setupPositionSources();
}

void ZVRPositionManager::_setupPositionSources()
{
    if (QGeoPositionInfoSource *pluginSource = _pluginSourceFactory ? _pluginSourceFactory(this) : nullptr) {
        _defaultSource = pluginSource;
        _usingPluginSource = true;
        _setPositionSource(InternalGPS);
        return;
    }

    qCDebug(ZVRPositionManagerLog) << Q_FUNC_INFO << "Available position sources:"
                                   << QGeoPositionInfoSource::availableSources();
    _defaultSource = QGeoPositionInfoSource::createDefaultSource(this);
    if (_defaultSource) {
        _setPositionSource(InternalGPS);
    } else {
        qCWarning(ZVRPositionManagerLog) << Q_FUNC_INFO << "No default source available";
    }
}

void ZVRPositionManager::setNmeaSourceDevice(QIODevice *device)
{
    // The old source reads the old device; it goes first, so the caller may delete that device.
    if (_nmeaSource) {
        _nmeaSource->stopUpdates();
        _nmeaSource->disconnect(this);
        if (_currentSource == _nmeaSource) {
            _currentSource = nullptr;
        }
        delete _nmeaSource.data();
    }
    if (!device) {
        return;
    }

    auto *nmeaSource = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::RealTimeMode, this);
    nmeaSource->setDevice(device);
    nmeaSource->setUserEquivalentRangeError(kNmeaUserEquivalentRangeError);
    _nmeaSource = nmeaSource;
    qCDebug(ZVRPositionManagerLog) << "NMEA position source on" << device;
    _setPositionSource(NmeaGPS);
}

void ZVRPositionManager::_setPositionSource(ZVRPositionSource source)
{
    if (_currentSource) {
        _currentSource->stopUpdates();
        _currentSource->disconnect(this);

        // Nothing of the old source's fix survives the switch.
        _geoPositionInfo = QGeoPositionInfo();
        emit positionInfoUpdated(_geoPositionInfo);
        if (_gcsPosition.isValid()) {
            _gcsPosition = QGeoCoordinate();
            emit gcsPositionChanged(_gcsPosition);
        }
        _gcsHeading = std::numeric_limits<double>::quiet_NaN();
        emit gcsHeadingChanged(_gcsHeading);
        _gcsPositionHorizontalAccuracy = std::numeric_limits<double>::infinity();
        emit gcsPositionHorizontalAccuracyChanged(_gcsPositionHorizontalAccuracy);
    }

    switch (source) {
    case Simulated:
        _currentSource = _simulatedSource.data();
        break;
    case NmeaGPS:
        _currentSource = _nmeaSource.data();
        break;
    case Log:
    case ExternalGPS:
        break; // no source of their own: the current one restarts
    case InternalGPS:
    default:
        _currentSource = _defaultSource;
        break;
    }

    if (!_currentSource) {
        return;
    }
    _currentSource->setPreferredPositioningMethods(QGeoPositionInfoSource::SatellitePositioningMethods);
    qCDebug(ZVRPositionManagerLog) << "Position source" << source << "minimum update interval"
                                   << _currentSource->minimumUpdateInterval();
    connect(_currentSource, &QGeoPositionInfoSource::positionUpdated, this, &ZVRPositionManager::_positionUpdated,
            Qt::UniqueConnection);
    connect(_currentSource, &QGeoPositionInfoSource::errorOccurred, this, &ZVRPositionManager::_positionError,
            Qt::UniqueConnection);
    _currentSource->startUpdates();
}

void ZVRPositionManager::_positionUpdated(const QGeoPositionInfo &update)
{
    _geoPositionInfo = update;
    _lastPositionError = QGeoPositionInfoSource::NoError;
    QGeoCoordinate newPosition = _gcsPosition;
    const QGeoCoordinate coordinate = update.coordinate();

    const bool noPosition = std::fabs(coordinate.latitude()) <= kNoPositionDegrees
                            && std::fabs(coordinate.longitude()) <= kNoPositionDegrees;
    if (update.hasAttribute(QGeoPositionInfo::HorizontalAccuracy) && coordinate.isValid() && !noPosition) {
        _gcsPositionHorizontalAccuracy = update.attribute(QGeoPositionInfo::HorizontalAccuracy);
        if (_gcsPositionHorizontalAccuracy <= kMaxHorizontalAccuracyMeters) {
            newPosition.setLatitude(coordinate.latitude());
            newPosition.setLongitude(coordinate.longitude());
        }
        emit gcsPositionHorizontalAccuracyChanged(_gcsPositionHorizontalAccuracy);
    }
    if (update.hasAttribute(QGeoPositionInfo::VerticalAccuracy)
        && update.attribute(QGeoPositionInfo::VerticalAccuracy) <= kMaxVerticalAccuracyMeters
        && newPosition.isValid()) {
        newPosition.setAltitude(coordinate.altitude());
    }

    if (newPosition != _gcsPosition) {
        _gcsPosition = newPosition;
        emit gcsPositionChanged(_gcsPosition);
    }

    const double direction = update.hasAttribute(QGeoPositionInfo::Direction)
                                 ? update.attribute(QGeoPositionInfo::Direction)
                                 : std::numeric_limits<double>::quiet_NaN();
    if (update.hasAttribute(QGeoPositionInfo::DirectionAccuracy)) {
        if (update.attribute(QGeoPositionInfo::DirectionAccuracy) <= kMaxDirectionAccuracyDegrees) {
            _setHeading(direction);
        }
    } else if (_usingPluginSource) {
        _setHeading(direction);
    }

    emit positionInfoUpdated(update);
}

void ZVRPositionManager::_setHeading(double heading)
{
    if (!sameHeading(heading, _gcsHeading)) {
        _gcsHeading = heading;
        emit gcsHeadingChanged(_gcsHeading);
    }
}

void ZVRPositionManager::_positionError(QGeoPositionInfoSource::Error gcsPositioningError)
{
    qCWarning(ZVRPositionManagerLog) << Q_FUNC_INFO << "Positioning error:" << gcsPositioningError;
    _lastPositionError = gcsPositioningError;
}

#include "moc_ZVRPositionManager.cpp"
