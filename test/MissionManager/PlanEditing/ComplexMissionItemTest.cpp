#include "RecordedAppMessages.h"
#include "PlanTestSupport.h"

#include "AppMessages.h"
#include "CameraCalc.h"
#include "ComplexMissionItem.h"
#include "Fact.h"
#include "FlightPathSegment.h"
#include "TerrainPathQuery.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

using RecordingMessages = RecordedAppMessages;

// The least pattern: a camera, and presets under the group it is given.
class TestPattern : public ComplexMissionItem
{
public:
    TestPattern(PlanMasterController *plan, const QString &presetsGroup, QStringList builtIn = {})
        : ComplexMissionItem(plan, false)
        , cameraCalc(plan, presetsGroup.isEmpty() ? QStringLiteral("TestPattern") : presetsGroup)
        , _presetsGroup(presetsGroup)
        , _builtIn(std::move(builtIn))
    {
    }

    CameraCalc cameraCalc;

    QString presetsSettingsGroup() const override { return _presetsGroup; }
    void savePreset(const QString &name) override
    {
        if (_presetsGroup.isEmpty()) {
            ComplexMissionItem::savePreset(name);
            return;
        }
        QJsonObject camera;
        cameraCalc.save(camera);
        _savePresetJson(name, QJsonObject{{CameraCalc::kJsonName, camera}});
    }
    void loadPreset(const QString &name) override
    {
        if (_presetsGroup.isEmpty()) {
            ComplexMissionItem::loadPreset(name);
            return;
        }
        QString errorString;
        cameraCalc.load(_loadPresetJson(name).value(CameraCalc::kJsonName).toObject(), false, errorString, false);
    }
    QJsonObject storedPreset(const QString &name) { return _loadPresetJson(name); }
    bool storePreset(const QString &name, const QJsonObject &object) { return _savePresetJson(name, object); }
    void segmentCollision(bool collision) { _segmentTerrainCollisionChanged(collision); }
    void appendSegment(double alt)
    {
        const QGeoCoordinate start(47.0, 8.0);
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, start, alt, start.atDistanceAndAzimuth(100, 0),
                                 alt);
    }
    FlightPathSegment *segment(int index) { return _flightPathSegments.value<FlightPathSegment>(index); }
    void beginRebuild() { _beginFlightPathSegmentsRebuild(); }
    void endRebuild() { _endFlightPathSegmentsRebuild(); }

    QString patternName() const override { return QStringLiteral("Test"); }
    double minAMSLAltitude() const override { return amslAlt(); }
    double maxAMSLAltitude() const override { return amslAlt() + 10.0; }
    double complexDistance() const override { return 0.0; }
    bool load(const QJsonObject &, int, QString &) override { return true; }
    double greatestDistanceTo(const QGeoCoordinate &) const override { return 0.0; }
    bool dirty() const override { return false; }
    bool isSimpleItem() const override { return false; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesCoordinate() const override { return true; }
    bool specifiesAltitudeOnly() const override { return false; }
    QString commandDescription() const override { return patternName(); }
    QString commandName() const override { return patternName(); }
    QString abbreviation() const override { return patternName(); }
    QGeoCoordinate coordinate() const override { return {}; }
    QGeoCoordinate entryCoordinate() const override { return {}; }
    QGeoCoordinate exitCoordinate() const override { return {}; }
    double editableAlt() const override { return 20.0; }
    double amslEntryAlt() const override { return amslAlt(); }
    double amslExitAlt() const override { return amslAlt(); }
    int sequenceNumber() const override { return 1; }
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    bool exitCoordinateSameAsEntry() const override { return true; }
    void setDirty(bool) override {}
    void setCoordinate(const QGeoCoordinate &) override {}
    void setSequenceNumber(int) override {}
    int lastSequenceNumber() const override { return 1; }
    void save(QJsonArray &) override {}
    QString mapVisualQML() const override { return QString(); }
    void appendMissionItems(QList<MissionItem *> &, QObject *) override {}
    void applyNewAltitude(double) override {}
    double additionalTimeDelay() const override { return 0.0; }

protected:
    QStringList _builtInPresetNames() const override { return _builtIn; }

private:
    // 20 m above the planned home.
    double amslAlt() const { return missionController()->plannedHomePosition().altitude() + 20.0; }

    QString _presetsGroup;
    QStringList _builtIn;
};

} // namespace

