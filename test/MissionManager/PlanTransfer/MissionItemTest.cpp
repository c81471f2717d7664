#include "MissionItem.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

// One mission item: its JSON object, the waypoint text line and the values derived from it.
class MissionItemTest : public QObject
{
    Q_OBJECT

private slots:
    void saveLoadRoundTrip();
    void jsonLoad_data();
    void jsonLoad();
    void textLine_data();
    void textLine();
    void derivedValueSignals();
    void copyKeepsEverything();
};

void MissionItemTest::saveLoadRoundTrip()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MissionItem item(7, MAV_CMD_NAV_LOITER_TIME, MAV_FRAME_GLOBAL, 1, nan, 3, 4, 47.25, 8.5, 30, false, false);
    QJsonObject json;
    item.save(json);
    QCOMPARE(json["doJumpId"].toInt(), 7);
    QCOMPARE(json["type"].toString(), QStringLiteral("SimpleItem"));

    // Through text as a plan file would: NaN is written as null and reads back as NaN.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    QVERIFY(reread["params"].toArray()[1].isNull());
    MissionItem loaded;
    QString errorString;
    QVERIFY2(loaded.load(reread, 3, errorString), qPrintable(errorString));
    QCOMPARE(loaded.sequenceNumber(), 3);
    QCOMPARE(loaded.doJumpId(), 7);
    QCOMPARE(loaded.command(), MAV_CMD_NAV_LOITER_TIME);
    QCOMPARE(loaded.frame(), MAV_FRAME_GLOBAL);
    QVERIFY(!loaded.autoContinue());
    QVERIFY(std::isnan(loaded.param2()));
    QCOMPARE(loaded.param5(), 47.25);
    QCOMPARE(loaded.param7(), 30.0);

    MissionItem defaults;
    QJsonObject defaultJson;
    defaults.save(defaultJson);
    QCOMPARE(defaultJson["frame"].toInt(), 3);
    QCOMPARE(defaultJson["command"].toInt(), 16);
    QCOMPARE(defaultJson["autoContinue"].toBool(), true);
    QCOMPARE(defaultJson["doJumpId"].toInt(), 0);
    QCOMPARE(defaultJson["params"].toArray(), (QJsonArray{0, 0, 0, 0, 0, 0, 0}));
}

void MissionItemTest::jsonLoad_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // empty: loads
    QTest::addColumn<double>("param5");
    QTest::addColumn<int>("doJumpId");

    QTest::newRow("current form") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"doJumpId":4,"params":[0,0,0,0,1,2,3]})")
                                  << QString() << 1.0 << 4;
    QTest::newRow("no doJumpId") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0,1,2,3]})")
                                 << QString() << 1.0 << -1;
    QTest::newRow("oldest form") << QByteArray(R"({"type":"missionItem","frame":3,"command":16,"autoContinue":true,"param1":0,"param2":0,"param3":0,"param4":0,"coordinate":[47.1,8.5,30]})")
                                 << QString() << 47.1 << -1;
    QTest::newRow("string as sixth param reads 0") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0,1,"x",3]})")
                                                   << QString() << 1.0 << -1;
    QTest::newRow("six params") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0,1,2]})")
                                << QStringLiteral("params key must contains 7 values") << 0.0 << 0;
    QTest::newRow("params and coordinate") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0,1,2,3],"coordinate":[1,2,3]})")
                                           << QStringLiteral("params key must contains 7 values") << 0.0 << 0;
    QTest::newRow("string as second param") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,"x",0,0,1,2,3]})")
                                            << QStringLiteral("Param 2 incorrect type 3, must be double or null") << 0.0 << 0;
    QTest::newRow("complex item") << QByteArray(R"({"type":"ComplexItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0,1,2,3]})")
                                  << QStringLiteral("Type found: ComplexItem must be: SimpleItem") << 0.0 << 0;
    QTest::newRow("two-value coordinate") << QByteArray(R"({"type":"SimpleItem","frame":3,"command":16,"autoContinue":true,"params":[0,0,0,0],"coordinate":[1,2]})")
                                          << QStringLiteral("Coordinate array must contain 3 values") << 0.0 << 0;
    QTest::newRow("missing frame") << QByteArray(R"({"type":"SimpleItem","command":16,"autoContinue":true,"params":[0,0,0,0,1,2,3]})")
                                   << QStringLiteral("*") << 0.0 << 0;
}

