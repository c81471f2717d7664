#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtPositioning/QGeoPositionInfo>

#include <functional>

class Fact;

// Sends the ground station's position to vehicles that follow it, four times a second,
// as the "followTarget" setting asks: never, always, or to vehicles in their follow mode.
class FollowMe : public QObject
{
    Q_OBJECT

public:
    // The ground station's position and motion, as firmware plugins send it to a vehicle.
    struct GCSMotionReport
    {
        int lat_int = 0;  // degrees * 1e7
        int lon_int = 0;  // degrees * 1e7
        double altMetersAMSL = 0;
        double headingDegrees = 0;
        double vxMetersPerSec = 0;  // north
        double vyMetersPerSec = 0;  // east
        double vzMetersPerSec = 0;
        double pos_std_dev[3] = { 0, 0, 0 };  // two horizontal, then vertical
    };

    enum FollowMode { ModeNever = 0, ModeAlways = 1, ModeFollowMeFlightMode = 2 };

    // Estimation-capability bits sent with each report.
    static constexpr uint8_t kCapabilityPosition = 1;
    static constexpr uint8_t kCapabilityVelocity = 2;
    static constexpr uint8_t kCapabilityHeading = 16;
    static constexpr int kReportIntervalMs = 250;

    // The vehicles and the ground position sit above this component; the application
    // installs how to reach them. A vehicle is only ever passed back as given.
    struct Hooks
    {
        std::function<QGeoPositionInfo()> lastPositionInfo;
        std::function<QList<QObject *>()> vehicles;  // in the vehicle manager's order
        std::function<bool(QObject *vehicle)> inFollowFlightMode;
        std::function<void(QObject *vehicle, const GCSMotionReport &report, uint8_t capabilities)> sendReport;
        // Connects the vehicle's flight-mode change to the receiver's _enableIfVehicleInFollow.
        std::function<QMetaObject::Connection(QObject *vehicle, FollowMe *receiver)> connectFlightModeChanged;
    };

    static FollowMe *instance();

    // Tests make their own; the product uses instance().
    explicit FollowMe(QObject *parent = nullptr);

    void setHooks(Hooks hooks) { _hooks = std::move(hooks); }

    // Starts following the setting; takes effect once per object.
    void init();
    // As init(), on a given setting (tests).
    void init(Fact *followTarget);

    // The report built from one position update, with its capability byte; false when the update is not valid.
    static bool buildReport(const QGeoPositionInfo &info, GCSMotionReport &report, uint8_t &capabilities);

    uint mode() const { return _currentMode; }
    bool reporting() const { return _gcsMotionReportTimer.isActive(); }

public slots:
    // The vehicle manager's additions and removals; ignored while the mode is Never.
    void _vehicleAdded(QObject *vehicle);
    void _vehicleRemoved(QObject *vehicle);
    void _enableIfVehicleInFollow();
    // One tick of the report timer.
    void _sendGCSMotionReport();
    void _settingsChanged(const QVariant &value);

private:
    bool _inFollow(QObject *vehicle) const;
    bool _watching() const { return _currentMode == ModeAlways || _currentMode == ModeFollowMeFlightMode; }
    void _connectVehicle(QObject *vehicle);

    Hooks _hooks;
    QTimer _gcsMotionReportTimer;
    uint _currentMode = ModeNever;
    bool _initialized = false;
    QHash<QObject *, QMetaObject::Connection> _flightModeConnections;
};
