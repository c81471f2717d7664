#include "ZVRPositionManager.h"

#include "BrantelModCorePlugin.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtPositioning/QGeoPositionInfoSource>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <cmath>

ZVR_LOGGING_CATEGORY(ZVRPositionManagerLog, "PositionManager.ZVRPositionManager")

namespace {
ZVRPositionManager *s_zvrPositionManager = nullptr;
}

ZVRPositionManager *ZVRPositionManager::instance()
{
    if (!s_zvrPositionManager) {
        s_zvrPositionManager = new ZVRPositionManager();
        qAddPostRoutine([] {
            delete s_zvrPositionManager;
            s_zvrPositionManager = nullptr;
        });
    }
    return s_zvrPositionManager;
}

ZVRPositionManager::ZVRPositionManager(QObject *parent)
    : QObject(parent)
{
}

void ZVRPositionManager::_checkPermission()
{
    qCDebug(ZVRPositionManagerLog) << "_checkPermission";
    // Only macOS asks the user; elsewhere location access needs no grant.
    _handlePermissionStatus(true);
}

void ZVRPositionManager::_handlePermissionStatus(bool granted)
{
    if (!granted || _pluginAsked) {
        return;
    }
    _pluginAsked = true;
    if (ZVRCorePlugin *plugin = BrantelModCorePlugin::instance()) {
        _source = plugin->createPositionSource(this);
        _connectSource(_source);
    }
    qCDebug(ZVRPositionManagerLog) << "Position source from the core plugin:" << _source.data();
}

void ZVRPositionManager::setNmeaSourceDevice(QIODevice *device)
{
    // The old source reads the old device; it goes first, so the caller may delete that device.
    if (_nmeaSource) {
        _nmeaSource->stopUpdates();
        delete _nmeaSource.data();
    }
    if (!device) {
        return;
    }

    auto *nmeaSource = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::RealTimeMode, this);
    nmeaSource->setDevice(device);
    _nmeaSource = nmeaSource;
    _source = nmeaSource;
    _connectSource(nmeaSource);
    nmeaSource->startUpdates();
    qCDebug(ZVRPositionManagerLog) << "NMEA position source on" << device;
}

void ZVRPositionManager::_connectSource(QGeoPositionInfoSource *source)
{
    if (!source) {
        return;
    }
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &ZVRPositionManager::_positionUpdated,
            Qt::UniqueConnection);
    connect(source, &QGeoPositionInfoSource::errorOccurred, this, &ZVRPositionManager::_positionError,
            Qt::UniqueConnection);
}

void ZVRPositionManager::_positionUpdated(const QGeoPositionInfo &update)
{
    _geoPositionInfo = update;
    _lastPositionError = QGeoPositionInfoSource::NoError;
    if (update.isValid() && update.coordinate() != _gcsPosition) {
        _gcsPosition = update.coordinate();
        emit gcsPositionChanged(_gcsPosition);
    }
    if (update.isValid()) {
        const double heading = update.hasAttribute(QGeoPositionInfo::Direction)
                                   ? update.attribute(QGeoPositionInfo::Direction)
                                   : std::numeric_limits<double>::quiet_NaN();
        // NaN never equals itself: compare the "no heading" state apart.
        if (!(heading == _gcsHeading || (std::isnan(heading) && std::isnan(_gcsHeading)))) {
            _gcsHeading = heading;
            emit gcsHeadingChanged(_gcsHeading);
        }
    }
    emit positionInfoUpdated(update);
}

void ZVRPositionManager::_positionError(QGeoPositionInfoSource::Error error)
{
    qCWarning(ZVRPositionManagerLog) << "Positioning error:" << error;
    _lastPositionError = error;
}

#include "moc_ZVRPositionManager.cpp"
