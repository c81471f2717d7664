#include "RecordedAppMessages.h"
#include "../PlanEditing/PlanTestSupport.h"

#include "AppMessages.h"
#include "Fact.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "VTOLLandingComplexItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtTest/QTest>

#include <memory>

using namespace PlanTestSupport;

namespace {

const QGeoCoordinate kLandingJsonPoint(47.3977, 8.5456);

using LandingJsonMessages = RecordedAppMessages;

// A fixed-wing object of the current version as a plan file holds it.
QJsonObject landingJsonFixedWingObject()
{
    return QJsonObject{
        {"version", 2},
        {"type", "ComplexItem"},
        {"complexItemType", "fwLandingPattern"},
        {"landingApproachCoordinate", QJsonArray{47.40, 8.55, 45.0}},
        {"landCoordinate", QJsonArray{47.3977, 8.5456, 5.0}},
        {"loiterRadius", 80.0},
        {"loiterClockwise", false},
        {"altitudesAreRelative", true},
        {"valueSetIsDistance", false},
    };
}

std::unique_ptr<LandingComplexItem> landingJsonNewItem(PlanMasterController *plan, bool vtol)
{
    if (vtol) {
        return std::make_unique<VTOLLandingComplexItem>(plan, false);
    }
    return std::make_unique<FixedWingLandingComplexItem>(plan, false);
}

} // namespace

// A landing pattern in the plan file: what is written, what is read back and what is refused.
class LandingJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void saveAndLoadRoundTrip_data();
    void saveAndLoadRoundTrip();
    void olderApproachKeyAndDefaults();
    void refusedObjects_data();
    void refusedObjects();
    void fixedWingVersion1_data();
    void fixedWingVersion1();
    void factoryBuildsBothKinds();

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void LandingJsonTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_VTOL_TILTROTOR);
    PlanTestSupport::dropTerrainPathQueries(_plan.get());
}

void LandingJsonTest::cleanupTestCase()
{
    _plan.reset();
}

void LandingJsonTest::saveAndLoadRoundTrip_data()
{
    QTest::addColumn<bool>("vtol");
    QTest::addColumn<int>("version");
    QTest::newRow("fixed wing") << false << 2;
    QTest::newRow("VTOL") << true << 1;
}

void LandingJsonTest::saveAndLoadRoundTrip()
{
    QFETCH(bool, vtol);
    QFETCH(int, version);

    auto saved = landingJsonNewItem(_plan.get(), vtol);
    saved->setLandingCoordinate(kLandingJsonPoint);
    saved->landingHeading()->setRawValue(45.0);
    saved->finalApproachAltitude()->setRawValue(60.0);
    saved->landingAltitude()->setRawValue(3.0);
    saved->useDoChangeSpeed()->setRawValue(true);
    saved->finalApproachSpeed()->setRawValue(12.0);
    saved->loiterClockwise()->setRawValue(false);
    saved->stopTakingPhotos()->setRawValue(false);
    saved->setAltitudesAreRelative(false);

    QJsonArray array;
    saved->save(array);
    QCOMPARE(array.count(), 1);
    const QJsonObject object = array.first().toObject();
    QCOMPARE(object.value("version").toInt(), version);
    QCOMPARE(object.value("type").toString(), QStringLiteral("ComplexItem"));
    QCOMPARE(object.value("complexItemType").toString(),
             vtol ? QStringLiteral("vtolLandingPattern") : QStringLiteral("fwLandingPattern"));
    QCOMPARE(object.contains("valueSetIsDistance"), !vtol);
    QCOMPARE(object.value("stopVideoPhotos").toBool(), true);
    QCOMPARE(object.value("landCoordinate").toArray().at(2).toDouble(), 3.0);
    QVERIFY(!object.contains("landingHeading"));

    auto loaded = landingJsonNewItem(_plan.get(), vtol);
    QString errorString;
    QVERIFY2(loaded->load(object, 9, errorString), qPrintable(errorString));
    QCOMPARE(loaded->sequenceNumber(), 9);
    QVERIFY(loaded->landingCoordSet());
    QVERIFY(!loaded->dirty());
    QVERIFY(!loaded->altitudesAreRelative());
    QVERIFY(qAbs(loaded->landingHeading()->rawValue().toDouble() - 45.0) < 0.01);
    QVERIFY(qAbs(loaded->landingDistance()->rawValue().toDouble() - saved->landingDistance()->rawValue().toDouble())
            < 0.01);
    QCOMPARE(loaded->finalApproachAltitude()->rawValue().toDouble(), 60.0);
    QCOMPARE(loaded->landingAltitude()->rawValue().toDouble(), 3.0);
    QCOMPARE(loaded->finalApproachSpeed()->rawValue().toDouble(), 12.0);
    QVERIFY(loaded->useDoChangeSpeed()->rawValue().toBool());
    QVERIFY(!loaded->loiterClockwise()->rawValue().toBool());
    QVERIFY(!loaded->stopTakingPhotos()->rawValue().toBool());
    QVERIFY(loaded->stopTakingVideo()->rawValue().toBool());
    QVERIFY(loaded->finalApproachCoordinate().distanceTo(saved->finalApproachCoordinate()) < 0.001);
    const double slopeOffset = loaded->slopeStartCoordinate().distanceTo(saved->slopeStartCoordinate());
    // Back azimuths on the sphere differ slightly from the forward ones: centimetres here.
    QVERIFY2(slopeOffset < 0.05, qPrintable(QString::number(slopeOffset)));
}

