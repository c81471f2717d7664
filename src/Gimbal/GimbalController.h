#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

#include <chrono>

#include "Gimbal.h"
#include "VehicleTypes.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(GimbalControllerLog)

class QmlObjectListModel;
class Vehicle;

// A gimbal manager's component id and one of its devices; as one number
// manager + 256 * device. Ordered by manager first.
struct GimbalPairId
{
    uint8_t managerCompid = 0;
    uint8_t deviceId = 0;

    bool operator<(const GimbalPairId &other) const
    {
        return managerCompid != other.managerCompid ? managerCompid < other.managerCompid : deviceId < other.deviceId;
    }
    uint16_t value() const { return static_cast<uint16_t>(managerCompid + 256 * deviceId); }
};

// How often the gimbal protocol asks and repeats. Tests shorten them; users get these.
// Outside the class: a nested struct with member initialisers cannot be a default argument there.
struct GimbalTimings
{
    // Held rates are sent again at this interval until they are zero.
    std::chrono::milliseconds rateSendInterval{500};
    // A stop is repeated this often, this many times: one lost message must not leave it turning.
    std::chrono::milliseconds stopRepeatInterval{100};
    int stopRepeats = 20;
    // Status interval requests go out at most this often, shared by every gimbal of every vehicle.
    std::chrono::milliseconds statusRequestGap{1000};
    // Requests per component for GIMBAL_MANAGER_INFORMATION, then per gimbal for each of
    // the three messages that make it complete.
    int managerInformationRequests = 6;
    int informationRequests = 3;
    int statusRequests = 6;
    int attitudeRequests = 3;
};

// The vehicle's side of the gimbal protocol (v2): discovers the gimbals behind each gimbal
// manager, keeps the active one, takes and releases control, and points it by angles and
// rates.
class GimbalController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(Gimbal *activeGimbal READ activeGimbal WRITE setActiveGimbal NOTIFY activeGimbalChanged)
    Q_PROPERTY(QmlObjectListModel *gimbals READ gimbals CONSTANT)

public:
    explicit GimbalController(Vehicle *vehicle, const GimbalTimings &timings = {});
    ~GimbalController() override;

    // A new controller for the vehicle: the gimbal controller of the vehicle's services
    // (VehicleServices::gimbalController), in the application and in tests whose vehicles need gimbals.
    static QObject *makeForVehicle(Vehicle *vehicle);
    // The vehicle's gimbal controller; null without a vehicle or a controller.
    static GimbalController *of(const Vehicle *vehicle);

    Gimbal *activeGimbal() const { return _activeGimbal; }
    QmlObjectListModel *gimbals() const { return _gimbals; }
    void setActiveGimbal(Gimbal *gimbal);

    // Pitch and yaw rates in deg/s; stored on the active gimbal and sent.
    void setRates(float pitchRate, float yawRate);
    // Re-sends the active gimbal's current attitude with new GIMBAL_MANAGER_FLAGS.
    void sendPitchYawFlags(uint32_t flags);

    // From now on; a gimbal already found keeps the request counts it was given.
    void setTimings(const GimbalTimings &timings);
    const GimbalTimings &timings() const { return _timings; }

    // More would only come from a broken or hostile vehicle.
    static constexpr int kMaxGimbals = 32;

signals:
    void activeGimbalChanged();
    void showAcquireGimbalControlPopup();

public slots:
    void gimbalYawLock(bool yawLock);
    void centerGimbal();
    void gimbalPitchStart(int direction);
    void gimbalYawStart(int direction);
    void gimbalPitchStop();
    void gimbalYawStop();

private slots:
    void _initialConnectCompleted();
    void _mavlinkMessageReceived(const mavlink_message_t &message);
    void _rateSenderTimeout();
    void _stopRepeatTimeout();

public:
    // panpct and tiltpct in -1..1, x right and y up: a clicked point or a drag's offset.
    // The last three are accepted and have no effect.
    Q_INVOKABLE void gimbalOnScreenControl(float panpct, float tiltpct, bool clickAndPoint, bool clickAndDrag,
                                           bool retract = false, bool neutral = false, bool yawlock = false);
    Q_INVOKABLE void sendPitchBodyYaw(float pitch, float yaw, bool showError = true);
    Q_INVOKABLE void sendPitchAbsoluteYaw(float pitch, float yaw, bool showError = true);
    Q_INVOKABLE void setGimbalRetract(bool set);
    Q_INVOKABLE void setGimbalYawLock(bool set);
    Q_INVOKABLE void acquireGimbalControl();
    Q_INVOKABLE void releaseGimbalControl();
    Q_INVOKABLE void sendRate();
    Q_INVOKABLE void sendGimbalRate(float pitch_rate_deg_s, float yaw_rate_deg_s);
    Q_INVOKABLE void gimbalOnScreenControlStop();

private:
    struct PotentialGimbalManager
    {
        int requestsLeft = GimbalTimings{}.managerInformationRequests;
        bool receivedInformation = false;
    };

    void _handleHeartbeat(const mavlink_message_t &message);
    void _handleGimbalManagerInformation(const mavlink_message_t &message);
    void _handleGimbalManagerStatus(const mavlink_message_t &message);
    void _handleGimbalDeviceAttitudeStatus(const mavlink_message_t &message);
    void _requestGimbalInformation(uint8_t compId);
    // The component said it has no gimbal manager: ask it no more.
    void _gimbalInformationRefused(uint8_t compId);
    void _checkComplete(Gimbal &gimbal, GimbalPairId pairId);
    bool _tryGetGimbalControl();
    // Null once the vehicle has kMaxGimbals.
    Gimbal *_gimbalFor(GimbalPairId pairId);
    void _sendAngles(float pitch, float yaw, uint32_t flags, bool showError);
    void _sendRatesStep(float pitchRate, float yawRate);
    void _sendGimbalAttitudeRates(float pitch_rate_deg_s, float yaw_rate_deg_s);

    Vehicle *_vehicle = nullptr;
    GimbalTimings _timings;
    QMap<uint8_t, PotentialGimbalManager> _potentialGimbalManagers;
    QMap<GimbalPairId, Gimbal *> _gimbalsByPair;
    QmlObjectListModel *_gimbals = nullptr;
    QPointer<Gimbal> _activeGimbal;
    bool _initialConnectComplete = false;
    bool _tooManyGimbalsWarned = false;
    QTimer _rateSenderTimer;
    QTimer _stopRepeatTimer;
    int _stopRepeatCount = 0;
};

