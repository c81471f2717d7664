#pragma once

#include <QtQuick/QQuickItem>

#include "CalibrationWatch.h"
#include "FactPanelController.h"
#include <mavlink.h>
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

class APMSensorsComponent;
class LinkInterface;

ZVR_DECLARE_LOGGING_CATEGORY(APMSensorsComponentControllerLog)
ZVR_DECLARE_LOGGING_CATEGORY(APMSensorsComponentControllerVerboseLog)

// Runs ArduPilot's sensor calibrations against the page's vehicle: onboard compass
// calibration with progress and fitness, the pointing-north compass calibration, the
// six-side and simple accelerometer calibrations, and the level, pressure, gyroscope and
// compass-motor calibrations. Drives the page's status log, progress bar, Next and Cancel
// buttons and help label.
class APMSensorsComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *statusLog MEMBER _statusLog)
    Q_PROPERTY(QQuickItem *progressBar MEMBER _progressBar)
    Q_PROPERTY(QQuickItem *nextButton MEMBER _nextButton)
    Q_PROPERTY(QQuickItem *cancelButton MEMBER _cancelButton)
    Q_PROPERTY(QQuickItem *orientationCalAreaHelpText MEMBER _orientationCalAreaHelpText)
    Q_PROPERTY(bool compassSetupNeeded READ compassSetupNeeded NOTIFY setupNeededChanged)
    Q_PROPERTY(bool accelSetupNeeded READ accelSetupNeeded NOTIFY setupNeededChanged)
    Q_PROPERTY(bool showOrientationCalArea MEMBER _showOrientationCalArea NOTIFY showOrientationCalAreaChanged)
    Q_PROPERTY(bool orientationCalDownSideDone MEMBER _sideDone0 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalUpsideDownSideDone MEMBER _sideDone1 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalLeftSideDone MEMBER _sideDone2 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalRightSideDone MEMBER _sideDone3 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalNoseDownSideDone MEMBER _sideDone4 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalTailDownSideDone MEMBER _sideDone5 NOTIFY orientationCalSidesDoneChanged)
    Q_PROPERTY(bool orientationCalDownSideVisible MEMBER _sideVisible0 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalUpsideDownSideVisible MEMBER _sideVisible1 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalLeftSideVisible MEMBER _sideVisible2 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalRightSideVisible MEMBER _sideVisible3 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalNoseDownSideVisible MEMBER _sideVisible4 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalTailDownSideVisible MEMBER _sideVisible5 NOTIFY orientationCalSidesVisibleChanged)
    Q_PROPERTY(bool orientationCalDownSideInProgress MEMBER _sideInProgress0 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalUpsideDownSideInProgress MEMBER _sideInProgress1 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalLeftSideInProgress MEMBER _sideInProgress2 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalRightSideInProgress MEMBER _sideInProgress3 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalNoseDownSideInProgress MEMBER _sideInProgress4 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalTailDownSideInProgress MEMBER _sideInProgress5 NOTIFY orientationCalSidesInProgressChanged)
    Q_PROPERTY(bool orientationCalDownSideRotate MEMBER _sideRotate0 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool orientationCalUpsideDownSideRotate MEMBER _sideRotate1 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool orientationCalLeftSideRotate MEMBER _sideRotate2 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool orientationCalRightSideRotate MEMBER _sideRotate3 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool orientationCalNoseDownSideRotate MEMBER _sideRotate4 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool orientationCalTailDownSideRotate MEMBER _sideRotate5 NOTIFY orientationCalSidesRotateChanged)
    Q_PROPERTY(bool waitingForCancel MEMBER _waitingForCancel NOTIFY waitingForCancelChanged)
    Q_PROPERTY(bool calibrationActive READ calibrationActive NOTIFY calibrationActiveChanged)
    Q_PROPERTY(bool compass1CalSucceeded READ compass1CalSucceeded NOTIFY compass1CalSucceededChanged)
    Q_PROPERTY(bool compass2CalSucceeded READ compass2CalSucceeded NOTIFY compass2CalSucceededChanged)
    Q_PROPERTY(bool compass3CalSucceeded READ compass3CalSucceeded NOTIFY compass3CalSucceededChanged)
    Q_PROPERTY(double compass1CalFitness READ compass1CalFitness NOTIFY compass1CalFitnessChanged)
    Q_PROPERTY(double compass2CalFitness READ compass2CalFitness NOTIFY compass2CalFitnessChanged)
    Q_PROPERTY(double compass3CalFitness READ compass3CalFitness NOTIFY compass3CalFitnessChanged)