// The base every pattern shares: presets in the settings file, the terrain-collision summary
// of its flight path segments, AMSL figures that follow the planned home, and the plan-file
// dispatch.
class ComplexMissionItemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshPattern();
    void collisionCounting();
    void segmentsSummariseCollisions();
    void segmentArrivingWithCollision();
    void rebuildStartsSummaryAgain();
    void amslFollowsPlannedHome();
    void presetsSaveOverwriteDelete();
    void presetSurvivesRestart();
    void builtInPresetCannotBeDeleted();
    void refusedPresetNames_data();
    void refusedPresetNames();
    void patternWithoutPresets();
    void dispatchByComplexItemType_data();
    void dispatchByComplexItemType();

    void cleanup();

private:
    // Terrain answers come from the test: each path request is recorded, or answered at once
    // with the hill set here.
    void _recordPathRequests(double answerAtOnceWithHill = qQNaN());
    static void _answer(TerrainPathQuery *query, double hill);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    QList<QPointer<TerrainPathQuery>> _requests;
};

void ComplexMissionItemTest::_recordPathRequests(double answerAtOnceWithHill)
{
    _plan->setTerrainPathRequester(
        [this, answerAtOnceWithHill](TerrainPathQuery *query, const QGeoCoordinate &, const QGeoCoordinate &) {
            if (qIsNaN(answerAtOnceWithHill)) {
                _requests.append(query);
            } else {
                _answer(query, answerAtOnceWithHill);
            }
        });
}

void ComplexMissionItemTest::_answer(TerrainPathQuery *query, double hill)
{
    QVERIFY(query);
    TerrainPathHeightInfo info;
    info.distanceBetween = 50.0;
    info.finalDistanceBetween = 50.0;
    info.heights = {0.0, hill, 0.0};
    emit query->terrainDataReceived(true, info);
}

void ComplexMissionItemTest::cleanup()
{
    _plan->setTerrainPathRequester({});
    for (const QPointer<TerrainPathQuery> &query : std::as_const(_requests)) {
        delete query.data();
    }
    _requests.clear();
}

void ComplexMissionItemTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void ComplexMissionItemTest::freshPattern()
{
    TestPattern pattern(_plan.get(), QStringLiteral("Fresh"));
    QVERIFY(!pattern.terrainCollision());
    QCOMPARE(pattern.flightPathSegments()->count(), 0);
    QVERIFY(pattern.isIncomplete());
    QVERIFY(pattern.presetsSupported());
    QVERIFY(!pattern.isSingleItem());
    QCOMPARE(pattern.property("flightPathSegments").value<QmlObjectListModel *>(), pattern.flightPathSegments());
    QCOMPARE(QQmlEngine::objectOwnership(pattern.flightPathSegments()), QQmlEngine::CppOwnership);

    TestPattern landing(_plan.get(), QString());
    QVERIFY(!landing.presetsSupported());
    QVERIFY(!landing.property("presetsSupported").toBool());
}

void ComplexMissionItemTest::collisionCounting()
{
    TestPattern pattern(_plan.get(), QString());
    QSignalSpy spy(&pattern, &ComplexMissionItem::terrainCollisionChanged);
    pattern.segmentCollision(true);
    pattern.segmentCollision(true);
    pattern.segmentCollision(false);
    QCOMPARE(spy.count(), 3);
    for (const QList<QVariant> &args : std::as_const(spy)) {
        QCOMPARE(args.first().toBool(), true);
    }
    QVERIFY(pattern.terrainCollision());
    QVERIFY(pattern.property("terrainCollision").toBool());
    pattern.segmentCollision(false);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(spy.last().first().toBool(), false);
    QVERIFY(!pattern.terrainCollision());
}

