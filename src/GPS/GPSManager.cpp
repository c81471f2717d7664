#include "GPSManager.h"

#include "GPSRtk.h"

#include <QtCore/QCoreApplication>

namespace {
GPSManager *s_instance = nullptr;
}

GPSManager *GPSManager::instance()
{
    if (!s_instance) {
        s_instance = new GPSManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

GPSManager::GPSManager(QObject *parent)
    : QObject(parent)
    , _gpsRtk(new GPSRtk(this))
{
}