public:
    enum StopCalibrationCode { StopCompleted, StopCompletedKeepLog, StopFailed, StopCancelled };

    // The sides in the order of the properties.
    enum Side { Down, UpsideDown, Left, Right, NoseDown, TailDown, SideCount };

    explicit APMSensorsComponentController(QObject *parent = nullptr);
    ~APMSensorsComponentController() override;

    Q_INVOKABLE void calibrateCompass();
    Q_INVOKABLE void calibrateAccel(bool doSimpleAccelCal);
    Q_INVOKABLE void calibrateCompassNorth(float lat, float lon, int mask);
    Q_INVOKABLE void calibrateGyro();
    Q_INVOKABLE void calibrateMotorInterference();
    Q_INVOKABLE void levelHorizon();
    Q_INVOKABLE void calibratePressure();
    Q_INVOKABLE void cancelCalibration();
    Q_INVOKABLE void nextClicked();
    Q_INVOKABLE bool usingUDPLink() const;

    bool compassSetupNeeded() const;
    bool accelSetupNeeded() const;
    bool calibrationActive() const { return _calTypeInProgress != ZVRMAVLink::CalibrationNone; }
    bool compass1CalSucceeded() const { return _rgCompassCalSucceeded[0]; }
    bool compass2CalSucceeded() const { return _rgCompassCalSucceeded[1]; }
    bool compass3CalSucceeded() const { return _rgCompassCalSucceeded[2]; }
    double compass1CalFitness() const { return _rgCompassCalFitness[0]; }
    double compass2CalFitness() const { return _rgCompassCalFitness[1]; }
    double compass3CalFitness() const { return _rgCompassCalFitness[2]; }
    bool sideDone(Side side) const { return *_sideDone[side]; }
    bool sideInProgress(Side side) const { return *_sideInProgress[side]; }
    uint8_t compassMask() const { return _compassMask; }

    // How long a calibration waits on a vehicle that stops driving it.
    void setTimings(const CalibrationTimings &timings) { _watch.setTimings(timings); }

    static constexpr int kCompassCount = 3;
    // The ground station's component id in the answer to a position request.
    static constexpr uint8_t kNextComponentId = MAV_COMP_ID_MISSIONPLANNER;

signals:
    void showGyroCalAreaChanged();
    void showOrientationCalAreaChanged();
    void orientationCalSidesDoneChanged();
    void orientationCalSidesVisibleChanged();
    void orientationCalSidesInProgressChanged();
    void orientationCalSidesRotateChanged();
    void resetStatusTextArea();
    void waitingForCancelChanged();
    void calibrationActiveChanged();
    void setupNeededChanged();
    void calibrationComplete(ZVRMAVLink::CalibrationType calType);
    void compass1CalSucceededChanged(bool compass1CalSucceeded);
    void compass2CalSucceededChanged(bool compass2CalSucceeded);
    void compass3CalSucceededChanged(bool compass3CalSucceeded);
    void compass1CalFitnessChanged(double compass1CalFitness);
    void compass2CalFitnessChanged(double compass2CalFitness);
    void compass3CalFitnessChanged(double compass3CalFitness);
    void setAllCalButtonsEnabled(bool enabled);

private slots:
    void _handleTextMessage(int sysid, int componentid, int severity, QString text, QString description);
    void _mavlinkMessageReceived(LinkInterface *link, const mavlink_message_t &message);
    void _mavCommandResult(int vehicleId, int component, int command, int result, int failureCode);

