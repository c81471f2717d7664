#pragma once

#include "FactPanelController.h"

#include <QtCore/QList>

// Calibration of RC transmitters and joysticks: per-channel records, which channel each
// stick function uses and the constants the subclass sets. The step-by-step procedure
// drives it through _processChannelValues and asks the subclass to read and save.
class RemoteControlCalibrationController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(bool calibrating READ calibrating NOTIFY calibratingChanged)
    Q_PROPERTY(bool joystickMode READ joystickMode WRITE setJoystickMode NOTIFY joystickModeChanged)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY channelCountChanged)
    Q_PROPERTY(int channelValueMin READ channelValueMin CONSTANT)
    Q_PROPERTY(int channelValueMax READ channelValueMax CONSTANT)

public:
    enum StickFunction { StickRoll, StickPitch, StickYaw, StickThrottle, StickFunctionMax };
    Q_ENUM(StickFunction)

    static constexpr int kChannelMax = 18;
    // A function mapped to this channel index is not mapped.
    static constexpr int kChannelNotMapped = kChannelMax;

    struct ChannelInfo
    {
        int function = StickFunctionMax;
        bool reversed = false;
        int rcMin = 0;
        int rcMax = 0;
        int rcTrim = 0;
    };

    explicit RemoteControlCalibrationController(QObject *parent = nullptr);

    bool calibrating() const { return _calibrating; }
    bool joystickMode() const { return _joystickMode; }
    void setJoystickMode(bool joystickMode);
    int channelCount() const { return _channelCount; }
    int channelValueMin() const { return _calDefaultMinValue; }
    int channelValueMax() const { return _calDefaultMaxValue; }

    Q_INVOKABLE virtual void start();
    Q_INVOKABLE void copyTrims();

signals:
    void calibratingChanged();
    void joystickModeChanged();
    void channelCountChanged();
    void calibrationCompleted();
    void channelValuesChanged();

protected slots:
    void _rawChannelValuesChanged(QList<int> values);
    void _clampedChannelValuesChanged(QList<int> values);

protected:
    virtual bool _stickFunctionEnabled(StickFunction function) const;
    virtual void _saveStoredCalibrationValues() = 0;
    virtual void _readStoredCalibrationValues() = 0;

    void _processChannelValues(const QList<int> &values);
    void _stopCalibration();
    // Channels whose captured minimum or maximum is not plausible go back to the defaults.
    void _validateAndAdjustCalibrationValues();
    void _signalAllAttitudeValueChanges();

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

private:
    bool _calibrating = false;
    bool _joystickMode = false;
};