void ComplexMissionItemTest::segmentsSummariseCollisions()
{
    _recordPathRequests();
    TestPattern pattern(_plan.get(), QString());
    QSignalSpy collisionSpy(&pattern, &ComplexMissionItem::terrainCollisionChanged);
    QSignalSpy profileSpy(_plan->missionController(), &MissionController::recalcTerrainProfile);

    pattern.appendSegment(100.0);
    pattern.appendSegment(100.0);
    QCOMPARE(pattern.flightPathSegments()->count(), 2);
    QCOMPARE(pattern.segment(0)->parent(), &pattern);
    QCOMPARE(_requests.count(), 2);
    QCOMPARE(profileSpy.count(), 0);

    _answer(_requests[0], 150.0);
    _answer(_requests[1], 150.0);
    QVERIFY(pattern.terrainCollision());
    // One segment climbs clear of its hill.
    pattern.segment(0)->setCoord1AMSLAlt(300.0);
    pattern.segment(0)->setCoord2AMSLAlt(300.0);
    QVERIFY(!pattern.segment(0)->terrainCollision());
    QVERIFY(pattern.terrainCollision());
    QCOMPARE(collisionSpy.count(), 3);
    for (const QList<QVariant> &args : std::as_const(collisionSpy)) {
        QCOMPARE(args.first().toBool(), true);
    }
    pattern.segment(1)->setCoord1AMSLAlt(300.0);
    pattern.segment(1)->setCoord2AMSLAlt(300.0);
    QCOMPARE(collisionSpy.count(), 4);
    QCOMPARE(collisionSpy.last().first().toBool(), false);
    QVERIFY(!pattern.terrainCollision());

    // The profile is asked for after the current event, not inside each answer.
    QCOMPARE(profileSpy.count(), 0);
    QTRY_VERIFY(profileSpy.count() > 0);
}

void ComplexMissionItemTest::segmentArrivingWithCollision()
{
    // Held tiles answer inside the request, before the item connects to the segment.
    _recordPathRequests(150.0);
    TestPattern pattern(_plan.get(), QString());
    QSignalSpy collisionSpy(&pattern, &ComplexMissionItem::terrainCollisionChanged);
    QSignalSpy profileSpy(_plan->missionController(), &MissionController::recalcTerrainProfile);

    pattern.appendSegment(100.0);
    QVERIFY(pattern.segment(0)->terrainCollision());
    QVERIFY(pattern.terrainCollision());
    QCOMPARE(collisionSpy.count(), 1);
    QCOMPARE(profileSpy.count(), 1);

    pattern.appendSegment(500.0); // heights, but clear of the hill
    QVERIFY(!pattern.segment(1)->terrainCollision());
    QCOMPARE(collisionSpy.count(), 1);
    QCOMPARE(profileSpy.count(), 2);
}

void ComplexMissionItemTest::rebuildStartsSummaryAgain()
{
    _recordPathRequests();
    TestPattern pattern(_plan.get(), QString());
    pattern.appendSegment(100.0);
    _answer(_requests[0], 150.0);
    QVERIFY(pattern.terrainCollision());
    QPointer<FlightPathSegment> old = pattern.segment(0);
    pattern.appendSegment(100.0); // its answer is still out when the path changes

    QSignalSpy collisionSpy(&pattern, &ComplexMissionItem::terrainCollisionChanged);
    QSignalSpy resetSpy(pattern.flightPathSegments(), &QAbstractItemModel::modelReset);
    QSignalSpy profileSpy(_plan->missionController(), &MissionController::recalcTerrainProfile);
    pattern.beginRebuild();
    QCOMPARE(collisionSpy.count(), 1);
    QCOMPARE(collisionSpy.first().first().toBool(), false);
    pattern.appendSegment(100.0);
    pattern.endRebuild();
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(pattern.flightPathSegments()->count(), 1);
    QCOMPARE(profileSpy.count(), 1);
    QVERIFY(!pattern.terrainCollision());

    // The replaced segment's late answer counts for nothing; the new one's does.
    _answer(_requests[1], 150.0);
    QVERIFY(!pattern.terrainCollision());
    _answer(_requests[2], 150.0);
    QVERIFY(pattern.terrainCollision());
    QTRY_VERIFY(old.isNull());
}

