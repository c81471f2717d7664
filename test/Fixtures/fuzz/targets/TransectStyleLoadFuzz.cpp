// The common block of transect patterns from plan files and presets: its versions, camera,
// visual points and saved mission items, loaded into a pattern of an offline multirotor plan.
#include "FuzzEnvironment.h"
#include "MissionItem.h"
#include "PlanFuzzSupport.h"
#include "TransectStyleComplexItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

namespace {

// The least pattern: no transects of its own, so only the loaded block is flown.
class TransectStyleFuzzItem : public TransectStyleComplexItem
{
public:
    explicit TransectStyleFuzzItem(PlanMasterController *plan)
        : TransectStyleComplexItem(plan, false, QStringLiteral("TransectStyleFuzz"))
    {
    }

    bool loadBlock(const QJsonObject &object, bool forPresets, QString &errorString)
    {
        _ignoreRecalc = true;
        const bool loaded = _load(object, forPresets, errorString);
        _ignoreRecalc = false;
        return loaded;
    }

    QString patternName() const override { return QStringLiteral("Fuzz"); }
    bool specifiesCoordinate() const override { return true; }
    QString mapVisualQML() const override { return QString(); }
    double additionalTimeDelay() const override { return 0.0; }
    void save(QJsonArray &missionItems) override
    {
        QJsonObject object;
        _save(object);
        missionItems.append(object);
    }
    bool load(const QJsonObject &object, int, QString &errorString) override
    {
        return loadBlock(object, false, errorString);
    }

protected:
    void _rebuildTransectsPhase1() override { _discardLoadedMissionItems(); }
    void _recalcCameraShots() override {}
};

PlanMasterController *s_transectStylePlan = nullptr;

void exerciseTransectStyle(TransectStyleFuzzItem &item)
{
    QJsonArray saved;
    item.save(saved);
    QList<MissionItem *> items;
    QObject parent;
    item.appendMissionItems(items, &parent);
    (void)item.lastSequenceNumber();
    (void)item.amslEntryAlt();
    (void)item.amslExitAlt();
    (void)item.readyForSaveState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "TransectStyleLoad");
    // The plan and its offline vehicle live for the whole run.
    __lsan_disable();
    s_transectStylePlan = makeOfflineFuzzPlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    // The camera catalogue is read once, on the first pattern, and kept for the run.
    { TransectStyleFuzzItem first(s_transectStylePlan); }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        for (const bool forPresets : {false, true}) {
            TransectStyleFuzzItem item(s_transectStylePlan);
            QString errorString;
            if (item.loadBlock(document.object(), forPresets, errorString)) {
                exerciseTransectStyle(item);
            }
        }
    }
    // The queued calls the plan posted, as the event loop would run them, then the deletions
    // they leave: left queued, every input would end holding more memory than it started
    // with, and libFuzzer then leak-checks the whole heap after it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
