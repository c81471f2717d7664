#pragma once

#include "ADSBVehicleInfo.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRClock.h"

// One aircraft of the traffic list, keyed by its ICAO address.
class ADSBVehicle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint icaoAddress READ icaoAddress CONSTANT)
    Q_PROPERTY(QString callsign READ callsign NOTIFY callsignChanged)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate NOTIFY coordinateChanged)
    Q_PROPERTY(double altitude READ altitude NOTIFY altitudeChanged)
    Q_PROPERTY(double heading READ heading NOTIFY headingChanged)
    Q_PROPERTY(double velocity READ velocity NOTIFY velocityChanged)
    Q_PROPERTY(double verticalVel READ verticalVel NOTIFY verticalVelChanged)
    Q_PROPERTY(quint16 squawk READ squawk NOTIFY squawkChanged)
    Q_PROPERTY(bool alert READ alert NOTIFY alertChanged)

public:

    // Records are applied at most this often, unless they change the alert; what comes in
    // between is merged and applied when the interval ends, so no field of a feed is lost.
    static constexpr qint64 kThrottleMs = 1000;

    explicit ADSBVehicle(const ADSB::VehicleInfo_t &vehicleInfo, QObject *parent = nullptr, ZVRClock clock = {});

    uint icaoAddress() const { return _info.icaoAddress; }
    QString callsign() const { return _info.callsign; }
    QGeoCoordinate coordinate() const { return _info.coordinate; }
    double altitude() const { return _info.coordinate.altitude(); }
    double heading() const { return _info.heading; }
    double velocity() const { return _info.velocity; }
    double verticalVel() const { return _info.verticalVel; }
    quint16 squawk() const { return _info.squawk; }
    bool alert() const { return _info.alert; }

    void update(const ADSB::VehicleInfo_t &vehicleInfo);

    // Milliseconds since a record with this address last came; -1 before the first.
    qint64 contactAgeMs() const;

    // Equal within a relative 1e-12, two NaNs equal, a NaN and a number not.
    static bool sameValue(double a, double b);

signals:
    void coordinateChanged();
    void callsignChanged();
    void altitudeChanged();
    void headingChanged();
    void velocityChanged();
    void verticalVelChanged();
    void squawkChanged();
    void alertChanged();

private:
    void _apply(const ADSB::VehicleInfo_t &vehicleInfo);
    void _applyPending();
    // Later values of the fields a record carries replace earlier ones.
    static void _merge(ADSB::VehicleInfo_t &into, const ADSB::VehicleInfo_t &from);

    ZVRClock _clock;
    ADSB::VehicleInfo_t _pending; // availableInfo 0: nothing held back
    QTimer _pendingTimer;
    ADSB::VehicleInfo_t _info;
    qint64 _lastContactMs = -1;
    qint64 _lastAppliedMs = -1;
};