void LandingJsonTest::olderApproachKeyAndDefaults()
{
    QJsonObject object = landingJsonFixedWingObject();
    object.insert("loiterCoordinate", object.take("landingApproachCoordinate"));

    FixedWingLandingComplexItem item(_plan.get(), false);
    QString errorString;
    QVERIFY2(item.load(object, 1, errorString), qPrintable(errorString));
    QCOMPARE(item.finalApproachAltitude()->rawValue().toDouble(), 45.0);
    QCOMPARE(item.finalApproachCoordinate().latitude(), 47.40);
    // Absent optional keys.
    QVERIFY(item.useLoiterToAlt()->rawValue().toBool());
    QVERIFY(!item.useDoChangeSpeed()->rawValue().toBool());
    QVERIFY(!item.stopTakingPhotos()->rawValue().toBool());
    QVERIFY(!item.stopTakingVideo()->rawValue().toBool());
    QCOMPARE(item.finalApproachSpeed()->rawValue().toDouble(), 9.0);
    QCOMPARE(item.loiterRadius()->rawValue().toDouble(), 80.0);
}

void LandingJsonTest::refusedObjects_data()
{
    QTest::addColumn<bool>("vtol");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QString>("expectedError");

    const QString typeMessage = QStringLiteral("%1 does not support loading this complex mission item type: %2")
                                    .arg(QCoreApplication::applicationName());
    QJsonObject object = landingJsonFixedWingObject();
    object.remove("landingApproachCoordinate");
    QTest::newRow("no approach key") << false << object << QStringLiteral("landingApproachCoordinate");

    object = landingJsonFixedWingObject();
    object["type"] = "SimpleItem";
    QTest::newRow("simple item") << false << object << typeMessage.arg(QStringLiteral("SimpleItem:fwLandingPattern"));

    object = landingJsonFixedWingObject();
    object["complexItemType"] = "vtolLandingPattern";
    QTest::newRow("other pattern") << false << object
                                   << typeMessage.arg(QStringLiteral("ComplexItem:vtolLandingPattern"));

    object = landingJsonFixedWingObject();
    object["complexItemType"] = "VTOL Landing";
    object["version"] = 1;
    QTest::newRow("display name") << true << object << typeMessage.arg(QStringLiteral("ComplexItem:VTOL Landing"));

    object = landingJsonFixedWingObject();
    object["version"] = 3;
    QTest::newRow("fixed wing version 3") << false << object
                                          << QStringLiteral("fwLandingPattern complex item version 3 not supported");

    object = landingJsonFixedWingObject();
    object["complexItemType"] = "vtolLandingPattern";
    object["version"] = 2;
    QTest::newRow("VTOL version 2") << true << object
                                    << QStringLiteral("vtolLandingPattern complex item version 2 not supported");

    object = landingJsonFixedWingObject();
    object.remove("valueSetIsDistance");
    QTest::newRow("no valueSetIsDistance") << false << object << QStringLiteral("valueSetIsDistance");

    object = landingJsonFixedWingObject();
    object.remove("altitudesAreRelative");
    QTest::newRow("no altitudesAreRelative") << false << object << QStringLiteral("altitudesAreRelative");

    object = landingJsonFixedWingObject();
    object["landCoordinate"] = QJsonArray{47.3977, 8.5456};
    QTest::newRow("land coordinate without altitude") << false << object << QStringLiteral("3 values");

    // A null would reach the vehicle as a NaN position or altitude.
    object = landingJsonFixedWingObject();
    object["landCoordinate"] = QJsonArray{47.3977, 8.5456, QJsonValue()};
    QTest::newRow("null landing altitude") << false << object << QStringLiteral("landCoordinate");

    object = landingJsonFixedWingObject();
    object["landingApproachCoordinate"] = QJsonArray{QJsonValue(), 8.55, 45.0};
    QTest::newRow("null approach latitude") << false << object << QStringLiteral("landingApproachCoordinate");
}

