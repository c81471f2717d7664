#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

class MAVLinkEventManager;
class Vehicle;

// The vehicle's events and status texts. Creates the event manager and hands it EVENT,
// CURRENT_EVENT_SEQUENCE and RESPONSE_EVENT_ERROR. Decides what becomes of each status text
// and event text: dropped where an event says the same, kept as the pre-arm error, spoken,
// listed, and shown when critical.
class StatusTextAndEventHandler : public QObject
{
    Q_OBJECT

public:
    // The vehicle's status text handler must exist.
    explicit StatusTextAndEventHandler(Vehicle *vehicle);

    MAVLinkEventManager *eventManager() const { return _eventManager; }

signals:
    void textMessageReceived(int sysid, int componentid, int severity, QString text, QString description);

private:
    void _textMessageReceived(MAV_COMPONENT componentId, MAV_SEVERITY severity, QString text, QString description);
    void _errorMessageReceived(QString message);
    void _onStatusTextFromEvent(uint8_t componentId, int severity, const QString &text, const QString &description);

    void _createEventManager();

    Vehicle *_vehicle = nullptr;
    MAVLinkEventManager *_eventManager = nullptr;
};
