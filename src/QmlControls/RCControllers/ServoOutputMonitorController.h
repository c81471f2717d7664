#pragma once

#include "FactPanelController.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

// Relays the vehicle's servo output values to the servo setup page.
class ServoOutputMonitorController : public FactPanelController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int servoCount READ servoCount NOTIFY servoCountChanged)

public:
    explicit ServoOutputMonitorController(QObject *parent = nullptr);

    int servoCount() const { return _servoCount; }
    // The last reported value of one output; -1 outside the last report.
    Q_INVOKABLE int servoValue(int servoIndex) const;

    static constexpr int kInitialServoSlots = 16;

signals:
    void servoCountChanged(int servoCount);
    void servoValueChanged(int servo, int pwmValue);

private slots:
    void servoValuesChanged(QList<int> pwmValues);

private:
    int _servoCount = 0;
    QList<int> _servoValues;
};