void ComplexMissionItemTest::amslFollowsPlannedHome()
{
    MissionController *missionController = _plan->missionController();
    missionController->setPlannedHomePosition(QGeoCoordinate(47.0, 8.0, 400.0));
    TestPattern pattern(_plan.get(), QString());
    QSignalSpy entrySpy(&pattern, &VisualMissionItem::amslEntryAltChanged);
    QSignalSpy exitSpy(&pattern, &VisualMissionItem::amslExitAltChanged);
    QSignalSpy minSpy(&pattern, &ComplexMissionItem::minAMSLAltitudeChanged);
    QSignalSpy maxSpy(&pattern, &ComplexMissionItem::maxAMSLAltitudeChanged);

    missionController->setPlannedHomePosition(QGeoCoordinate(47.0, 8.0, 500.0));
    QCOMPARE(entrySpy.count(), 1);
    QCOMPARE(entrySpy.first().first().toDouble(), 520.0);
    QCOMPARE(exitSpy.count(), 1);
    QCOMPARE(exitSpy.first().first().toDouble(), 520.0);
    QCOMPARE(minSpy.count(), 1);
    QCOMPARE(maxSpy.count(), 1);
    QCOMPARE(pattern.property("maxAMSLAltitude").toDouble(), 530.0);
}

void ComplexMissionItemTest::presetsSaveOverwriteDelete()
{
    TestPattern pattern(_plan.get(), QStringLiteral("Corridor"));
    QSignalSpy namesSpy(&pattern, &ComplexMissionItem::presetNamesChanged);
    QCOMPARE(pattern.presetNames(), QStringList());

    const QJsonObject nested{{"a", 1.5}, {"list", QJsonArray{1, "two", true}}, {"inner", QJsonObject{{"b", false}}}};
    QVERIFY(pattern.storePreset(QStringLiteral("North"), nested));
    QVERIFY(pattern.storePreset(QStringLiteral("South"), QJsonObject{{"a", 2}}));
    QCOMPARE(namesSpy.count(), 2);
    QCOMPARE(pattern.storedPreset(QStringLiteral("North")), nested);
    QCOMPARE(pattern.presetNames(), QStringList({"North", "South"}));

    QVERIFY(pattern.storePreset(QStringLiteral("North"), QJsonObject{{"a", 3}}));
    QCOMPARE(pattern.storedPreset(QStringLiteral("North")), QJsonObject({{"a", 3}}));
    QCOMPARE(pattern.presetNames().count(), 2);
    QCOMPARE(pattern.storedPreset(QStringLiteral("Nowhere")), QJsonObject());

    pattern.deletePreset(QStringLiteral("North"));
    QCOMPARE(pattern.presetNames(), QStringList({"South"}));
    pattern.deletePreset(QStringLiteral("Never stored")); // silent, still signalled
    QCOMPARE(namesSpy.count(), 5);
    QCOMPARE(pattern.presetNames(), QStringList({"South"}));
}

void ComplexMissionItemTest::presetSurvivesRestart()
{
    {
        TestPattern pattern(_plan.get(), QStringLiteral("Survey"));
        pattern.cameraCalc.setCameraBrand(QStringLiteral("Sony"));
        pattern.cameraCalc.setCameraModel(QStringLiteral("DSC-RX0"));
        pattern.cameraCalc.frontalOverlap()->setRawValue(75.0);
        pattern.cameraCalc.sideOverlap()->setRawValue(65.0);
        pattern.savePreset(QStringLiteral("Field A"));
        QVERIFY(pattern.presetNames().contains(QStringLiteral("Field A")));
    }
    QSettings().sync();

    // What the next run reads: the settings file on disk.
    QFile file(QSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("[Survey]"));
    QVERIFY(section >= 0);
    QVERIFY(text.indexOf(QStringLiteral("_presets\\Field%20A="), section) > section);

    TestPattern next(_plan.get(), QStringLiteral("Survey"));
    QVERIFY(next.presetNames().contains(QStringLiteral("Field A")));
    QCOMPARE(next.cameraCalc.cameraName()->rawValue().toString(), QStringLiteral("Sony DSC-RX0"));
    QCOMPARE(next.cameraCalc.frontalOverlap()->rawValue().toDouble(), 75.0);
    QCOMPARE(next.cameraCalc.sideOverlap()->rawValue().toDouble(), 65.0);

    // The preset brings back what it held after the camera changed.
    next.cameraCalc.setCameraBrand(CameraCalc::xlatManualCameraName());
    next.loadPreset(QStringLiteral("Field A"));
    QCOMPARE(next.cameraCalc.cameraName()->rawValue().toString(), QStringLiteral("Sony DSC-RX0"));
    QCOMPARE(next.cameraCalc.cameraModel(), QStringLiteral("DSC-RX0"));

    next.deletePreset(QStringLiteral("Field A"));
    QVERIFY(!next.presetNames().contains(QStringLiteral("Field A")));
    QSettings().sync();
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(file.readAll()).contains(QStringLiteral("Field%20A")));
}

