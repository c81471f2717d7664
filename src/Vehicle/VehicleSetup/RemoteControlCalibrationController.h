#pragma once

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QPointer>

ZVR_DECLARE_LOGGING_CATEGORY(RemoteControlCalibrationControllerLog)

// The step-by-step calibration shared by RC transmitters and joysticks: it consumes sets of
// raw channel values, leads through centring, each stick's two ends and the switches, learns
// which channel carries which function with its range, trim, deadband and direction, and
// hands the validated result to the subclass, which stores it.
class RemoteControlCalibrationController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QObject *statusText READ statusText WRITE setStatusText)
    Q_PROPERTY(QObject *cancelButton READ cancelButton WRITE setCancelButton)
    Q_PROPERTY(QObject *nextButton READ nextButton WRITE setNextButton)
    Q_PROPERTY(int minChannelCount READ minChannelCount CONSTANT)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY channelCountChanged)
    Q_PROPERTY(int channelValueMin READ channelValueMin CONSTANT)
    Q_PROPERTY(int channelValueMax READ channelValueMax CONSTANT)
    Q_PROPERTY(QList<int> stickDisplayPositions READ stickDisplayPositions NOTIFY stickDisplayPositionsChanged)
    Q_PROPERTY(bool centeredThrottle READ centeredThrottle WRITE setCenteredThrottle NOTIFY centeredThrottleChanged)
    Q_PROPERTY(int transmitterMode READ transmitterMode WRITE setTransmitterMode NOTIFY transmitterModeChanged)
    Q_PROPERTY(bool joystickMode READ joystickMode WRITE setJoystickMode NOTIFY joystickModeChanged)
    Q_PROPERTY(bool calibrating READ calibrating NOTIFY calibratingChanged)
    Q_PROPERTY(bool singleStickDisplay READ singleStickDisplay NOTIFY singleStickDisplayChanged)
    Q_PROPERTY(bool oneSidedButtonVisible READ oneSidedButtonVisible NOTIFY oneSidedButtonVisibleChanged)

public:
    // Numbered as the joystick's axis functions.
    enum StickFunction {
        StickRoll,
        StickPitch,
        StickYaw,
        StickThrottle,
        StickPitchExtension,
        StickRollExtension,
        StickAdditionalAxis1,
        StickAdditionalAxis2,
        StickAdditionalAxis3,
        StickAdditionalAxis4,
        StickAdditionalAxis5,
        StickAdditionalAxis6,
        StickFunctionMax
    };
    Q_ENUM(StickFunction)

    static constexpr int kChannelMax = 18;
    // A function mapped to this channel index is not mapped.
    static constexpr int kChannelNotMapped = kChannelMax;
    static constexpr int kMinChannelCount = 4;
    static constexpr int kStepCount = 27;

    struct ChannelInfo
    {
        int function = StickFunctionMax;
        bool reversed = false;
        int rcMin = 0;
        int rcMax = 0;
        int rcTrim = 0;
        int deadband = 0;
    };

    // The variant's units: what counts as a valid range, a movement and holding still.
    struct Constants
    {
        int validMinValue;
        int validMaxValue;
        int centerPoint;
        int defaultMinValue;
        int defaultMaxValue;
        int moveDelta;
        int settleDelta;
        int settleMsecs;
    };

    explicit RemoteControlCalibrationController(QObject *parent = nullptr);
    ~RemoteControlCalibrationController() override;

    static QString stickFunctionName(int function);

    QObject *statusText() const { return _statusText; }
    void setStatusText(QObject *item) { _statusText = item; }
    QObject *cancelButton() const { return _cancelButton; }
    void setCancelButton(QObject *item) { _cancelButton = item; }
    QObject *nextButton() const { return _nextButton; }
    void setNextButton(QObject *item) { _nextButton = item; }
    int minChannelCount() const { return kMinChannelCount; }
    int channelCount() const { return _channelCount; }
    int channelValueMin() const { return _calDefaultMinValue; }
    int channelValueMax() const { return _calDefaultMaxValue; }
    QList<int> stickDisplayPositions() const { return _stickDisplayPositions; }
    bool centeredThrottle() const { return _centeredThrottle; }
    void setCenteredThrottle(bool centered);
    int transmitterMode() const { return _transmitterMode; }
    void setTransmitterMode(int mode);
    bool joystickMode() const { return _joystickMode; }
    void setJoystickMode(bool joystickMode);
    bool calibrating() const { return _calibrating; }
    bool singleStickDisplay() const { return _singleStickDisplay; }
    bool oneSidedButtonVisible() const;
    int currentStep() const { return _currentStep; }

    // Per stick function, for the page's channel monitor.
    Q_INVOKABLE bool channelMapped(int function) const;
    Q_INVOKABLE int adjustedChannelValue(int function) const;
    Q_INVOKABLE int channelDeadband(int function) const;
    Q_INVOKABLE bool stickFunctionEnabled(int function) const;

    Q_INVOKABLE virtual void start();
    Q_INVOKABLE void nextButtonClicked();
    Q_INVOKABLE void cancelButtonClicked() { _stopCalibration(); }
    Q_INVOKABLE void oneSidedButtonClicked();
    Q_INVOKABLE void copyTrims();

