#include "EventHandler.h"

EventHandler::EventHandler(uint8_t componentId, QObject *parent)
    : QObject(parent)
    , _componentId(componentId)
{
}
