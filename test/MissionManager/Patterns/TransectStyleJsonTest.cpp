#include "../PlanEditing/PlanTestSupport.h"
#include "TransectStyleTestItem.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kTransectStyleJsonOrigin(47.10, 8.30);

QJsonObject transectStyleJsonBlock(const QJsonObject &object)
{
    return object.value(QStringLiteral("TransectStyleComplexItem")).toObject();
}

QJsonObject transectStyleJsonWithBlock(QJsonObject object, const QJsonObject &block)
{
    object[QStringLiteral("TransectStyleComplexItem")] = block;
    return object;
}

// What a vehicle would be sent: command, frame and the seven parameters of each item.
QList<QList<double>> transectStyleJsonItemValues(const QList<MissionItem *> &items)
{
    QList<QList<double>> result;
    for (const MissionItem *item : items) {
        result.append({double(item->command()), double(item->frame()), item->param1(), item->param2(),
                       item->param3(), item->param4(), item->param5(), item->param6(), item->param7(),
                       double(item->sequenceNumber())});
    }
    return result;
}

} // namespace

// The plan-file block of transect patterns: round trips in every frame through a plan
// file, older and newer versions, presets, broken items and the terrain keys.
class TransectStyleJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripThroughPlanFile_data();
    void roundTripThroughPlanFile();
    void unsupportedVersion();
    void versionOneBlock();
    void brokenItemLeavesNoLoadedItems();
    void presetFlag();
    void terrainKeysOnlyAboveTerrain();
    void hoverLoadedAfterTriggerInTurnaround();
    void turnaroundKeepsItsValueAcrossVehicles();

private:
    // A quadrotor pattern of two transects in that mode, with terrain data when it needs it.
    std::unique_ptr<TransectStyleTestItem> _pattern(PlanAltitude::AltitudeFrame mode);
    QJsonObject _saved(TransectStyleTestItem &item);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void TransectStyleJsonTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

std::unique_ptr<TransectStyleTestItem> TransectStyleJsonTest::_pattern(PlanAltitude::AltitudeFrame mode)
{
    auto item = std::make_unique<TransectStyleTestItem>(_plan.get());
    item->cameraCalc()->setDistanceMode(mode);
    item->cameraCalc()->adjustedFootprintFrontal()->setRawValue(20.0);
    item->setScript(TransectStyleTestItem::twoTransects(kTransectStyleJsonOrigin));
    if (mode == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        TerrainPathHeightInfo info;
        info.heights = {200.0, 230.0};
        item->answerPathQuery(true, QList<TerrainPathHeightInfo>(7, info));
    }
    return item;
}

QJsonObject TransectStyleJsonTest::_saved(TransectStyleTestItem &item)
{
    QJsonArray array;
    item.save(array);
    return array.first().toObject();
}

void TransectStyleJsonTest::roundTripThroughPlanFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("relative") << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("absolute") << int(PlanAltitude::AltitudeFrameAbsolute);
    QTest::newRow("above terrain") << int(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QTest::newRow("terrain") << int(PlanAltitude::AltitudeFrameTerrain);
}