void LandingJsonTest::refusedObjects()
{
    QFETCH(bool, vtol);
    QFETCH(QJsonObject, object);
    QFETCH(QString, expectedError);

    auto item = landingJsonNewItem(_plan.get(), vtol);
    QString errorString;
    QVERIFY(!item->load(object, 1, errorString));
    QVERIFY2(errorString.contains(expectedError), qPrintable(errorString));
}

void LandingJsonTest::fixedWingVersion1_data()
{
    QTest::addColumn<bool>("loiterRelative");
    QTest::addColumn<bool>("landRelative");
    QTest::addColumn<bool>("expectedRelative");
    QTest::addColumn<int>("expectedMessages");
    QTest::newRow("both absolute") << false << false << false << 0;
    QTest::newRow("both relative") << true << true << true << 0;
    QTest::newRow("mixed") << true << false << true << 1;
}

void LandingJsonTest::fixedWingVersion1()
{
    QFETCH(bool, loiterRelative);
    QFETCH(bool, landRelative);
    QFETCH(bool, expectedRelative);
    QFETCH(int, expectedMessages);

    QJsonObject object = landingJsonFixedWingObject();
    object["version"] = 1;
    object.remove("valueSetIsDistance");
    object.remove("altitudesAreRelative");
    object["loiterAltitudeRelative"] = loiterRelative;
    object["landAltitudeRelative"] = landRelative;

    LandingJsonMessages messages;
    FixedWingLandingComplexItem item(_plan.get(), false);
    item.setAltitudesAreRelative(!expectedRelative);
    QString errorString;
    QVERIFY2(item.load(object, 1, errorString), qPrintable(errorString));
    QCOMPARE(item.altitudesAreRelative(), expectedRelative);
    QVERIFY(item.valueSetIsDistance()->rawValue().toBool());
    QCOMPARE(messages.messages.count(), expectedMessages);
    if (expectedMessages) {
        QCOMPARE(messages.messages.first(),
                 QStringLiteral("Fixed Wing Landing Pattern: Setting the loiter and landing altitudes with different "
                                "settings for altitude relative is no longer supported. Both have been set to "
                                "relative altitude. Be sure to adjust/check your plan prior to flight."));
    }
    // The distance comes from the stored points, not from the glide slope.
    const double expectedDistance =
        std::sqrt(std::pow(QGeoCoordinate(47.3977, 8.5456).distanceTo(QGeoCoordinate(47.40, 8.55)), 2) - 80.0 * 80.0);
    QVERIFY(qAbs(item.landingDistance()->rawValue().toDouble() - expectedDistance) < 0.01);

    object.remove("loiterAltitudeRelative");
    FixedWingLandingComplexItem missingKey(_plan.get(), false);
    QVERIFY(!missingKey.load(object, 1, errorString));
    QVERIFY2(errorString.contains("loiterAltitudeRelative"), qPrintable(errorString));
}

void LandingJsonTest::factoryBuildsBothKinds()
{
    QString errorString;
    QJsonObject object = landingJsonFixedWingObject();
    std::unique_ptr<ComplexMissionItem> fixedWing(
        ComplexMissionItem::createFromJson(object, _plan.get(), false, 4, errorString));
    QVERIFY2(fixedWing, qPrintable(errorString));
    QVERIFY(qobject_cast<FixedWingLandingComplexItem *>(fixedWing.get()));
    QCOMPARE(fixedWing->sequenceNumber(), 4);

    VTOLLandingComplexItem vtol(_plan.get(), false);
    vtol.setLandingCoordinate(kLandingJsonPoint);
    QJsonArray array;
    vtol.save(array);
    std::unique_ptr<ComplexMissionItem> loaded(
        ComplexMissionItem::createFromJson(array.first().toObject(), _plan.get(), false, 2, errorString));
    QVERIFY2(loaded, qPrintable(errorString));
    QVERIFY(qobject_cast<VTOLLandingComplexItem *>(loaded.get()));
    QCOMPARE(loaded->lastSequenceNumber(), vtol.lastSequenceNumber() + 2);
}

QTEST_MAIN(LandingJsonTest)
#include "LandingJsonTest.moc"