void ComplexMissionItemTest::builtInPresetCannotBeDeleted()
{
    RecordingMessages messages;
    TestPattern pattern(_plan.get(), QStringLiteral("BuiltIn"), {QStringLiteral("Standard")});
    QVERIFY(pattern.storePreset(QStringLiteral("Standard"), QJsonObject{{"a", 1}}));
    QSignalSpy namesSpy(&pattern, &ComplexMissionItem::presetNamesChanged);

    pattern.deletePreset(QStringLiteral("Standard"));
    QCOMPARE(messages.messages, QStringList({"'Standard' is a built-in preset which cannot be deleted."}));
    QCOMPARE(namesSpy.count(), 0);
    QVERIFY(pattern.presetNames().contains(QStringLiteral("Standard")));
}

void ComplexMissionItemTest::refusedPresetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("  ");
    QTest::newRow("slash") << QStringLiteral("Field/A");
    QTest::newRow("backslash") << QStringLiteral("Field\\A");
}

void ComplexMissionItemTest::refusedPresetNames()
{
    QFETCH(QString, name);
    RecordingMessages messages;
    TestPattern pattern(_plan.get(), QStringLiteral("Refused"));
    QVERIFY(pattern.storePreset(QStringLiteral("Kept"), QJsonObject{{"a", 1}}));
    QSignalSpy namesSpy(&pattern, &ComplexMissionItem::presetNamesChanged);

    QVERIFY(!pattern.storePreset(name, QJsonObject{{"a", 2}}));
    QCOMPARE(messages.messages.count(), 1);
    QVERIFY(messages.messages.first().contains(QStringLiteral("cannot be a preset name")));
    QCOMPARE(namesSpy.count(), 0);
    QCOMPARE(pattern.presetNames(), QStringList({"Kept"}));
    QCOMPARE(pattern.storedPreset(name), QJsonObject());

    // Deleting such a name removes nothing else.
    pattern.deletePreset(name);
    QCOMPARE(pattern.presetNames(), QStringList({"Kept"}));
    QSettings settings;
    QVERIFY(settings.childGroups().contains(QStringLiteral("Refused")));
}

void ComplexMissionItemTest::patternWithoutPresets()
{
    RecordingMessages messages;
    TestPattern pattern(_plan.get(), QString());
    pattern.savePreset(QStringLiteral("Any"));
    pattern.loadPreset(QStringLiteral("Any"));
    QCOMPARE(messages.messages, QStringList({"This Pattern does not support Presets.",
                                             "This Pattern does not support Presets."}));

    // Without a group the names are read from "_presets" at the top level.
    QSettings().setValue(QStringLiteral("_presets/Top"), 1);
    QCOMPARE(pattern.presetNames(), QStringList({"Top"}));
    QSettings().remove(QStringLiteral("_presets"));
}

void ComplexMissionItemTest::dispatchByComplexItemType_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("no type") << QJsonObject{{"type", "ComplexItem"}} << "complexItemType";
    QTest::newRow("type not a string") << QJsonObject{{"type", "ComplexItem"}, {"complexItemType", 3}}
                                       << "complexItemType";
    QTest::newRow("unknown type") << QJsonObject{{"type", "ComplexItem"}, {"complexItemType", "spiral"}}
                                  << "Unsupported complex item type: spiral";
}

void ComplexMissionItemTest::dispatchByComplexItemType()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, error);
    if (json.value("complexItemType").isString()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown complex item type"));
    }
    QString errorString;
    QVERIFY(!ComplexMissionItem::createFromJson(json, _plan.get(), false, 1, errorString));
    QVERIFY2(errorString.contains(error), qPrintable(errorString));
}

QTEST_GUILESS_MAIN(ComplexMissionItemTest)
#include "ComplexMissionItemTest.moc"