void MissionItemTest::jsonLoad()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(double, param5);
    QFETCH(int, doJumpId);

    MissionItem item(9, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, 5, 0, 0, 0, 0, 0, 0, true, false);
    QString errorString;
    const bool loaded = item.load(QJsonDocument::fromJson(json).object(), 2, errorString);
    if (error.isEmpty()) {
        QVERIFY2(loaded, qPrintable(errorString));
        QCOMPARE(item.sequenceNumber(), 2);
        QCOMPARE(item.command(), MAV_CMD_NAV_WAYPOINT);
        QCOMPARE(item.param5(), param5);
        QCOMPARE(item.doJumpId(), doJumpId);
    } else {
        QVERIFY(!loaded);
        if (error != QLatin1String("*")) {
            QCOMPARE(errorString, error);
        }
        QVERIFY(!errorString.isEmpty());
        // A failed load leaves the item as it was.
        QCOMPARE(item.sequenceNumber(), 9);
        QCOMPARE(item.command(), MAV_CMD_DO_JUMP);
        QCOMPARE(item.param1(), 5.0);
    }
}

void MissionItemTest::textLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("loads");

    QTest::newRow("twelve fields") << QStringLiteral("0\t1\t3\t16\t0\t0\t0\t0\t47.1\t8.5\t30\t1") << true;
    QTest::newRow("eleven fields") << QStringLiteral("0\t1\t3\t16\t0\t0\t0\t0\t47.1\t8.5\t30") << false;
    QTest::newRow("empty line") << QString() << false;
}

void MissionItemTest::textLine()
{
    QFETCH(QString, line);
    QFETCH(bool, loads);

    MissionItem item(4, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, 5, 0, 0, 0, 0, 0, 0, false, false);
    QTextStream stream(&line);
    QCOMPARE(item.load(stream), loads);
    if (loads) {
        QCOMPARE(item.sequenceNumber(), 0);
        QVERIFY(item.isCurrentItem());
        QCOMPARE(item.frame(), MAV_FRAME_GLOBAL_RELATIVE_ALT);
        QCOMPARE(item.command(), MAV_CMD_NAV_WAYPOINT);
        QCOMPARE(item.param5(), 47.1);
        QCOMPARE(item.param6(), 8.5);
        QCOMPARE(item.param7(), 30.0);
        QVERIFY(item.autoContinue());
    } else {
        QCOMPARE(item.sequenceNumber(), 4);
        QCOMPARE(item.command(), MAV_CMD_DO_JUMP);
    }
}

void MissionItemTest::derivedValueSignals()
{
    MissionItem item(0, MAV_CMD_DO_MOUNT_CONTROL, MAV_FRAME_MISSION, 0, 0, 0, 0, 0, 0, MAV_MOUNT_MODE_MAVLINK_TARGETING,
                     true, false);
    QSignalSpy pitch(&item, &MissionItem::specifiedGimbalPitchChanged);
    QSignalSpy yaw(&item, &MissionItem::specifiedGimbalYawChanged);
    item.setParam1(-45);
    item.setParam3(90);
    QCOMPARE(pitch.count(), 1);
    QCOMPARE(pitch.first().first().toDouble(), -45.0);
    QCOMPARE(yaw.first().first().toDouble(), 90.0);

    item.setParam7(0); // no longer targeting: nothing derived
    item.setParam1(-30);
    QCOMPARE(pitch.count(), 1);
    QVERIFY(std::isnan(item.specifiedGimbalPitch()));

    MissionItem speed(0, MAV_CMD_DO_CHANGE_SPEED, MAV_FRAME_MISSION, 1, -1, 0, 0, 0, 0, 0, true, false);
    QVERIFY(std::isnan(speed.specifiedFlightSpeed()));
    QSignalSpy speedSpy(&speed, &MissionItem::specifiedFlightSpeedChanged);
    speed.setParam2(12);
    QCOMPARE(speedSpy.count(), 1);
    QCOMPARE(speed.specifiedFlightSpeed(), 12.0);

    MissionItem position(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL, 0, 0, 0, 0, std::nan(""), 8, 30, true, false);
    QVERIFY(!position.coordinate().isValid());
    position.setParam5(47);
    QCOMPARE(position.coordinate(), QGeoCoordinate(47, 8, 30));
}

void MissionItemTest::copyKeepsEverything()
{
    MissionItem item(5, MAV_CMD_DO_JUMP, MAV_FRAME_MISSION, 2, 3, 0, 0, 0, 0, 0, false, true);
    MissionItem copy(item);
    QCOMPARE(copy.sequenceNumber(), 5);
    QCOMPARE(copy.command(), MAV_CMD_DO_JUMP);
    QCOMPARE(copy.frame(), MAV_FRAME_MISSION);
    QCOMPARE(copy.param2(), 3.0);
    QVERIFY(!copy.autoContinue());
    QVERIFY(copy.isCurrentItem());
}

QTEST_GUILESS_MAIN(MissionItemTest)
#include "MissionItemTest.moc"
