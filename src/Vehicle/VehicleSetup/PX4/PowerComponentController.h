#pragma once

#include <QtCore/QStringList>

#include "CalibrationWatch.h"
#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(PowerComponentControllerLog)

// The PX4 power page's procedures: ESC calibration and UAVCAN actuator assignment. Starts
// one on the vehicle, then turns its "[cal] " status texts into signals for the page's dialog.
class PowerComponentController : public FactPanelController
{
    Q_OBJECT

public:
    explicit PowerComponentController(QObject *parent = nullptr);

    Q_INVOKABLE void calibrateEsc();
    Q_INVOKABLE void startBusConfigureActuators();
    Q_INVOKABLE void stopBusConfigureActuators();
    // Stops following an ESC calibration and asks the vehicle to end it.
    Q_INVOKABLE void cancelEscCalibration();

    // How long a procedure waits on a vehicle that stops driving it.
    void setTimings(const CalibrationTimings &timings) { _watch.setTimings(timings); }
    bool listening() const { return _watch.watching(); }

signals:
    void incorrectFirmwareRevReporting();
    void connectBattery();
    void disconnectBattery();
    void batteryConnected();
    void calibrationFailed(const QString &errorMessage);
    void calibrationSuccess(const QStringList &warningMessages);

private slots:
    void _handleVehicleTextMessage(int vehicleId, int compId, int severity, QString text, const QString &description);

private:
    void _startListening();
    void _stopListening();
    void _sendBusConfigure(bool start);
    void _watchExpired(CalibrationWatch::Reason reason);

    QStringList _warningMessages;
    CalibrationWatch _watch;
};
