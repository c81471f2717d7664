#pragma once

#include <QtQuick/QQuickItem>

#include "CalibrationWatch.h"
#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(SensorsComponentControllerLog)

// Runs PX4's gyroscope, compass, accelerometer, level and airspeed calibrations: starts one
// with a calibration command, then follows the vehicle's "[cal] " status texts and drives the
// page's status log, progress bar, help text and six orientation indicators.
class SensorsComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *statusLog MEMBER _statusLog)
    Q_PROPERTY(QQuickItem *progressBar MEMBER _progressBar)
    Q_PROPERTY(QQuickItem *orientationCalAreaHelpText MEMBER _orientationCalAreaHelpText)
    Q_PROPERTY(bool calibrationActive READ calibrationActive NOTIFY calibrationActiveChanged)
    Q_PROPERTY(bool magCalInProgress MEMBER _magCalInProgress NOTIFY calibrationActiveChanged)
    Q_PROPERTY(bool showOrientationCalArea MEMBER _showOrientationCalArea NOTIFY showOrientationCalAreaChanged)
    Q_PROPERTY(SideCalState orientationCalDownSideState MEMBER _sideState0 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(SideCalState orientationCalUpsideDownSideState MEMBER _sideState1 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(SideCalState orientationCalLeftSideState MEMBER _sideState2 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(SideCalState orientationCalRightSideState MEMBER _sideState3 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(SideCalState orientationCalNoseDownSideState MEMBER _sideState4 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(SideCalState orientationCalTailDownSideState MEMBER _sideState5 NOTIFY orientationCalSidesStateChanged)
    Q_PROPERTY(bool orientationCalDownSideVisible MEMBER _sideVisible0 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalUpsideDownSideVisible MEMBER _sideVisible1 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalLeftSideVisible MEMBER _sideVisible2 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalRightSideVisible MEMBER _sideVisible3 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalNoseDownSideVisible MEMBER _sideVisible4 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalTailDownSideVisible MEMBER _sideVisible5 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool waitingForCancel MEMBER _waitingForCancel NOTIFY waitingForCancelChanged)
    // Asked for, and the vehicle has not yet said that it began.
    Q_PROPERTY(bool waitingForStart READ waitingForStart NOTIFY waitingForStartChanged)

public:
    enum SideCalState {
        SideCalStateIdle,
        SideCalStateIncomplete,
        SideCalStateInProgress,
        SideCalStateCompleted,
    };
    Q_ENUM(SideCalState)

    // The sides in the order of the properties above.
    enum Side { Down, UpsideDown, Left, Right, NoseDown, TailDown, SideCount };

    explicit SensorsComponentController(QObject *parent = nullptr);

    Q_INVOKABLE void calibrateCompass();
    Q_INVOKABLE void calibrateGyro();
    Q_INVOKABLE void calibrateAccel();
    Q_INVOKABLE void calibrateLevel();
    Q_INVOKABLE void calibrateAirspeed();
    Q_INVOKABLE void cancelCalibration();
    Q_INVOKABLE bool usingUDPLink() const;
    Q_INVOKABLE void resetFactoryParameters();
    Q_INVOKABLE void resetSidesToIdle();

    bool calibrationActive() const;
    SideCalState sideState(Side side) const { return *_sideStates[side]; }
    bool sideVisible(Side side) const { return *_sideVisibles[side]; }

    // The calibration protocol this controller follows; other versions are only logged.
    static constexpr int kSupportedCalVersion = 2;

    bool waitingForStart() const { return _waitingForStart; }
    // How long a calibration waits on a vehicle that stops driving it.
    void setTimings(const CalibrationTimings &timings) { _watch.setTimings(timings); }

signals:
    void waitingForStartChanged();
    void showOrientationCalAreaChanged();
    void orientationCalSidesStateChanged();
    void orientationCalSidesVisibleChanged();
    void resetStatusTextArea();
    void waitingForCancelChanged();
    void magCalComplete();
    void calibrationActiveChanged();

private slots:
    void _handleUASTextMessage(int uasId, int compId, int severity, QString text, const QString &description);
    void _handleParametersReset(bool success);

private:
    void _setWaitingForStart(bool waiting);
    void _watchExpired(CalibrationWatch::Reason reason);
    enum StopCalibrationCode { StopCalibrationSuccess, StopCalibrationFailed, StopCalibrationCancelled };

    void _startCalibration(int calType);
    void _handleCalText(const QString &text);
    void _calibrationStarted(const QString &words);
    void _appendStatusLog(const QString &text);
    // A failure tells the operator failureMessage, or that the calibration failed.
    void _stopCalibration(StopCalibrationCode code, const QString &failureMessage = QString());
    void _refreshParams();
    void _setAllSideStates(SideCalState state);
    void _setProgress(double value);
    void _setHelpText(const QString &text);
    void _setShowOrientationCalArea(bool show);
    static int _sideForWord(const QString &word);

    QQuickItem *_statusLog = nullptr;
    QQuickItem *_progressBar = nullptr;
    QQuickItem *_orientationCalAreaHelpText = nullptr;
    bool _showOrientationCalArea = false;
    bool _gyroCalInProgress = false;
    bool _magCalInProgress = false;
    bool _accelCalInProgress = false;
    bool _airspeedCalInProgress = false;
    bool _levelCalInProgress = false;
    bool _sideVisible0 = false;
    bool _sideVisible1 = false;
    bool _sideVisible2 = false;
    bool _sideVisible3 = false;
    bool _sideVisible4 = false;
    bool _sideVisible5 = false;
    SideCalState _sideState0 = SideCalStateIdle;
    SideCalState _sideState1 = SideCalStateIdle;
    SideCalState _sideState2 = SideCalStateIdle;
    SideCalState _sideState3 = SideCalStateIdle;
    SideCalState _sideState4 = SideCalStateIdle;
    SideCalState _sideState5 = SideCalStateIdle;
    bool _unknownFirmwareVersion = false;
    bool _waitingForCancel = false;
    bool _waitingForStart = false;
    CalibrationWatch _watch;

    SideCalState *const _sideStates[SideCount] = {&_sideState0, &_sideState1, &_sideState2,
                                                  &_sideState3, &_sideState4, &_sideState5};
    bool *const _sideVisibles[SideCount] = {&_sideVisible0, &_sideVisible1, &_sideVisible2,
                                            &_sideVisible3, &_sideVisible4, &_sideVisible5};
};
