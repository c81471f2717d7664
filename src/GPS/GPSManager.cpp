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
    , _gpsRtkFactGroup(new GPSRTKFactGroup(this))
{
    (void) connect(_gpsRtk, &GPSRtk::connectedChanged, this,
                   [this](bool connected) { _gpsRtkFactGroup->connected()->setRawValue(connected); });
}

FactGroup *GPSManager::gpsRtkFactGroup() const
{
    return _gpsRtkFactGroup;
}

#include "moc_GPSManager.cpp"
