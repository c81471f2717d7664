#include "MultiVehicleManager.h"

#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(MultiVehicleManagerLog, "Vehicle.MultiVehicleManager")

namespace {
MultiVehicleManager *s_instance = nullptr;
}

MultiVehicleManager *MultiVehicleManager::instance()
{
    if (!s_instance) {
        s_instance = new MultiVehicleManager();
        // Goes with the application object, before the objects it refers to.
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

MultiVehicleManager::MultiVehicleManager(QObject *parent)
    : QObject(parent)
    , _vehicles(new QmlObjectListModel(this))
{
    _gcsHeartbeatTimer.setInterval(kGcsHeartbeatIntervalMs);
    connect(&_gcsHeartbeatTimer, &QTimer::timeout, this, &MultiVehicleManager::_sendGCSHeartbeat);
}

void MultiVehicleManager::init()
{
    qCDebug(MultiVehicleManagerLog) << "init";
    _gcsHeartbeatTimer.start();
}

void MultiVehicleManager::_sendGCSHeartbeat()
{
    // Goes out on every connected link; no link type can connect yet.
}
