#include "ADSBVehicleManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(ADSBVehicleManagerLog, "ADSB.ADSBVehicleManager")

namespace {
ADSBVehicleManager *s_instance = nullptr;
}

ADSBVehicleManager *ADSBVehicleManager::instance()
{
    if (!s_instance) {
        s_instance = new ADSBVehicleManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

ADSBVehicleManager::ADSBVehicleManager(QObject *parent)
    : QObject(parent)
{
}

