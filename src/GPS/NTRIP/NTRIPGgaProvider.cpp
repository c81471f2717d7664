#include "NTRIPGgaProvider.h"

#include "FactGroup.h"
#include "GPSManager.h"
#include "MultiVehicleManager.h"
#include "NMEAUtils.h"
#include "NTRIPSettings.h"
#include "NTRIPTransport.h"
#include "TelemetryFactGroups.h"
#include "Vehicle.h"
#include "ZVRPositionManager.h"

#include <cmath>

namespace {

// The names stay English here; the status page shows them through the catalogue.
constexpr const char *kVehicleGpsName = QT_TRANSLATE_NOOP("NTRIPGgaProvider", "Vehicle GPS");
constexpr const char *kVehicleEkfName = QT_TRANSLATE_NOOP("NTRIPGgaProvider", "Vehicle EKF");
constexpr const char *kRtkBaseName = QT_TRANSLATE_NOOP("NTRIPGgaProvider", "RTK Base");
constexpr const char *kGcsPositionName = QT_TRANSLATE_NOOP("NTRIPGgaProvider", "GCS Position");

} // namespace

NTRIPGgaProvider::NTRIPGgaProvider(QObject *parent)
    : QObject(parent)
{
    _timer.setInterval(5000);
    connect(&_timer, &QTimer::timeout, this, &NTRIPGgaProvider::_sendGGA);
}

void NTRIPGgaProvider::init(NTRIPSettings *settings)
{
    if (!settings) {
        return;
    }
    Fact *source = settings->ntripGgaPositionSource();
    _selectedSource = static_cast<int>(source->rawValue().toUInt());
    connect(source, &Fact::rawValueChanged, this,
            [this](const QVariant &value) { setPositionSource(static_cast<int>(value.toUInt())); });
    Fact *interval = settings->ntripGgaIntervalSec();
    _setConfiguredInterval(interval->rawValue());
    connect(interval, &Fact::rawValueChanged, this, &NTRIPGgaProvider::_setConfiguredInterval);
}

void NTRIPGgaProvider::_setConfiguredInterval(const QVariant &seconds)
{
    const qint64 value = static_cast<qint64>(seconds.toUInt()) * 1000;
    _configuredIntervalMs = value == 0 ? 5000 : value;
    if (_intervalMode == 1) {
        _timer.setInterval(static_cast<int>(_configuredIntervalMs));
    }
}

void NTRIPGgaProvider::start(NTRIPTransport *transport)
{
    _transport = transport;
    _failures = 0;
    if (!_currentSource.isEmpty()) {
        _currentSource.clear();
        emit sourceChanged(_currentSource);
    }
    _intervalMode = 0;
    _timer.setInterval(1000);
    _sendGGA();
    _timer.start();
}

void NTRIPGgaProvider::stop()
{
    _timer.stop();
    _transport.clear();
    if (!_currentSource.isEmpty()) {
        _currentSource.clear();
        emit sourceChanged(_currentSource);
    }
}

NTRIPGgaProvider::PositionResult NTRIPGgaProvider::_checked(const QGeoCoordinate &coordinate, const QString &name)
{
    const double lat = coordinate.latitude();
    const double lon = coordinate.longitude();
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0
        || (lat == 0.0 && lon == 0.0)) {
        return {};
    }
    return {coordinate, name};
}

void NTRIPGgaProvider::_sendGGA()
{
    if (!_transport) {
        return;
    }
    const QList<QPair<int, Resolver>> defaults = {
        {VehicleGPS,
         [] {
             Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
             FactGroup *gps = vehicle ? vehicle->telemetryFactGroups()->gps() : nullptr;
             Fact *lat = gps ? gps->getFact(QStringLiteral("lat")) : nullptr;
             Fact *lon = gps ? gps->getFact(QStringLiteral("lon")) : nullptr;
             if (!lat || !lon) {
                 return PositionResult{};
             }
             return _checked(QGeoCoordinate(lat->rawValue().toDouble(), lon->rawValue().toDouble(),
                                            vehicle->coordinate().altitude()),
                             QString::fromLatin1(kVehicleGpsName));
         }},
        {VehicleEKF,
         [] {
             Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
             if (!vehicle || !vehicle->coordinate().isValid()) {
                 return PositionResult{};
             }
             return _checked(vehicle->coordinate(), QString::fromLatin1(kVehicleEkfName));
         }},
        {RTKBase,
         [] {
             FactGroup *rtk = GPSManager::instance() ? GPSManager::instance()->gpsRtkFactGroup() : nullptr;
             Fact *valid = rtk ? rtk->getFact(QStringLiteral("valid")) : nullptr;
             Fact *lat = rtk ? rtk->getFact(QStringLiteral("currentLatitude")) : nullptr;
             Fact *lon = rtk ? rtk->getFact(QStringLiteral("currentLongitude")) : nullptr;
             if (!valid || !valid->rawValue().toBool() || !lat || !lon) {
                 return PositionResult{};
             }
             Fact *alt = rtk->getFact(QStringLiteral("currentAltitude"));
             return _checked(QGeoCoordinate(lat->rawValue().toDouble(), lon->rawValue().toDouble(),
                                            alt ? alt->rawValue().toDouble() : 0.0),
                             QString::fromLatin1(kRtkBaseName));
         }},
        {GCSPosition,
         [] {
             ZVRPositionManager *positions = ZVRPositionManager::instance();
             if (!positions || !positions->gcsPosition().isValid()) {
                 return PositionResult{};
             }
             return _checked(positions->gcsPosition(), QString::fromLatin1(kGcsPositionName));
         }},
    };
    for (const auto &[source, resolver] : defaults) {
        if (!_resolvers.contains(source)) {
            _resolvers.insert(source, resolver);
        }
    }

    PositionResult result;
    if (_selectedSource != Auto) {
        if (const auto it = _resolvers.constFind(_selectedSource); it != _resolvers.constEnd()) {
            result = it.value()();
        }
    } else {
        for (const int source : {VehicleGPS, VehicleEKF, RTKBase, GCSPosition}) {
            result = _resolvers.value(source)();
            if (result.coordinate.isValid()) {
                break;
            }
        }
    }

    // Every source is held to the same rule, also one a test or a plugin put in.
    if (result.coordinate.isValid()) {
        result = _checked(result.coordinate, result.source);
    }
    if (!result.coordinate.isValid()) {
        if (_failures++ >= 4 && _intervalMode == 0) {
            _intervalMode = 1;
            _timer.setInterval(static_cast<int>(_configuredIntervalMs));
        }
        return;
    }
    _failures = 0;
    if (_intervalMode == 0) {
        _intervalMode = 1;
        _timer.setInterval(static_cast<int>(_configuredIntervalMs));
    }
    double altitude = result.coordinate.altitude();
    if (!std::isfinite(altitude)) {
        altitude = 0.0;
    }
    _transport->sendNMEA(NMEAUtils::makeGGA(result.coordinate, altitude, 1, 12));
    if (!result.source.isEmpty() && result.source != _currentSource) {
        _currentSource = result.source;
        emit sourceChanged(_currentSource);
    }
}

#include "moc_NTRIPGgaProvider.cpp"