signals:
    void calibratingChanged();
    void joystickModeChanged();
    void channelCountChanged();
    void calibrationCompleted();
    void channelValuesChanged();
    void rawChannelValueChanged(int channel, int value);
    void stickDisplayPositionsChanged();
    void centeredThrottleChanged(bool centeredThrottle);
    void transmitterModeChanged();
    void singleStickDisplayChanged(bool singleStickDisplay);
    void oneSidedButtonVisibleChanged(bool visible);
    // Per stick function: mapping, reversal and deadband (all functions at once), adjusted
    // values as they arrive, and whether a function takes part.
    void attitudeMappingChanged();
    void adjustedChannelValueChanged(int function, int value);
    void stickFunctionEnabledChanged(int function, bool enabled);

protected slots:
    void _rawChannelValuesChanged(QList<int> values);
    void _clampedChannelValuesChanged(QList<int> values);

protected:
    virtual bool _stickFunctionEnabled(StickFunction function) const;
    virtual void _saveStoredCalibrationValues() = 0;
    virtual void _readStoredCalibrationValues() = 0;

    // Once, in the variant's constructor: the units, then the records reset in them.
    void _setConstants(const Constants &constants);
    void _processChannelValues(const QList<int> &values);
    void _stopCalibration();
    // Channels whose captured minimum or maximum is not plausible go back to the defaults.
    void _validateAndAdjustCalibrationValues();
    void _signalAllAttitudeValueChanges();
    void _resetInternalCalibrationValues();

    ChannelInfo _channels[kChannelMax];
    int _functionChannel[StickFunctionMax];
    int _channelCount = 0;
    QList<int> _channelValues;

    int _calValidMinValue = 0;
    int _calValidMaxValue = 0;
    int _calCenterPoint = 0;
    int _calDefaultMinValue = 0;
    int _calDefaultMaxValue = 0;
    int _stickDetectThreshold = 0;
    int _stickSettleThreshold = 0;
    int _stickSettleMsecs = 1000;
    // The radio's mode is kept in the application settings; a joystick keeps its own.
    bool _storesTransmitterMode = true;

private:
    using InputHandler = void (RemoteControlCalibrationController::*)(StickFunction, int, int);
    using NextHandler = void (RemoteControlCalibrationController::*)();
    struct StateMachineEntry
    {
        StickFunction function;
        int instruction;
        InputHandler input;
        NextHandler next;
    };

    const StateMachineEntry &_getStateMachineEntry(int step) const;
    void _setupCurrentState();
    void _advanceState();
    void _saveCurrentRawValues();
    void _inputCenterWaitBegin(StickFunction function, int channel, int value);
    void _inputStickDetect(StickFunction function, int channel, int value);
    void _inputStickMin(StickFunction function, int channel, int value);
    void _inputSwitchMinMax(StickFunction function, int channel, int value);
    bool _stickSettleComplete(int value);
    void _saveAllTrims();
    void _writeCalibration();
    void _applyOneSidedCalibration();
    QString _instructionText(int instruction, StickFunction function) const;
    QList<int> _positions(int instruction) const;
    void _setItemProperty(QObject *item, const char *name, const QVariant &value);

    QList<StateMachineEntry> _steps;
    QPointer<QObject> _statusText;
    QPointer<QObject> _cancelButton;
    QPointer<QObject> _nextButton;
    int _rcRawValue[kChannelMax] = {};
    int _rcValueSave[kChannelMax] = {};
    int _currentStep = -1;
    int _transmitterMode = 2;
    int _stickDetectChannel = kChannelNotMapped;
    int _stickDetectValue = 0;
    bool _stickDetectSettleStarted = false;
    QElapsedTimer _stickDetectSettleElapsed;
    QList<int> _stickDisplayPositions{0, 0, 0, 0};
    bool _centeredThrottle = false;
    bool _joystickMode = false;
    bool _calibrating = false;
    bool _singleStickDisplay = false;
};