private:
    void _startLogCalibration();
    void _startVisualCalibration();
    // Level, pressure, gyroscope and compass-motor: one calibration command, then its acknowledgement or Next.
    void _startCommandCalibration(ZVRMAVLink::CalibrationType type, const QStringList &lines);
    // A failure tells the operator failureMessage, or that the calibration failed.
    void _stopCalibration(StopCalibrationCode code, const QString &failureMessage = QString());
    void _watchExpired(CalibrationWatch::Reason reason);
    void _appendStatusLog(const QString &text);
    void _restorePreviousCompassCalFitness();
    void _handleCommandAck(const mavlink_message_t &message);
    void _handleMagCalProgress(const mavlink_message_t &message);
    void _handleMagCalReport(const mavlink_message_t &message);
    bool _handleCmdLongAccelcalVehiclePos(const mavlink_command_long_t &commandLong);
    void _refreshResults();
    void _setProgress(double value);
    void _setHelpText(const QString &text);
    void _setItemEnabled(QQuickItem *item, bool enabled);
    void _setAllSides(bool *const flags[], bool value);
    void _setCommunicationLostEnabled(bool enabled);
    void _sendCommand(MAV_CMD command, bool showError, float param1 = 0, float param2 = 0, float param3 = 0,
                      float param4 = 0, float param5 = 0);

    CalibrationWatch _watch;
    APMSensorsComponent *_sensorsComponent = nullptr;
    QQuickItem *_statusLog = nullptr;
    QQuickItem *_progressBar = nullptr;
    QQuickItem *_nextButton = nullptr;
    QQuickItem *_cancelButton = nullptr;
    QQuickItem *_orientationCalAreaHelpText = nullptr;

    ZVRMAVLink::CalibrationType _calTypeInProgress = ZVRMAVLink::CalibrationNone;
    bool _showOrientationCalArea = false;
    bool _compassCalRunning = false;
    bool _restartCompassCalAfterCancel = false;
    uint8_t _compassMask = 0;
    uint8_t _rgCompassCalProgress[kCompassCount] = {};
    bool _rgCompassCalReported[kCompassCount] = {};
    bool _rgCompassCalSucceeded[kCompassCount] = {};
    float _rgCompassCalFitness[kCompassCount] = {};
    bool _waitingForCancel = false;
    bool _restoreCompassCalFitness = false;
    float _previousCompassCalFitness = 0;

    bool _sideDone0 = false, _sideDone1 = false, _sideDone2 = false, _sideDone3 = false, _sideDone4 = false,
         _sideDone5 = false;
    bool _sideVisible0 = false, _sideVisible1 = false, _sideVisible2 = false, _sideVisible3 = false,
         _sideVisible4 = false, _sideVisible5 = false;
    bool _sideInProgress0 = false, _sideInProgress1 = false, _sideInProgress2 = false, _sideInProgress3 = false,
         _sideInProgress4 = false, _sideInProgress5 = false;
    bool _sideRotate0 = false, _sideRotate1 = false, _sideRotate2 = false, _sideRotate3 = false, _sideRotate4 = false,
         _sideRotate5 = false;
    bool *const _sideDone[SideCount] = {&_sideDone0, &_sideDone1, &_sideDone2, &_sideDone3, &_sideDone4, &_sideDone5};
    bool *const _sideVisible[SideCount] = {&_sideVisible0, &_sideVisible1, &_sideVisible2,
                                           &_sideVisible3, &_sideVisible4, &_sideVisible5};
    bool *const _sideInProgress[SideCount] = {&_sideInProgress0, &_sideInProgress1, &_sideInProgress2,
                                              &_sideInProgress3, &_sideInProgress4, &_sideInProgress5};
    bool *const _sideRotate[SideCount] = {&_sideRotate0, &_sideRotate1, &_sideRotate2,
                                          &_sideRotate3, &_sideRotate4, &_sideRotate5};
};
