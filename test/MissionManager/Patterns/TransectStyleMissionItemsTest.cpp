#include "../PlanEditing/PlanTestSupport.h"
#include "TransectStyleTestItem.h"

#include "PlanViewSettings.h"

#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kTransectStyleItemsOrigin(47.40, 8.60);
constexpr double kTransectStyleItemsTrigger = 25.0;

// Token of one generated item: W waypoint, H hover waypoint (hold 4 s), P photo,
// G gate, D+ trigger start, D0 trigger stop.
QString transectStyleItemToken(const MissionItem *item)
{
    switch (item->command()) {
    case MAV_CMD_NAV_WAYPOINT:
        return item->param1() == 4.0 ? QStringLiteral("H") : QStringLiteral("W");
    case MAV_CMD_IMAGE_START_CAPTURE:
        return QStringLiteral("P");
    case MAV_CMD_CONDITION_GATE:
        return QStringLiteral("G");
    case MAV_CMD_DO_SET_CAM_TRIGG_DIST:
        return item->param1() == 0.0 ? QStringLiteral("D0") : QStringLiteral("D+");
    default:
        return QString::number(int(item->command()));
    }
}

} // namespace

// The mission items of a transect pattern: command sequences for every flag combination
// in every frame, sequence numbering, and the single-precision trigger distance.
class TransectStyleMissionItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFlagCombination();
    void triggerDistanceAtSinglePrecision();

private:
    QTemporaryDir _settingsDir;
};

void TransectStyleMissionItemsTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void TransectStyleMissionItemsTest::everyFlagCombination()
{
    // Two transects (turnaround, entry, exit, turnaround when turnarounds are on). 'g' is the
    // gate on a vehicle that lists it, else a waypoint.
    struct Row
    {
        bool triggers;
        bool hover;
        bool inTurnaround;
        bool turnarounds;
        const char *sequence;
    };
    const QList<Row> rows = {
        {false, false, false, true, "W W W W W W W W"},
        {false, false, false, false, "W W W W"},
        {false, true, true, true, "W W W W W W W W"},
        {true, true, false, true, "W H P H P W W H P H P W"},
        {true, true, true, false, "H P H P H P H P"},
        {true, false, true, true, "g D+ g D+ W W W g D+ W g D0"},
        {true, false, true, false, "g D+ W g D+ g D0"},
        {true, false, false, true, "W g D+ g D0 W W g D+ g D0 W"},
        {true, false, false, false, "g D+ g D0 g D+ g D0"},
    };
    struct Frame
    {
        PlanAltitude::AltitudeFrame mode;
        MAV_FRAME frame;
    };
    const QList<Frame> frames = {{PlanAltitude::AltitudeFrameRelative, MAV_FRAME_GLOBAL_RELATIVE_ALT},
                                 {PlanAltitude::AltitudeFrameAbsolute, MAV_FRAME_GLOBAL},
                                 {PlanAltitude::AltitudeFrameCalcAboveTerrain, MAV_FRAME_GLOBAL},
                                 {PlanAltitude::AltitudeFrameTerrain, MAV_FRAME_GLOBAL_TERRAIN_ALT}};

    // PX4 lists the gate when the plan view setting asks for it.
    Fact *useGate = SettingsManager::instance()->planViewSettings()->useConditionGate();
    for (const bool gate : {true, false}) {
        useGate->setRawValue(gate);
        auto plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        for (const Frame &frame : frames) {
            for (const Row &row : rows) {
                const QString context = QStringLiteral("%1 mode %2 triggers %3 hover %4 inTurnaround %5 turnarounds %6")
                                            .arg(gate ? "gate" : "no gate")
                                            .arg(int(frame.mode))
                                            .arg(row.triggers)
                                            .arg(row.hover)
                                            .arg(row.inTurnaround)
                                            .arg(row.turnarounds);
                TransectStyleTestItem item(plan.get());
                item.setSequenceNumber(7);
                item.cameraCalc()->setDistanceMode(frame.mode);
                item.cameraCalc()->distanceToSurface()->setRawValue(60.0);
                item.cameraCalc()->adjustedFootprintFrontal()->setRawValue(row.triggers ? kTransectStyleItemsTrigger : 0.0);
                item.turnAroundDistance()->setRawValue(row.turnarounds ? 20.0 : 0.0);
                // Hover first: turning it on turns trigger-in-turnaround off.
                item.hoverAndCapture()->setRawValue(row.hover);
                item.cameraTriggerInTurnAround()->setRawValue(row.inTurnaround);
                item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleItemsOrigin, row.turnarounds));

                const int points = row.turnarounds ? 8 : 4;
                if (frame.mode == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
                    // Before terrain data the count is one per transect point.
                    QVERIFY2(item.lastSequenceNumber() == 7 + points - 1, qPrintable(context));
                    QList<TerrainPathHeightInfo> flat;
                    for (int i = 0; i < points - 1; ++i) {
                        TerrainPathHeightInfo info;
                        info.heights = {300.0, 300.0};
                        flat.append(info);
                    }
                    item.answerPathQuery(true, flat);
                }

                QObject parent;
                const QList<MissionItem *> items = item.items(&parent);
                QStringList tokens;
                for (const MissionItem *missionItem : items) {
                    tokens.append(transectStyleItemToken(missionItem));
                    QCOMPARE(missionItem->parent(), &parent);
                    QVERIFY(missionItem->autoContinue());
                }
                QString expected = QString::fromLatin1(row.sequence);
                expected.replace(QLatin1Char('g'), gate ? QStringLiteral("G") : QStringLiteral("W"));
                QVERIFY2(tokens.join(QLatin1Char(' ')) == expected,
                         qPrintable(context + ": " + tokens.join(QLatin1Char(' '))));

                QCOMPARE(sequenceNumbers(items).first(), 7);
                QCOMPARE(sequenceNumbers(items).last(), item.lastSequenceNumber());
                for (int i = 1; i < items.count(); ++i) {
                    QCOMPARE(items[i]->sequenceNumber(), items[i - 1]->sequenceNumber() + 1);
                }
                const double altitude =
                    frame.mode == PlanAltitude::AltitudeFrameCalcAboveTerrain ? 360.0 : 60.0;
                for (const MissionItem *missionItem : items) {
                    const MAV_CMD command = missionItem->command();
                    if (command == MAV_CMD_NAV_WAYPOINT || command == MAV_CMD_CONDITION_GATE) {
                        QCOMPARE(missionItem->frame(), frame.frame);
                        QCOMPARE(missionItem->param7(), altitude);
                    } else {
                        QCOMPARE(missionItem->frame(), MAV_FRAME_MISSION);
                    }
                    if (command == MAV_CMD_DO_SET_CAM_TRIGG_DIST && missionItem->param1() != 0.0) {
                        QCOMPARE(missionItem->param1(), kTransectStyleItemsTrigger);
                    }
                }
            }
        }
    }
}

void TransectStyleMissionItemsTest::triggerDistanceAtSinglePrecision()
{
    auto plan = offlinePlan(MAV_AUTOPILOT_ARDUPILOTMEGA, MAV_TYPE_QUADROTOR);
    TransectStyleTestItem item(plan.get());
    item.cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameRelative);
    item.cameraCalc()->adjustedFootprintFrontal()->setRawValue(25.3);
    item.hoverAndCapture()->setRawValue(false);
    item.cameraTriggerInTurnAround()->setRawValue(false);
    item.setScript(TransectStyleTestItem::twoTransects(kTransectStyleItemsOrigin, false));
    QObject parent;
    const QList<MissionItem *> items = item.items(&parent);
    QCOMPARE(items.at(1)->command(), MAV_CMD_DO_SET_CAM_TRIGG_DIST);
    QCOMPARE(items.at(1)->param1(), double(25.3f));
    QVERIFY(items.at(1)->param1() != 25.3);
    QCOMPARE(items.at(1)->param3(), 1.0);
}

QTEST_GUILESS_MAIN(TransectStyleMissionItemsTest)
#include "TransectStyleMissionItemsTest.moc"
