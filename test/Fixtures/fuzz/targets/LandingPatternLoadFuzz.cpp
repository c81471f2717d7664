// Landing patterns from outside: a plan file's pattern object loaded into both kinds, and a
// list of mission items (as read from a vehicle) scanned for landing sequences. A JSON array
// of arrays [command, frame, param1 … param7] stands for the items.
#include "FixedWingLandingComplexItem.h"
#include "FuzzEnvironment.h"
#include "MissionItem.h"
#include "PlanFuzzSupport.h"
#include "QmlObjectListModel.h"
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

PlanMasterController *s_landingPlan = nullptr;

void exerciseLanding(LandingComplexItem &item)
{
    QJsonArray saved;
    item.save(saved);
    QObject owner;
    QList<MissionItem *> items;
    item.appendMissionItems(items, &owner);
    (void)item.complexDistance();
    (void)item.amslEntryAlt();
    item.loiterRadius()->setRawValue(500.0);
    item.useLoiterToAlt()->setRawValue(!item.useLoiterToAlt()->rawValue().toBool());
}

void scanLandingItems(const QJsonArray &array)
{
    QmlObjectListModel visualItems;
    int seq = 0;
    for (const QJsonValue &value : array) {
        const QJsonArray fields = value.toArray();
        if (fields.count() != 9) {
            continue;
        }
        MissionItem missionItem(seq++, MAV_CMD(fields[0].toInt()), MAV_FRAME(fields[1].toInt()), fields[2].toDouble(),
                                fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble(),
                                fields[6].toDouble(), fields[7].toDouble(), fields[8].toDouble(), true, false);
        visualItems.append(new SimpleMissionItem(s_landingPlan, false, missionItem));
    }
    if (!LandingComplexItem::_scanForItems(&visualItems, false, s_landingPlan,
                                           FixedWingLandingComplexItem::_isValidLandItem,
                                           FixedWingLandingComplexItem::_createItem)) {
        LandingComplexItem::_scanForItems(&visualItems, false, s_landingPlan, VTOLLandingComplexItem::_isValidLandItem,
                                          VTOLLandingComplexItem::_createItem);
    }
    visualItems.clearAndDeleteContents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "LandingPatternLoad");
    // The plan and its offline vehicle live for the whole run.
    __lsan_disable();
    s_landingPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    // Plain items build their sections' shared metadata the first time: not a leak per input.
    {
        MissionItem waypoint(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 47, 8, 50, true, false);
        SimpleMissionItem item(s_landingPlan, false, waypoint);
        FixedWingLandingComplexItem fixedWing(s_landingPlan, false);
        VTOLLandingComplexItem vtol(s_landingPlan, false);
    }
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    if (document.isObject()) {
        QString errorString;
        {
            FixedWingLandingComplexItem item(s_landingPlan, false);
            if (item.load(document.object(), 1, errorString)) {
                exerciseLanding(item);
            }
        }
        {
            VTOLLandingComplexItem item(s_landingPlan, false);
            if (item.load(document.object(), 1, errorString)) {
                exerciseLanding(item);
            }
        }
    } else if (document.isArray()) {
        scanLandingItems(document.array());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
