#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QVariantMap>
#include <QtGui/QVector3D>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "AssignedButtonAction.h"

class JoystickSettings;
class JoystickVehicle;
class QmlObjectListModel;

Q_MOC_INCLUDE("JoystickSettings.h")
Q_MOC_INCLUDE("QmlObjectListModel.h")

// One joystick or gamepad and, being a thread, its own polling loop. A back end implements
// the device interface (the pure virtual operations at the end); the manager owns the objects.
class Joystick : public QThread
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(JoystickSettings *settings READ settings CONSTANT)
    Q_PROPERTY(int axisCount READ axisCount CONSTANT)
    Q_PROPERTY(int buttonCount READ buttonCount CONSTANT)
    Q_PROPERTY(bool requiresCalibration READ requiresCalibration CONSTANT)
    Q_PROPERTY(bool hasRumble READ hasRumble CONSTANT)
    Q_PROPERTY(bool hasRumbleTriggers READ hasRumbleTriggers CONSTANT)
    Q_PROPERTY(bool hasLED READ hasLED CONSTANT)
    Q_PROPERTY(QString guid READ guid CONSTANT)
    Q_PROPERTY(quint16 vendorId READ vendorId CONSTANT)
    Q_PROPERTY(quint16 productId READ productId CONSTANT)
    Q_PROPERTY(QString serial READ serial CONSTANT)
    Q_PROPERTY(QString deviceType READ deviceType CONSTANT)
    Q_PROPERTY(int playerIndex READ playerIndex WRITE setPlayerIndex NOTIFY playerIndexChanged)
    Q_PROPERTY(int batteryPercent READ batteryPercent NOTIFY batteryStateChanged)
    Q_PROPERTY(QString powerState READ powerState NOTIFY batteryStateChanged)
    Q_PROPERTY(bool isGamepad READ isGamepad CONSTANT)
    Q_PROPERTY(QString gamepadType READ gamepadType CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool isVirtual READ isVirtual CONSTANT)
    Q_PROPERTY(quint16 firmwareVersion READ firmwareVersion CONSTANT)
    Q_PROPERTY(QString connectionType READ connectionType CONSTANT)
    Q_PROPERTY(int ballCount READ ballCount CONSTANT)
    Q_PROPERTY(const QmlObjectListModel *assignableActions READ assignableActions NOTIFY assignableActionsChanged)
    Q_PROPERTY(QString disabledActionName READ buttonActionNone CONSTANT)
    Q_PROPERTY(QStringList assignableActionTitles READ assignableActionTitles NOTIFY assignableActionsChanged)
    Q_PROPERTY(QStringList buttonActions READ buttonActions NOTIFY buttonActionsChanged)
    Q_PROPERTY(QString buttonActionNone READ buttonActionNone CONSTANT)
    Q_PROPERTY(QString linkedGroupId READ linkedGroupId WRITE setLinkedGroupId NOTIFY linkedGroupChanged)
    Q_PROPERTY(QString linkedGroupRole READ linkedGroupRole WRITE setLinkedGroupRole NOTIFY linkedGroupChanged)

