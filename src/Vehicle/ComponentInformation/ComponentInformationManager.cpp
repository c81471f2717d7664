#include "ComponentInformationManager.h"

#include "CompInfoParam.h"

#include <QtCore/QPointer>

#include <mavlink.h>

ComponentInformationManager::ComponentInformationManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
    (void) compInfoParam(MAV_COMP_ID_AUTOPILOT1);
}

CompInfoParam *ComponentInformationManager::compInfoParam(uint8_t componentId)
{
    CompInfoParam *&compInfo = _compInfoParams[componentId];
    if (!compInfo) {
        compInfo = new CompInfoParam(componentId, _vehicle, this);
    }
    return compInfo;
}

void ComponentInformationManager::requestAllComponentInformation(RequestAllCompleteFn requestAllCompletFn,
                                                                 void *requestAllCompleteFnData)
{
    // Finishes on the next pass of the event loop, as a real retrieval would.
    QMetaObject::invokeMethod(this, [this, requestAllCompletFn, requestAllCompleteFnData] {
        emit progressUpdate(1.0f);
        if (requestAllCompletFn) {
            requestAllCompletFn(requestAllCompleteFnData);
        }
    }, Qt::QueuedConnection);
}

#include "moc_ComponentInformationManager.cpp"
