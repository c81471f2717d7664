#include "ADSBVehicle.h"

#include "ZVRLoggingCategory.h"

#include <utility>

#include <cmath>

ZVR_LOGGING_CATEGORY(ADSBVehicleLog, "ADSB.ADSBVehicle")

ADSBVehicle::ADSBVehicle(const ADSB::VehicleInfo_t &vehicleInfo, QObject *parent, ZVRClock clock)
    : QObject(parent)
    , _clock(std::move(clock))
{
    _info.icaoAddress = vehicleInfo.icaoAddress;
    _pending.icaoAddress = vehicleInfo.icaoAddress;
    _pendingTimer.setSingleShot(true);
    connect(&_pendingTimer, &QTimer::timeout, this, &ADSBVehicle::_applyPending);
    update(vehicleInfo);
}

qint64 ADSBVehicle::contactAgeMs() const
{
    return _lastContactMs < 0 ? -1 : _clock.nowMs() - _lastContactMs;
}

bool ADSBVehicle::sameValue(double a, double b)
{
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        return aNan && bNan;
    }
    return a == b || std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

void ADSBVehicle::update(const ADSB::VehicleInfo_t &vehicleInfo)
{
    if (vehicleInfo.icaoAddress != _info.icaoAddress) {
        qCWarning(ADSBVehicleLog) << "ICAO address mismatch expected:" << _info.icaoAddress
                                  << "actual:" << vehicleInfo.icaoAddress;
        return;
    }
    const quint32 flags = vehicleInfo.availableInfo;
    qCDebug(ADSBVehicleLog) << "Updating"
                            << QStringLiteral("%1 Flags: %2")
                                   .arg(_info.icaoAddress, 0, 16)
                                   .arg(flags, 0, 2);

    const qint64 now = _clock.nowMs();
    _lastContactMs = now;

    // An alert change goes through at once; anything else at most once a second. A feed sends
    // one aircraft's position, altitude and callsign as separate lines together: what comes
    // within the second is held and applied when it ends.
    const bool alertChange = (flags & ADSB::HasAlert) && vehicleInfo.alert != _info.alert;
    if (!alertChange && _lastAppliedMs >= 0 && now - _lastAppliedMs < kThrottleMs) {
        _merge(_pending, vehicleInfo);
        if (!_pendingTimer.isActive()) {
            _pendingTimer.start(static_cast<int>(kThrottleMs - (now - _lastAppliedMs)));
        }
        return;
    }
    _lastAppliedMs = now;
    _pendingTimer.stop();
    ADSB::VehicleInfo_t record = std::exchange(_pending, ADSB::VehicleInfo_t());
    _pending.icaoAddress = _info.icaoAddress;
    _merge(record, vehicleInfo);
    _apply(record);
}

void ADSBVehicle::_applyPending()
{
    if (_pending.availableInfo == 0) {
        return;
    }
    _lastAppliedMs = _clock.nowMs();
    const ADSB::VehicleInfo_t record = std::exchange(_pending, ADSB::VehicleInfo_t());
    _pending.icaoAddress = _info.icaoAddress;
    _apply(record);
}

void ADSBVehicle::_merge(ADSB::VehicleInfo_t &into, const ADSB::VehicleInfo_t &from)
{
    const quint32 flags = from.availableInfo;
    if (flags & ADSB::HasLocation) {
        into.coordinate.setLatitude(from.coordinate.latitude());
        into.coordinate.setLongitude(from.coordinate.longitude());
    }
    if (flags & ADSB::HasAltitude) {
        into.coordinate.setAltitude(from.coordinate.altitude());
    }
    if (flags & ADSB::HasHeading) {
        into.heading = from.heading;
    }
    if (flags & ADSB::HasVelocity) {
        into.velocity = from.velocity;
    }
    if (flags & ADSB::HasCallsign) {
        into.callsign = from.callsign;
    }
    if (flags & ADSB::HasSquawk) {
        into.squawk = from.squawk;
    }
    if (flags & ADSB::HasVerticalVel) {
        into.verticalVel = from.verticalVel;
    }
    if (flags & ADSB::HasAlert) {
        into.alert = from.alert;
    }
    into.availableInfo |= flags;
}

void ADSBVehicle::_apply(const ADSB::VehicleInfo_t &vehicleInfo)
{
    const quint32 flags = vehicleInfo.availableInfo;
    if (flags & ADSB::HasLocation) {
        const QGeoCoordinate &in = vehicleInfo.coordinate;
        if (!sameValue(in.latitude(), _info.coordinate.latitude())
            || !sameValue(in.longitude(), _info.coordinate.longitude())) {
            _info.coordinate.setLatitude(in.latitude());
            _info.coordinate.setLongitude(in.longitude());
            emit coordinateChanged();
        }
    }
    if ((flags & ADSB::HasAltitude) && !sameValue(vehicleInfo.coordinate.altitude(), _info.coordinate.altitude())) {
        _info.coordinate.setAltitude(vehicleInfo.coordinate.altitude());
        emit altitudeChanged();
    }
    if ((flags & ADSB::HasHeading) && !sameValue(vehicleInfo.heading, _info.heading)) {
        _info.heading = vehicleInfo.heading;
        emit headingChanged();
    }
    if ((flags & ADSB::HasVelocity) && !sameValue(vehicleInfo.velocity, _info.velocity)) {
        _info.velocity = vehicleInfo.velocity;
        emit velocityChanged();
    }
    if ((flags & ADSB::HasCallsign) && vehicleInfo.callsign != _info.callsign) {
        _info.callsign = vehicleInfo.callsign;
        emit callsignChanged();
    }
    if ((flags & ADSB::HasSquawk) && vehicleInfo.squawk != _info.squawk) {
        _info.squawk = vehicleInfo.squawk;
        emit squawkChanged();
    }
    if ((flags & ADSB::HasVerticalVel) && !sameValue(vehicleInfo.verticalVel, _info.verticalVel)) {
        _info.verticalVel = vehicleInfo.verticalVel;
        emit verticalVelChanged();
    }
    if ((flags & ADSB::HasAlert) && vehicleInfo.alert != _info.alert) {
        _info.alert = vehicleInfo.alert;
        emit alertChanged();
    }
}

#include "moc_ADSBVehicle.cpp"