public:
    enum AxisFunction_t {
        rollAxisFunction,
        pitchAxisFunction,
        yawAxisFunction,
        throttleAxisFunction,
        pitchExtensionAxisFunction,
        rollExtensionAxisFunction,
        aux1AxisFunction,
        aux2AxisFunction,
        aux3AxisFunction,
        aux4AxisFunction,
        aux5AxisFunction,
        aux6AxisFunction,
        maxAxisFunction
    };
    static constexpr int kJoystickAxisNotAssigned = -1;

    enum ButtonEvent_t { ButtonEventUpTransition, ButtonEventDownTransition, ButtonEventRepeat, ButtonEventNone };
    enum PollingFlag_t { PollingForVehicle = 1, PollingForConfiguration = 2 };

    enum HatDirection {
        HatCentered = 0, HatUp = 1, HatRight = 2, HatDown = 4, HatLeft = 8,
        HatRightUp = 3, HatRightDown = 6, HatLeftUp = 9, HatLeftDown = 12
    };
    Q_ENUM(HatDirection)
    enum GamepadButton {
        ButtonA, ButtonB, ButtonX, ButtonY, ButtonBack, ButtonGuide, ButtonStart, ButtonLeftStick,
        ButtonRightStick, ButtonLeftShoulder, ButtonRightShoulder, ButtonDPadUp, ButtonDPadDown,
        ButtonDPadLeft, ButtonDPadRight
    };
    Q_ENUM(GamepadButton)
    enum GamepadAxis { AxisLeftX, AxisLeftY, AxisRightX, AxisRightY, AxisTriggerLeft, AxisTriggerRight };
    Q_ENUM(GamepadAxis)

    struct AxisCalibration_t
    {
        int min = -32768;
        int max = 32767;
        int center = 0;
        int deadband = 0;
        bool reversed = false;
        bool operator==(const AxisCalibration_t &) const = default;
    };

    Joystick(const QString &name, int axisCount, int buttonCount, int hatCount, QObject *parent = nullptr);
    ~Joystick() override;

    // The core plugin's extra actions (name, can repeat), handed over from above.
    using ExtraActionsProvider = std::function<QList<QPair<QString, bool>>()>;
    // Labels of the operator's MAVLink actions, in file order, handed over from above: the
    // actions file is the operator's, so they are offered with or without a vehicle.
    using MavlinkActionLabelsProvider = std::function<QStringList()>;
    // The manager hands its sources to each joystick it finds; the catalogue is built again.
    void setActionSources(const ExtraActionsProvider &extraActions, const MavlinkActionLabelsProvider &mavlinkActionLabels);

    static QString axisFunctionName(int function);
    static float scaleAxisValue(int value, const AxisCalibration_t &calibration, bool withDeadband);
    static quint16 axisValueToPwm(int value, const AxisCalibration_t &calibration, bool withDeadband);

    QString name() const { return _name; }
    JoystickSettings *settings() const { return _joystickSettings; }
    int axisCount() const { return _axisCount; }
    int buttonCount() const { return _totalButtonCount; }
    int physicalButtonCount() const { return _buttonCount; }
    int hatCount() const { return _hatCount; }
    const QmlObjectListModel *assignableActions() const { return _assignableActions; }
    QStringList assignableActionTitles() const { return _assignableActionTitles; }
    QStringList buttonActions() const;
    static QString buttonActionNone() { return QStringLiteral("No Action"); }
    QString linkedGroupId() const { return _linkedGroupId; }
    QString linkedGroupRole() const { return _linkedGroupRole; }
    void setLinkedGroupId(const QString &id);
    void setLinkedGroupRole(const QString &role);

    // Device interface with the answers of a device that offers nothing.
    virtual bool requiresCalibration() const { return true; }
    virtual bool hasRumble() const { return false; }
    virtual bool hasRumbleTriggers() const { return false; }
    virtual bool hasLED() const { return false; }
    virtual QString guid() const { return {}; }
    virtual quint16 vendorId() const { return 0; }
    virtual quint16 productId() const { return 0; }
    virtual QString serial() const { return {}; }
    virtual QString deviceType() const { return {}; }
    virtual int playerIndex() const { return -1; }
    virtual void setPlayerIndex(int) {}
    virtual int batteryPercent() const { return -1; }
    virtual QString powerState() const { return {}; }
    virtual bool isGamepad() const { return false; }
    virtual QString gamepadType() const { return {}; }
    virtual QString path() const { return {}; }
    virtual bool isVirtual() const { return false; }
    virtual quint16 firmwareVersion() const { return 0; }
    virtual QString connectionType() const { return {}; }
    virtual int ballCount() const { return 0; }
    Q_INVOKABLE virtual void rumble(quint16, quint16, quint32) {}
    Q_INVOKABLE virtual void rumbleTriggers(quint16, quint16, quint32) {}
    Q_INVOKABLE virtual void setLED(quint8, quint8, quint8) {}
    Q_INVOKABLE virtual QString axisLabel(int) const { return {}; }
    Q_INVOKABLE virtual QString buttonLabel(int) const { return {}; }
    Q_INVOKABLE virtual QString getMapping() const { return {}; }
    Q_INVOKABLE virtual bool addMapping(const QString &) { return false; }
    Q_INVOKABLE virtual bool hasGyroscope() const { return false; }
    Q_INVOKABLE virtual bool hasAccelerometer() const { return false; }
    Q_INVOKABLE virtual bool setGyroscopeEnabled(bool) { return false; }
    Q_INVOKABLE virtual bool setAccelerometerEnabled(bool) { return false; }
    Q_INVOKABLE virtual QVector3D gyroscopeData() const { return {}; }
    Q_INVOKABLE virtual QVector3D accelerometerData() const { return {}; }
    Q_INVOKABLE virtual float gyroscopeDataRate() const { return 0; }
    Q_INVOKABLE virtual float accelerometerDataRate() const { return 0; }
    Q_INVOKABLE virtual int touchpadCount() const { return 0; }
    Q_INVOKABLE virtual int touchpadFingerCount(int) const { return 0; }
    Q_INVOKABLE virtual QVariantMap getTouchpadFinger(int, int) const { return {}; }
    Q_INVOKABLE virtual QVariantMap getBall(int) const { return {}; }
    Q_INVOKABLE virtual bool sendEffect(const QByteArray &) { return false; }
    Q_INVOKABLE virtual QVariantMap getAxisBinding(int) const { return {}; }
    Q_INVOKABLE virtual QVariantMap getButtonBinding(int) const { return {}; }
    Q_INVOKABLE virtual bool hasButton(int) const { return false; }
    Q_INVOKABLE virtual bool hasAxis(int) const { return false; }
    Q_INVOKABLE virtual QString realGamepadType() const { return {}; }
    Q_INVOKABLE virtual QString buttonLabelForType(int) const { return {}; }
    Q_INVOKABLE virtual bool hasHaptic() const { return false; }
    Q_INVOKABLE virtual int hapticEffectsCount() const { return 0; }
    Q_INVOKABLE virtual bool hapticRumbleSupported() const { return false; }
    Q_INVOKABLE virtual bool hapticRumbleInit() { return false; }
    Q_INVOKABLE virtual bool hapticRumblePlay(float, quint32) { return false; }
    Q_INVOKABLE virtual void hapticRumbleStop() {}
    Q_INVOKABLE virtual QString getMappingForGUID(const QString &) const { return {}; }
    Q_INVOKABLE virtual bool setVirtualAxis(int, int) { return false; }
    Q_INVOKABLE virtual bool setVirtualButton(int, bool) { return false; }
    Q_INVOKABLE virtual bool setVirtualHat(int, quint8) { return false; }
    Q_INVOKABLE virtual bool setVirtualBall(int, int, int) { return false; }
    Q_INVOKABLE virtual bool setVirtualTouchpad(int, int, bool, float, float, float) { return false; }
    Q_INVOKABLE virtual bool sendVirtualSensorData(int, float, float, float) { return false; }
    Q_INVOKABLE virtual bool hasMonoLED() const { return false; }
    Q_INVOKABLE virtual bool hasRGBLED() const { return false; }
    Q_INVOKABLE virtual bool hasPlayerLED() const { return false; }
    Q_INVOKABLE virtual QString connectionState() const { return {}; }
    Q_INVOKABLE virtual QVariantMap getAxisInitialState(int) const { return {}; }
    Q_INVOKABLE virtual bool setMapping(const QString &) { return false; }

    Q_INVOKABLE void setButtonRepeat(int button, bool repeat);
    Q_INVOKABLE bool getButtonRepeat(int button);
    Q_INVOKABLE void setButtonAction(int button, const QString &action);
    Q_INVOKABLE QString getButtonAction(int button) const;
    Q_INVOKABLE void startConfiguration() { _startPollingForConfiguration(); }
    Q_INVOKABLE void stopConfiguration() { _stopPollingForConfiguration(); }
    Q_INVOKABLE void startRawInputCapture();
    Q_INVOKABLE void stopRawInputCapture();

    bool _validAxis(int axis) const;
    bool _validButton(int button) const;

    // Polling (main thread).
    void stop();
    // Pump tick: a thread that ended by itself while still needed starts again.
    void _restartEndedPolling();
    void _startPollingForVehicle(JoystickVehicle &vehicle);
    void _stopAllPollingForVehicle();
    void _startPollingForConfiguration();
    void _stopPollingForConfiguration();
    int pollingFlags() const { return _pollingFlags.load(); }
    JoystickVehicle *pollingVehicle() const { return _pollingVehicle; }
    // Kept by the manager: whether this is the active joystick and control is enabled for the
    // active vehicle. The polling thread reads only this, never the manager's state.
    void _setMayDriveVehicle(bool may) { _mayDriveVehicle.store(may, std::memory_order_release); }
    bool mayDriveVehicle() const { return _mayDriveVehicle.load(std::memory_order_acquire); }

    // Calibration and settings.
    void _setJoystickAxisForAxisFunction(AxisFunction_t function, int axis);
    int _getJoystickAxisForAxisFunction(AxisFunction_t function) const;
    AxisCalibration_t axisCalibration(int axis) const;
    void setAxisCalibration(int axis, const AxisCalibration_t &calibration);
    void _loadFromSettingsIntoCalibrationData();
    void _saveFromCalibrationDataIntoSettings();

    // Actions (main thread).
    void _buildAvailableButtonsActionList(JoystickVehicle *vehicle);
    void _executeButtonAction(const QString &action, ButtonEvent_t buttonEvent);
    // A flight mode is stored under the firmware's untranslated name, so an assignment still
    // matches its mode after a change of language; other actions are stored as they are named.
    QString _storedActionName(const QString &action) const;
    // The name a stored action has now: the vehicle's current name of a flight mode stored
    // untranslated (or, from older builds, translated), else the stored name.
    static QString _currentActionName(const JoystickVehicle *vehicle, const QString &stored);

    // The axis pass of the polling loop, rate-gated; and its vehicle half, which the
    // benchmark also times on its own (polling thread only while polling).
    void _handleAxis();
    void _handleVehicleAxis(JoystickVehicle &vehicle);
    float throttleAccumulator() const { return _throttleAccumulator.load(std::memory_order_relaxed); }

