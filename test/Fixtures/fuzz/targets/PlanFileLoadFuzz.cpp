// A plan file from outside (JSON, or compressed JSON), opened into an offline plan and,
// when it opens, saved and opened again.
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

PlanMasterController *s_PlanFileLoadPlan = nullptr;
QTemporaryDir *s_PlanFileLoadDir = nullptr;
OfflineFuzzPlanReset *s_PlanFileLoadReset = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "PlanFileLoad");
    // The plan, its offline vehicle and the folder live for the whole run.
    __lsan_disable();
    s_PlanFileLoadPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_PlanFileLoadPlan->startStaticActiveVehicle(nullptr);
    s_PlanFileLoadDir = new QTemporaryDir();
    s_PlanFileLoadReset = new OfflineFuzzPlanReset(s_PlanFileLoadPlan);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = s_PlanFileLoadDir->filePath(QStringLiteral("input.plan"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly)) {
            return 0;
        }
        file.write(FuzzEnvironment::bytes(data, size));
    }
    s_PlanFileLoadPlan->loadFromFile(input);
    if (!s_PlanFileLoadPlan->currentPlanFile().isEmpty()) {
        const QString saved = s_PlanFileLoadDir->filePath(QStringLiteral("saved.plan"));
        if (s_PlanFileLoadPlan->saveToFile(saved)) {
            s_PlanFileLoadPlan->loadFromFile(saved);
        }
        s_PlanFileLoadPlan->saveToKml(s_PlanFileLoadDir->filePath(QStringLiteral("saved.kml")));
    }
    (*s_PlanFileLoadReset)();
    // The queued calls the plan posted, as the event loop would run them, then the deletions
    // they leave: left queued, every input would end holding more memory than it started
    // with, and libFuzzer then leak-checks the whole heap after it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
