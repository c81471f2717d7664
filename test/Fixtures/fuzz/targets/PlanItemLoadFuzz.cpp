// Plan items from plan files: the JSON object of a simple or takeoff item with its altitude
// keys, and waypoint text lines, loaded into items of an offline multirotor plan.
#include "FuzzEnvironment.h"
#include "MissionSettingsItem.h"
#include "PlanFuzzSupport.h"
#include "SimpleMissionItem.h"
#include "TakeoffMissionItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

PlanMasterController *s_plan = nullptr;
MissionSettingsItem *s_settingsItem = nullptr;

void exercise(SimpleMissionItem &item)
{
    QJsonArray saved;
    item.save(saved);
    (void)item.amslEntryAlt();
    (void)item.readyForSaveState();
    item.applyNewAltitude(80);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "PlanItemLoad");
    // The plan and its offline vehicle live for the whole run: what they set up once is
    // not a leak of the loaders under test.
    __lsan_disable();
    s_plan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    s_settingsItem = new MissionSettingsItem(s_plan, false);
    s_settingsItem->setCoordinate(QGeoCoordinate(47.4, 8.5));
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    QString errorString;

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        {
            SimpleMissionItem item(s_plan, false, true);
            if (item.load(document.object(), 1, errorString)) {
                exercise(item);
            }
        }
        {
            TakeoffMissionItem takeoff(s_plan, false, s_settingsItem, true);
            if (takeoff.load(document.object(), 1, errorString)) {
                exercise(takeoff);
            }
        }
    }

    QString text = QString::fromUtf8(bytes);
    QTextStream stream(&text);
    while (!stream.atEnd()) {
        SimpleMissionItem item(s_plan, false, true);
        if (item.load(stream)) {
            exercise(item);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