signals:
    void buttonActionsChanged();
    void assignableActionsChanged();
    void playerIndexChanged();
    void batteryStateChanged();
    void linkedGroupChanged();
    void axisValues(float roll, float pitch, float yaw, float throttle);

    void startContinuousZoom(int direction);
    void stopContinuousZoom();
    void stepZoom(int direction);
    void startContinuousFocus(int direction);
    void stopContinuousFocus();
    void stepFocus(int direction);
    void stepCamera(int direction);
    void stepStream(int direction);
    void triggerCamera();
    void startVideoRecord();
    void stopVideoRecord();
    void toggleVideoRecord();
    void gimbalPitchStart(int direction);
    void gimbalYawStart(int direction);
    void gimbalPitchStop();
    void gimbalYawStop();
    void centerGimbal();
    void gimbalYawLock(bool lock);
    void setArmed(bool arm);
    void setVtolInFwdFlight(bool set);
    void setFlightMode(const QString &flightMode);
    void emergencyStop();
    // The MAVLink GRIPPER_ACTIONS value.
    void gripperAction(int gripperAction);
    void landingGearDeploy();
    void landingGearRetract();
    void motorInterlock(bool enable);
    void unknownAction(const QString &action);

    void rawChannelValuesChanged(const QList<int> &channelValues);
    void rawButtonPressedChanged(int index, bool pressed);
    void rawInputChanged(const QList<float> &axes, const QList<bool> &buttons);
    void gyroscopeDataUpdated(QVector3D data);
    void accelerometerDataUpdated(QVector3D data);
    void touchpadEvent(int touchpad, int finger, bool down, float x, float y, float pressure);
    void mappingRemapped();
    void updateComplete();
    // The loop ended by itself (device lost or unreadable); the manager rescans.
    void pollingFailed();