void TransectStyleJsonTest::roundTripThroughPlanFile()
{
    QFETCH(int, mode);
    auto item = _pattern(PlanAltitude::AltitudeFrame(mode));
    item->setSequenceNumber(1);
    QCOMPARE(int(item->readyForSaveState()), int(VisualMissionItem::ReadyForSave));
    QObject parent;
    const QList<MissionItem *> generated = item->items(&parent);
    QVERIFY(!generated.isEmpty());

    QJsonArray missionItems;
    item->save(missionItems);
    const QString path = _settingsDir.filePath(QStringLiteral("transects.plan"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"fileType", "Plan"}, {"mission", QJsonObject{{"items", missionItems}}}})
                       .toJson());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject read = QJsonDocument::fromJson(file.readAll())
                                 .object()
                                 .value("mission")
                                 .toObject()
                                 .value("items")
                                 .toArray()
                                 .first()
                                 .toObject();

    TransectStyleTestItem loaded(_plan.get());
    QString errorString;
    QVERIFY2(loaded.load(read, 1, errorString), qPrintable(errorString));
    QCOMPARE(int(loaded.cameraCalc()->distanceMode()), mode);
    QCOMPARE(loaded.loadedItems().count(), generated.count());
    QCOMPARE(loaded.lastSequenceNumber(), item->lastSequenceNumber());
    QCOMPARE(loaded.visualTransectPoints().count(), item->visualTransectPoints().count());
    QCOMPARE(loaded.entryCoordinate().latitude(), item->entryCoordinate().latitude());
    // It covers the same ground, so the map fits the plan around all of it.
    QCOMPARE(loaded.boundingCube()->pointNW.latitude(), item->boundingCube()->pointNW.latitude());
    QCOMPARE(loaded.boundingCube()->pointNW.longitude(), item->boundingCube()->pointNW.longitude());
    QCOMPARE(loaded.boundingCube()->pointSE.latitude(), item->boundingCube()->pointSE.latitude());
    QCOMPARE(loaded.boundingCube()->pointSE.longitude(), item->boundingCube()->pointSE.longitude());
    QCOMPARE(int(loaded.readyForSaveState()), int(VisualMissionItem::ReadyForSave));
    QCOMPARE(transectStyleJsonItemValues(loaded.items(&parent)), transectStyleJsonItemValues(generated));
    if (mode == PlanAltitude::AltitudeFrameCalcAboveTerrain) {
        // Taken from the saved altitudes, no terrain query needed.
        QCOMPARE(loaded.minAMSLAltitude(), item->minAMSLAltitude());
        QCOMPARE(loaded.maxAMSLAltitude(), item->maxAMSLAltitude());
        QCOMPARE(loaded.amslEntryAlt(), 50.0 + 200.0);
    }

    // Saving the loaded pattern writes the same items again.
    // As text: a freshly saved NaN parameter is a null only once written out.
    const auto asText = [](const QJsonValue &items) {
        return QJsonDocument(QJsonObject{{"Items", items}}).toJson(QJsonDocument::Compact);
    };
    QCOMPARE(asText(transectStyleJsonBlock(_saved(loaded)).value("Items")), asText(transectStyleJsonBlock(read).value("Items")));

    // A speed change rebuilds it; generated items replace the loaded ones.
    MissionFlightStatus_t status;
    status.currentSpeed = 9.0;
    loaded.setMissionFlightStatus(status);
    QVERIFY(loaded.loadedItems().isEmpty());
}

void TransectStyleJsonTest::unsupportedVersion()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    QJsonObject block = transectStyleJsonBlock(_saved(*item));
    for (const int version : {3, -1}) {
        block["version"] = version;
        TransectStyleTestItem loaded(_plan.get());
        QString errorString;
        QVERIFY(!loaded.load(transectStyleJsonWithBlock(_saved(*item), block), 0, errorString));
        QCOMPARE(errorString, QStringLiteral("TransectStyleComplexItem version %1 not supported").arg(version));
    }
}

void TransectStyleJsonTest::versionOneBlock()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    item->terrainAdjustTolerance()->setRawValue(7.0);
    QJsonObject block = transectStyleJsonBlock(_saved(*item));
    QJsonObject camera = block.value("CameraCalc").toObject();
    camera["version"] = 1;
    camera.remove("DistanceMode");
    block["CameraCalc"] = camera;
    block["version"] = 1;
    block.remove("CameraShots");
    block["FollowTerrain"] = true;
    // Following the terrain needs the terrain keys.
    block["TerrainAdjustTolerance"] = 7.0;
    block["TerrainAdjustMaxClimbRate"] = 1.0;
    block["TerrainAdjustMaxDescentRate"] = 2.0;

    TransectStyleTestItem loaded(_plan.get());
    QString errorString;
    QVERIFY2(loaded.load(transectStyleJsonWithBlock(_saved(*item), block), 0, errorString), qPrintable(errorString));
    QCOMPARE(loaded.cameraShots(), 0);
    QCOMPARE(loaded.cameraCalc()->distanceMode(), PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QCOMPARE(loaded.terrainAdjustMaxDescentRate()->rawValue().toDouble(), 2.0);
    // A version 1 block without a version key at all still needs one.
    block.remove("version");
    TransectStyleTestItem unversioned(_plan.get());
    QVERIFY(!unversioned.load(transectStyleJsonWithBlock(_saved(*item), block), 0, errorString));
    QVERIFY2(errorString.contains("version"), qPrintable(errorString));
}

void TransectStyleJsonTest::brokenItemLeavesNoLoadedItems()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    QJsonObject block = transectStyleJsonBlock(_saved(*item));
    QJsonArray items = block.value("Items").toArray();
    QJsonObject broken = items.at(2).toObject();
    broken.remove("command");
    items[2] = broken;
    block["Items"] = items;

    TransectStyleTestItem loaded(_plan.get());
    QString errorString;
    QVERIFY(!loaded.load(transectStyleJsonWithBlock(_saved(*item), block), 0, errorString));
    QVERIFY(!errorString.isEmpty());
    QVERIFY(loaded.loadedItems().isEmpty());
    QCOMPARE(loaded.lastSequenceNumber(), 0);
}

