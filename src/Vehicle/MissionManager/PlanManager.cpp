#include "PlanManager.h"

PlanManager::PlanManager(Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
{
}

PlanManager::~PlanManager() = default;

void PlanManager::loadFromVehicle()
{
    if (_transactionInProgress) {
        return;
    }
    _transactionInProgress = true;
    // Asynchronous like a real transfer, so callers connect before it ends.
    QMetaObject::invokeMethod(this, [this] {
        _transactionInProgress = false;
        emit progressPctChanged(1.0);
        _finishLoad();
    }, Qt::QueuedConnection);
}

void PlanManager::_finishLoad()
{
    emit newMissionItemsAvailable(false);
}
