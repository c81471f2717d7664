// What a plan takes in from outside when it syncs: a plan file's rally point section, and a
// mission as read from a vehicle (a JSON array of arrays [command, frame, param1 … param7])
// folded back into editable items.
#include "FixedWingLandingComplexItem.h"
#include "FuzzEnvironment.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "MissionSettingsItem.h"
#include "PlanFuzzSupport.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "RallyPointController.h"
#include "SimpleMissionItem.h"
#include "VTOLLandingComplexItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

PlanMasterController *s_planSyncPlan = nullptr;

void s_planSyncFoldItems(const QJsonArray &array)
{
    QmlObjectListModel visualItems;
    visualItems.append(new MissionSettingsItem(s_planSyncPlan, false));
    int seq = 1;
    for (const QJsonValue &value : array) {
        const QJsonArray fields = value.toArray();
        if (fields.count() != 9) {
            continue;
        }
        MissionItem missionItem(seq++, MAV_CMD(fields[0].toInt()), MAV_FRAME(fields[1].toInt()), fields[2].toDouble(),
                                fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble(),
                                fields[6].toDouble(), fields[7].toDouble(), fields[8].toDouble(), true, false);
        visualItems.append(new SimpleMissionItem(s_planSyncPlan, false, missionItem));
    }
    MissionController::_scanForAdditionalSettings(&visualItems, s_planSyncPlan);
    QObject owner;
    QList<MissionItem *> missionItems;
    MissionController::_convertToMissionItems(&visualItems, missionItems, &owner);
    visualItems.clearAndDeleteContents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "PlanSync");
    // The plan and its offline vehicle live for the whole run.
    __lsan_disable();
    s_planSyncPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    s_planSyncPlan->startStaticActiveVehicle(nullptr);
    // Items and patterns build their shared metadata the first time: not a leak per input.
    {
        MissionItem waypoint(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47, 8, 50, true, false);
        SimpleMissionItem item(s_planSyncPlan, false, waypoint);
        FixedWingLandingComplexItem fixedWing(s_planSyncPlan, false);
        VTOLLandingComplexItem vtol(s_planSyncPlan, false);
        MissionSettingsItem settings(s_planSyncPlan, false);
    }
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    if (document.isObject()) {
        RallyPointController *rally = s_planSyncPlan->rallyPointController();
        QString errorString;
        if (rally->load(document.object(), errorString)) {
            QJsonObject saved;
            rally->save(saved);
        }
        rally->removeAll();
    } else if (document.isArray()) {
        s_planSyncFoldItems(document.array());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
