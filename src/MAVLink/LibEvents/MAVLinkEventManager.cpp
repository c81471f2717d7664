#include "MAVLinkEventManager.h"

#include "EventHandler.h"

MAVLinkEventManager::MAVLinkEventManager(QObject *parent)
    : QObject(parent)
{
}

EventHandler *MAVLinkEventManager::addEventHandler(uint8_t componentId)
{
    EventHandler *&handler = _handlers[componentId];
    if (!handler) {
        handler = new EventHandler(componentId, this);
    }
    return handler;
}
