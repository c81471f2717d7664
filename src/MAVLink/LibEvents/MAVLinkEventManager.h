#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class EventHandler;

// A vehicle's events protocol: one EventHandler per component that speaks it. Texts the
// events turn into are delivered through statusTextMessageFromEvent, already as HTML.
class MAVLinkEventManager : public QObject
{
    Q_OBJECT

public:
    explicit MAVLinkEventManager(QObject *parent = nullptr);

    // Null when the component has not spoken the events protocol.
    EventHandler *eventHandler(uint8_t componentId) const { return _handlers.value(componentId); }
    // The component's handler, created on first use.
    EventHandler *addEventHandler(uint8_t componentId);

signals:
    void statusTextMessageFromEvent(uint8_t componentId, int severity, QString text, QString description);

private:
    QMap<uint8_t, EventHandler *> _handlers;
};
