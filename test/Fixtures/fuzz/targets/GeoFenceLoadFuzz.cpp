// A plan file's "geoFence" section from outside, loaded into an offline plan's geofence and,
// when it loads, saved, edited and loaded again.
#include "FuzzEnvironment.h"
#include "GeoFenceController.h"
#include "PlanFuzzSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

PlanMasterController *s_geoFenceLoadPlan = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "GeoFenceLoad");
    // The plan and its offline vehicle live for the whole run.
    __lsan_disable();
    s_geoFenceLoadPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    s_geoFenceLoadPlan->startStaticActiveVehicle(nullptr);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    if (document.isObject()) {
        GeoFenceController *fence = s_geoFenceLoadPlan->geoFenceController();
        QString errorString;
        if (fence->load(document.object(), errorString)) {
            QJsonObject saved;
            fence->save(saved);
            fence->addInclusionCircle(QGeoCoordinate(47.01, 8.0), QGeoCoordinate(47.0, 8.01));
            fence->deletePolygon(0);
            fence->load(saved, errorString);
        }
        fence->removeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
