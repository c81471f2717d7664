#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <mavlink.h>

class LinkInterface;
class Vehicle;

// The ground station's standing with the vehicle: answering PING requests, operator
// control requests (COMMAND_LONG) and who is in control (CONTROL_STATUS).
class GcsControlHandler : public QObject
{
    Q_OBJECT

public:
    explicit GcsControlHandler(Vehicle *vehicle);

    bool sendControlRequestAllowed() const { return _sendControlRequestAllowed; }
    uint8_t gcsMain() const { return _gcsMain; }
    bool gcsControlStatusFlags_SystemManager() const { return _gcsControlStatusFlags_SystemManager; }
    bool gcsControlStatusFlags_TakeoverAllowed() const { return _gcsControlStatusFlags_TakeoverAllowed; }
    bool firstControlStatusReceived() const { return _firstControlStatusReceived; }
    // Its timeout reverts an offered takeover.
    QTimer *requestOperatorControlTimer() { return &_requestOperatorControlTimer; }
    // Emits sendControlRequestAllowedChanged every time, also when unchanged.
    void setSendControlRequestAllowed(bool allowed);

signals:
    void gcsControlStatusChanged();
    void sendControlRequestAllowedChanged(bool sendControlRequestAllowed);
    void requestOperatorControlReceived(int sysIdRequestingControl, int allowTakeover, int requestTimeoutSecs);

private:
    void _handlePing(LinkInterface *link, const mavlink_message_t &message);
    void _handleCommandLong(const mavlink_message_t &message);
    void _handleControlStatus(const mavlink_message_t &message);

    Vehicle *_vehicle = nullptr;
    uint8_t _gcsMain = 0;
    uint8_t _gcsControlStatusFlags = 0;
    bool _gcsControlStatusFlags_SystemManager = false;
    bool _gcsControlStatusFlags_TakeoverAllowed = false;
    bool _firstControlStatusReceived = false;
    bool _sendControlRequestAllowed = true;
    QTimer _requestOperatorControlTimer;
};
