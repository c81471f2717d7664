#include "GPSManager.h"

#include "GPSRTKFactGroup.h"
#include "GPSRtk.h"

#include <QtCore/QCoreApplication>

namespace {
GPSManager *s_gpsManager = nullptr;
}

GPSManager *GPSManager::instance()
{
    if (!s_gpsManager) {
        s_gpsManager = new GPSManager();
        qAddPostRoutine([] {
            delete s_gpsManager;
            s_gpsManager = nullptr;
        });
    }
    return s_gpsManager;
}

GPSManager::GPSManager(QObject *parent)
    : QObject(parent)
    , _gpsRtk(new GPSRtk(this))
{
}

FactGroup *GPSManager::gpsRtkFactGroup() const
{
    return _gpsRtk->gpsRtkFactGroup();
}

#include "moc_GPSManager.cpp"
