#include "ComponentInformationManager.h"

#include <QtCore/QPointer>

ComponentInformationManager::ComponentInformationManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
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
