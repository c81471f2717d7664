#include "GeoFenceController.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(GeoFenceControllerLog, "PlanManager.GeoFenceController")

GeoFenceController::GeoFenceController(PlanMasterController *masterController, QObject *parent)
    : PlanElementController(masterController, parent)
{
}

void GeoFenceController::save(QJsonObject &json)
{
    Q_UNUSED(json);
}

bool GeoFenceController::load(const QJsonObject &json, QString &errorString)
{
    Q_UNUSED(json);
    errorString.clear();
    return true;
}

void GeoFenceController::removeAll()
{
    setDirty(true);
}

void GeoFenceController::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}
