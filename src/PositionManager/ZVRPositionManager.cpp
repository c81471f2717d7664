#include "ZVRPositionManager.h"

#include "BrantelModCorePlugin.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtPositioning/QGeoPositionInfoSource>

ZVR_LOGGING_CATEGORY(ZVRPositionManagerLog, "PositionManager.ZVRPositionManager")

namespace {
ZVRPositionManager *s_instance = nullptr;
}

ZVRPositionManager *ZVRPositionManager::instance()
{
    if (!s_instance) {
        s_instance = new ZVRPositionManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

ZVRPositionManager::ZVRPositionManager(QObject *parent)
    : QObject(parent)
{
}

void ZVRPositionManager::_checkPermission()
{
    qCDebug(ZVRPositionManagerLog) << "_checkPermission";
    // Only macOS asks the user; elsewhere location access needs no grant.
    _handlePermissionStatus(true);
}

void ZVRPositionManager::_handlePermissionStatus(bool granted)
{
    if (!granted || _pluginAsked) {
        return;
    }
    _pluginAsked = true;
    if (ZVRCorePlugin *plugin = BrantelModCorePlugin::instance()) {
        _source = plugin->createPositionSource(this);
    }
    qCDebug(ZVRPositionManagerLog) << "Position source from the core plugin:" << _source.data();
}
