#pragma once

#include "CalibrationWatch.h"
#include "RemoteControlCalibrationController.h"

ZVR_DECLARE_LOGGING_CATEGORY(RadioComponentControllerLog)

// Radio calibration of a vehicle: PWM constants, the vehicle's RC channels as input and the
// results in the RC parameters of the vehicle's firmware.
class RadioComponentController : public RemoteControlCalibrationController
{
    Q_OBJECT

public:
    // The Spektrum receiver types of MAV_CMD_START_RX_PAIR.
    enum BindModes { DSM2 = 0, DSMX7 = 1, DSMX8 = 2 };
    Q_ENUM(BindModes)

    explicit RadioComponentController(QObject *parent = nullptr);
    ~RadioComponentController() override;

    static void registerQmlType();

    Q_INVOKABLE void start() override;
    Q_INVOKABLE void spektrumBindMode(int mode);
    Q_INVOKABLE void crsfBindMode();

    // How long a calibration waits on a vehicle that stops sending anything.
    void setTimings(const CalibrationTimings &timings) { _watch.setTimings(timings); }

signals:
    void throttleReversedCalFailure();

protected:
    void _saveStoredCalibrationValues() override;
    void _readStoredCalibrationValues() override;

private:
    bool _px4Vehicle() const;
    bool _reversalWritten() const;
    QString _functionParameterName(StickFunction function) const;

    CalibrationWatch _watch;
    QString _revParamFormat;
    bool _revParamIsBool = false;
};
