// A "WPL" waypoint text file from outside, opened into an offline plan and, when it
// opens, saved as a plan and opened again.
#include "FuzzEnvironment.h"
#include "MissionController.h"
#include "PlanFuzzSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

PlanMasterController *s_WaypointFileLoadPlan = nullptr;
QTemporaryDir *s_WaypointFileLoadDir = nullptr;
OfflineFuzzPlanReset *s_WaypointFileLoadReset = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "WaypointFileLoad");
    // The plan, its offline vehicle and the folder live for the whole run.
    __lsan_disable();
    s_WaypointFileLoadPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_WaypointFileLoadPlan->startStaticActiveVehicle(nullptr);
    s_WaypointFileLoadDir = new QTemporaryDir();
    s_WaypointFileLoadReset = new OfflineFuzzPlanReset(s_WaypointFileLoadPlan);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = s_WaypointFileLoadDir->filePath(QStringLiteral("input.waypoints"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly)) {
            return 0;
        }
        file.write(FuzzEnvironment::bytes(data, size));
    }
    s_WaypointFileLoadPlan->loadFromFile(input);
    if (!s_WaypointFileLoadPlan->currentPlanFile().isEmpty()) {
        const QString saved = s_WaypointFileLoadDir->filePath(QStringLiteral("saved.plan"));
        if (s_WaypointFileLoadPlan->saveToFile(saved)) {
            s_WaypointFileLoadPlan->loadFromFile(saved);
        }
        s_WaypointFileLoadPlan->saveToKml(s_WaypointFileLoadDir->filePath(QStringLiteral("saved.kml")));
    }
    (*s_WaypointFileLoadReset)();
    // The queued calls the plan posted, as the event loop would run them, then the deletions
    // they leave: left queued, every input would end holding more memory than it started
    // with, and libFuzzer then leak-checks the whole heap after it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