void TransectStyleJsonTest::presetFlag()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    item->turnAroundDistance()->setRawValue(17.0);
    QJsonObject block = transectStyleJsonBlock(_saved(*item));
    block.remove("VisualTransectPoints");
    block.remove("Items");
    const QJsonObject object = transectStyleJsonWithBlock(_saved(*item), block);

    TransectStyleTestItem preset(_plan.get());
    QString errorString;
    QVERIFY2(preset.loadBlock(object, true, errorString), qPrintable(errorString));
    QCOMPARE(preset.turnAroundDistance()->rawValue().toDouble(), 17.0);
    QVERIFY(preset.loadedItems().isEmpty());

    TransectStyleTestItem plain(_plan.get());
    QVERIFY(!plain.loadBlock(object, false, errorString));
    QVERIFY2(errorString.contains("VisualTransectPoints"), qPrintable(errorString));
}

void TransectStyleJsonTest::terrainKeysOnlyAboveTerrain()
{
    const QStringList terrainKeys{"TerrainAdjustTolerance", "TerrainAdjustMaxClimbRate",
                                  "TerrainAdjustMaxDescentRate", "TerrainFlightSpeed"};
    auto relative = _pattern(PlanAltitude::AltitudeFrameRelative);
    const QJsonObject relativeBlock = transectStyleJsonBlock(_saved(*relative));
    auto above = _pattern(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    const QJsonObject aboveBlock = transectStyleJsonBlock(_saved(*above));
    for (const QString &key : terrainKeys) {
        QVERIFY2(!relativeBlock.contains(key), qPrintable(key));
        QVERIFY2(aboveBlock.contains(key), qPrintable(key));
    }
    QCOMPARE(aboveBlock.value("TerrainFlightSpeed").toDouble(), 5.0);

    QString errorString;
    TransectStyleTestItem loadedRelative(_plan.get());
    QVERIFY2(loadedRelative.load(_saved(*relative), 0, errorString), qPrintable(errorString));
    QJsonObject missing = aboveBlock;
    missing.remove("TerrainAdjustTolerance");
    TransectStyleTestItem loadedAbove(_plan.get());
    QVERIFY(!loadedAbove.load(transectStyleJsonWithBlock(_saved(*above), missing), 0, errorString));
    QVERIFY2(errorString.contains("TerrainAdjustTolerance"), qPrintable(errorString));
    // The flight speed is optional.
    missing = aboveBlock;
    missing.remove("TerrainFlightSpeed");
    TransectStyleTestItem withoutSpeed(_plan.get());
    QVERIFY2(withoutSpeed.load(transectStyleJsonWithBlock(_saved(*above), missing), 0, errorString),
             qPrintable(errorString));
}

void TransectStyleJsonTest::hoverLoadedAfterTriggerInTurnaround()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    QJsonObject block = transectStyleJsonBlock(_saved(*item));
    block["HoverAndCapture"] = true;
    block["CameraTriggerInTurnAround"] = true;
    TransectStyleTestItem loaded(_plan.get());
    loaded.hoverAndCapture()->setRawValue(false);
    QString errorString;
    QVERIFY2(loaded.load(transectStyleJsonWithBlock(_saved(*item), block), 0, errorString), qPrintable(errorString));
    QCOMPARE(loaded.hoverAndCapture()->rawValue().toBool(), true);
    QCOMPARE(loaded.cameraTriggerInTurnAround()->rawValue().toBool(), false);
    QVERIFY(loaded.dirty());
}

void TransectStyleJsonTest::turnaroundKeepsItsValueAcrossVehicles()
{
    auto item = _pattern(PlanAltitude::AltitudeFrameRelative);
    item->turnAroundDistance()->setRawValue(12.5);
    const QJsonObject saved = _saved(*item);
    QCOMPARE(transectStyleJsonBlock(saved).value("TurnAroundDistance").toDouble(), 12.5);

    auto fixedWingPlan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_FIXED_WING);
    TransectStyleTestItem plane(fixedWingPlan.get());
    QCOMPARE(plane.turnAroundDistance()->rawValue().toDouble(), 30.0);
    QString errorString;
    QVERIFY2(plane.load(saved, 0, errorString), qPrintable(errorString));
    QCOMPARE(plane.turnAroundDistance()->rawValue().toDouble(), 12.5);
    setOfflineVehicle(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

QTEST_GUILESS_MAIN(TransectStyleJsonTest)
#include "TransectStyleJsonTest.moc"
