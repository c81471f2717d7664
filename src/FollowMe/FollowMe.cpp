#include "FollowMe.h"

#include "AppSettings.h"
#include "Fact.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>

#include <cmath>

ZVR_LOGGING_CATEGORY(FollowMeLog, "API.FollowMe")

namespace {
FollowMe *s_followMe = nullptr;
QMutex s_followMeMutex;
} // namespace

FollowMe *FollowMe::instance()
{
    QMutexLocker lock(&s_followMeMutex);
    if (!s_followMe) {
        s_followMe = new FollowMe();
        qAddPostRoutine([] {
            QMutexLocker innerLock(&s_followMeMutex);
            delete s_followMe;
            s_followMe = nullptr;
        });
    }
    return s_followMe;
}

FollowMe::FollowMe(QObject *parent)
    : QObject(parent)
{
    _gcsMotionReportTimer.setSingleShot(false);
    _gcsMotionReportTimer.setInterval(kReportIntervalMs);
}

void FollowMe::init()
{
    SettingsManager *settings = SettingsManager::instance();
    init(settings && settings->appSettings() ? settings->appSettings()->followTarget() : nullptr);
}

void FollowMe::init(Fact *followTarget)
{
    qCDebug(FollowMeLog) << "init";
    if (std::exchange(_initialized, true)) {
        return;
    }
    connect(&_gcsMotionReportTimer, &QTimer::timeout, this, &FollowMe::_sendGCSMotionReport);
    if (followTarget) {
        connect(followTarget, &Fact::rawValueChanged, this, &FollowMe::_settingsChanged);
        _settingsChanged(followTarget->rawValue());
    }
}

void FollowMe::_settingsChanged(const QVariant &value)
{
    _currentMode = value.toUInt();
    switch (_currentMode) {
    case ModeFollowMeFlightMode:
    case ModeAlways: {
        // Vehicles that came before this mode change up for flight-mode changes too.
        const QList<QObject *> vehicles = _hooks.vehicles ? _hooks.vehicles() : QList<QObject *>();
        for (QObject *vehicle : vehicles) {
            _connectVehicle(vehicle);
        }
        if (_currentMode == ModeAlways) {
            if (!_gcsMotionReportTimer.isActive()) {
                _gcsMotionReportTimer.start();
            }
        } else {
            _enableIfVehicleInFollow();
        }
        break;
    }
    case ModeNever:
        for (const QMetaObject::Connection &connection : std::as_const(_flightModeConnections)) {
            disconnect(connection);
        }
        _flightModeConnections.clear();
        _gcsMotionReportTimer.stop();
        break;
    default:
        break;
    }
}

void FollowMe::_connectVehicle(QObject *vehicle)
{
    if (!vehicle || _flightModeConnections.contains(vehicle) || !_hooks.connectFlightModeChanged) {
        return;
    }
    _flightModeConnections.insert(vehicle, _hooks.connectFlightModeChanged(vehicle, this));
}

void FollowMe::_vehicleAdded(QObject *vehicle)
{
    if (!_watching()) {
        return;
    }
    _connectVehicle(vehicle);
    _enableIfVehicleInFollow();
}

void FollowMe::_vehicleRemoved(QObject *vehicle)
{
    if (const auto found = _flightModeConnections.constFind(vehicle); found != _flightModeConnections.cend()) {
        disconnect(found.value());
        _flightModeConnections.erase(found);
    }
    if (_watching()) {
        _enableIfVehicleInFollow();
    }
}

bool FollowMe::_inFollow(QObject *vehicle) const
{
    return vehicle && _hooks.inFollowFlightMode && _hooks.inFollowFlightMode(vehicle);
}

void FollowMe::_enableIfVehicleInFollow()
{
    if (_currentMode == ModeAlways) {
        return;
    }
    const QList<QObject *> vehicles = _hooks.vehicles ? _hooks.vehicles() : QList<QObject *>();
    for (QObject *vehicle : vehicles) {
        if (_inFollow(vehicle)) {
            if (!_gcsMotionReportTimer.isActive()) {
                _gcsMotionReportTimer.start();
            }
            return;
        }
    }
    _gcsMotionReportTimer.stop();
}

bool FollowMe::buildReport(const QGeoPositionInfo &info, GCSMotionReport &report, uint8_t &capabilities)
{
    report = GCSMotionReport();
    capabilities = kCapabilityPosition;
    if (!info.isValid()) {
        return false;
    }
    const QGeoCoordinate coordinate = info.coordinate();
    // Conversion toward zero, as the vehicles expect.
    report.lat_int = static_cast<int>(coordinate.latitude() * 1e7);
    report.lon_int = static_cast<int>(coordinate.longitude() * 1e7);
    report.altMetersAMSL = coordinate.altitude();

    const bool hasDirection = info.hasAttribute(QGeoPositionInfo::Direction);
    if (hasDirection) {
        report.headingDegrees = info.attribute(QGeoPositionInfo::Direction);
        capabilities |= kCapabilityHeading;
    }
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
        report.pos_std_dev[0] = report.pos_std_dev[1] = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    }
    if (info.hasAttribute(QGeoPositionInfo::VerticalAccuracy)) {
        report.pos_std_dev[2] = info.attribute(QGeoPositionInfo::VerticalAccuracy);
    }
    if (info.hasAttribute(QGeoPositionInfo::VerticalSpeed)) {
        report.vzMetersPerSec = info.attribute(QGeoPositionInfo::VerticalSpeed);
    }
    if (hasDirection && info.hasAttribute(QGeoPositionInfo::GroundSpeed)) {
        const double speed = info.attribute(QGeoPositionInfo::GroundSpeed);
        const double radians = report.headingDegrees * M_PI / 180.0;
        report.vxMetersPerSec = speed * std::cos(radians);
        report.vyMetersPerSec = speed * std::sin(radians);
        capabilities |= kCapabilityVelocity;
    }
    return true;
}

void FollowMe::_sendGCSMotionReport()
{
    if (!_hooks.lastPositionInfo || !_hooks.vehicles || !_hooks.sendReport) {
        return;
    }
    GCSMotionReport report;
    uint8_t capabilities = 0;
    if (!buildReport(_hooks.lastPositionInfo(), report, capabilities)) {
        return;
    }
    if (_currentMode != ModeAlways && _currentMode != ModeFollowMeFlightMode) {
        return;
    }
    const QList<QObject *> vehicles = _hooks.vehicles();
    for (QObject *vehicle : vehicles) {
        if (_currentMode == ModeFollowMeFlightMode && !_inFollow(vehicle)) {
            continue;
        }
        qCDebug(FollowMeLog) << "sendGCSMotionReport latInt:lonInt:altMetersAMSL" << report.lat_int << report.lon_int
                             << report.altMetersAMSL;
        _hooks.sendReport(vehicle, report, capabilities);
    }
}

#include "moc_FollowMe.cpp"