protected:
    void run() override;

    // Polling thread.
    virtual bool _open() = 0;
    virtual void _close() = 0;
    virtual bool _update() = 0;
    virtual bool _getButton(int button) const = 0;
    virtual int _getAxisValue(int axis) const = 0;
    virtual bool _getHat(int hat, int direction) const = 0;

private slots:
    void _flightModesChanged();

private:
    QString _flagsText() const;
    void _setLinkedGroupValue(QString &member, const QString &key, const QString &value);
    void _startPollingThread();
    void _stopPollingThread();
    void _resetAxisFunctionMap();
    void _resetCalibration();
    void _clearAssignedButtonActions();
    void _loadAxisSettings(bool calibrated, int transmitterMode);
    void _loadButtonSettings();
    void _saveAxisSettings(int transmitterMode);
    void _saveButtonSettings();
    void _convertTransmitterMode(int from, int to);
    void _updateButtonEventStates();
    void _updateButtonEventState(int index, bool pressed, ButtonEvent_t &state);
    void _handleButtons();
    void _dispatchButtonActions();
    void _queueButtonAction(const QString &action, ButtonEvent_t event);
    // Caller holds _pollingVehicleMutex.
    bool _vehicleOutputAllowed() const;
    void _waitForThread(const char *warning);
    void _sleepUntil(qint64 wakeNs);
    // Copies the settings the polling thread reads into _polled*, on the thread that changed one.
    void _copyPolledSettings();
    bool _polled(quint32 flag) const { return (_polledFlags.load(std::memory_order_relaxed) & flag) != 0; }

    const QString _name;
    const int _axisCount;
    const int _buttonCount;
    const int _hatCount;
    const int _hatButtonCount;
    const int _totalButtonCount;

    std::atomic<int> _pollingFlags{0};
    JoystickVehicle *_pollingVehicle = nullptr;
    // The vehicle whose flight modes the catalogue offers (main thread).
    QPointer<JoystickVehicle> _catalogueVehicle;
    QStringList _mavlinkActionLabelList() const;
    ExtraActionsProvider _extraActions;
    MavlinkActionLabelsProvider _mavlinkActionLabels;
    // Held by the polling thread while it uses the polled vehicle, and by the main thread
    // while it changes which vehicle that is.
    QMutex _pollingVehicleMutex;
    std::atomic<bool> _mayDriveVehicle{false};

    std::vector<AxisCalibration_t> _axisCalibrations;
    std::vector<ButtonEvent_t> _buttonEventStates;
    // Guards the assignment table: the main thread edits it, the polling thread dispatches from it.
    mutable QMutex _assignedButtonActionsMutex;
    std::vector<std::unique_ptr<AssignedButtonAction>> _assignedButtonActions;
    QmlObjectListModel *_assignableActions = nullptr;
    JoystickSettings *_joystickSettings = nullptr;
    std::array<int, maxAxisFunction> _axisFunctionMap{};
    // Polling thread: the loop's clock, and when the next axis pass is due on it.
    QElapsedTimer _axisSendTimer;
    qint64 _nextAxisDueNs = 0;
    QStringList _assignableActionTitles;
    // The settings each poll cycle needs, kept up to date from the facts on every change: reading
    // the facts themselves took a lock and a QVariant copy per value, some twenty per cycle.
    enum PolledFlag : quint32 {
        PolledCalibrated = 1u << 0,
        PolledUseDeadband = 1u << 1,
        PolledCenterZero = 1u << 2,
        PolledNegativeThrust = 1u << 3,
        PolledCircleCorrection = 1u << 4,
        PolledThrottleSmoothing = 1u << 5,
        PolledRcOverride = 1u << 6,
        // Then the pitch and roll extensions, then additional axes 1 to 6.
        PolledFirstExtension = 1u << 7,
        PolledFirstAdditionalAxis = 1u << 9,
    };
    std::atomic<quint32> _polledFlags{0};
    std::atomic<double> _polledAxisHz{0};
    std::atomic<double> _polledButtonHz{0};
    std::atomic<double> _polledExponentialPct{0};
    std::atomic<bool> _stopRequested{false};
    std::atomic<int> _rawInputCaptureCount{0};
    // Per joystick; restarts at 0 whenever vehicle polling starts.
    std::atomic<float> _throttleAccumulator{0.0f};
    QString _linkedGroupId;
    QString _linkedGroupRole;
};
