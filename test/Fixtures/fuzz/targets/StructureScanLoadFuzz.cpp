// Structure scans from plan files: the pattern object loaded into a scan of an offline
// multirotor plan, then saved, expanded into mission items and edited.
#include "FuzzEnvironment.h"
#include "MissionItem.h"
#include "PlanFuzzSupport.h"
#include "StructureScanComplexItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

PlanMasterController *s_structureScanPlan = nullptr;

void exerciseStructureScan(StructureScanComplexItem &item)
{
    QJsonArray saved;
    item.save(saved);
    QObject owner;
    QList<MissionItem *> items;
    item.appendMissionItems(items, &owner);
    (void)item.lastSequenceNumber();
    (void)item.complexDistance();
    (void)item.minAMSLAltitude();
    (void)item.greatestDistanceTo(QGeoCoordinate(47.0, 8.0));
    item.rotateEntryPoint();
    item.structureHeight()->setRawValue(item.structureHeight()->rawValue().toDouble() + 10.0);
    item.setCoordinate(QGeoCoordinate(47.001, 8.001));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "StructureScanLoad");
    // Every camera calculation loads its metadata file, which goes through format detection.
    FuzzEnvironment::useArchiveMimeTypes();
    // The plan and its offline vehicle live for the whole run.
    __lsan_disable();
    s_structureScanPlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    // The first scan builds the camera's shared metadata: not a leak per input.
    {
        StructureScanComplexItem item(s_structureScanPlan, false, QString());
    }
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    if (document.isObject()) {
        QString errorString;
        StructureScanComplexItem item(s_structureScanPlan, false, QString());
        if (item.load(document.object(), 1, errorString)) {
            exerciseStructureScan(item);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
