#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "VehicleTypes.h"
#include "ZVRClockTimer.h"

class Vehicle;

// In-flight automatic tuning of the attitude controllers: starts it, polls the vehicle
// once a second with the same command and turns the acknowledged progress into a
// fraction and a status text.
class Autotune : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(bool autotuneInProgress READ autotuneInProgress NOTIFY autotuneChanged)
    Q_PROPERTY(float autotuneProgress READ autotuneProgress NOTIFY autotuneChanged)
    Q_PROPERTY(QString autotuneStatus READ autotuneStatus NOTIFY autotuneChanged)

public:
    explicit Autotune(Vehicle *vehicle);

    Q_INVOKABLE void autotuneRequest();

    bool autotuneInProgress() const { return _autotuneInProgress; }
    float autotuneProgress() const { return _autotuneProgress; }
    QString autotuneStatus() const { return _autotuneStatus; }

    static constexpr int kPollIntervalMSecs = 1000;
    // The clock of the polls; tests move a manual one.
    void setClock(ZVRClock clock) { _pollTimer.setClock(std::move(clock)); }

public slots:
    void sendMavlinkRequest();

signals:
    void autotuneChanged();

private:
    void _handleAckStatus(uint8_t progress);
    void _handleAck(const mavlink_command_ack_t &ack, VehicleTypes::MavCmdResultFailureCode_t failureCode);
    void _handleProgress(const mavlink_command_ack_t &ack);
    void _stopTune();

    Vehicle *_vehicle = nullptr;
    bool _autotuneInProgress = false;
    float _autotuneProgress = 0.0f;
    QString _autotuneStatus;
    bool _disarmMessageDisplayed = false;
    // A poll is on its way; the next one waits for its answer so that the command
    // queue never sees it as a duplicate.
    bool _pollPending = false;
    ZVRClockTimer _pollTimer;
};
