#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"
#include "ZVRMapCircle.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class ZVRMapCircleTest : public QObject
{
    Q_OBJECT

private slots:
    void circleStartsCleanWithRadiusFact();
    void circleRoundTrip();
    void circleLoadFailuresChangeNothing_data();
    void circleLoadFailuresChangeNothing();
    void fenceVersionAndInclusion();
    void fenceInclusionDirtyAndAssignment();
    void handWrittenFenceSavesBackUnchanged();
};

void ZVRMapCircleTest::circleStartsCleanWithRadiusFact()
{
    ZVRMapCircle circle(QGeoCoordinate(47, 8), 120.0, true, false);
    QVERIFY(!circle.dirty());
    QCOMPARE(circle.radius()->rawValue().toDouble(), 120.0);
    QCOMPARE(circle.radius()->name(), QStringLiteral("Radius"));
    QCOMPARE(circle.radius()->cookedUnits(), QStringLiteral("m"));
    QCOMPARE(circle.radius()->decimalPlaces(), 1);

    QSignalSpy dirtySpy(&circle, &ZVRMapCircle::dirtyChanged);
    QSignalSpy centerSpy(&circle, &ZVRMapCircle::centerChanged);
    circle.setCenter(QGeoCoordinate(47.1, 8));
    circle.setCenter(QGeoCoordinate(47.1, 8));
    QCOMPARE(centerSpy.count(), 1);
    QCOMPARE(dirtySpy.count(), 1);

    circle.setDirty(false);
    circle.radius()->setRawValue(130.0);
    QVERIFY(circle.dirty());

    ZVRMapCircle copy(circle);
    QVERIFY(!copy.dirty());
    QCOMPARE(copy.radius()->rawValue().toDouble(), 130.0);
    QVERIFY(copy.showRotation());
    QVERIFY(!copy.clockwiseRotation());
}

void ZVRMapCircleTest::circleRoundTrip()
{
    ZVRMapCircle circle(QGeoCoordinate(47.5, 8.5), 75.5, true, false);
    QJsonObject json{{"other", 1}};
    circle.saveToJson(json);
    QCOMPARE(json["other"].toInt(), 1);
    QCOMPARE(json["circle"].toObject()["center"].toArray(), (QJsonArray{47.5, 8.5}));
    QCOMPARE(json["circle"].toObject()["radius"].toDouble(), 75.5);

    ZVRMapCircle loaded;
    loaded.setInteractive(true);
    QString errorString;
    QVERIFY2(loaded.loadFromJson(json, errorString), qPrintable(errorString));
    QCOMPARE(loaded.center(), QGeoCoordinate(47.5, 8.5));
    QCOMPARE(loaded.radius()->rawValue().toDouble(), 75.5);
    QVERIFY(!loaded.interactive());
    QVERIFY(!loaded.showRotation());
    QVERIFY(loaded.clockwiseRotation());
    QVERIFY(loaded.dirty()); // the owner clears it when its whole load is done
}

void ZVRMapCircleTest::circleLoadFailuresChangeNothing_data()
{
    QTest::addColumn<QJsonObject>("circle");
    QTest::addColumn<QString>("message");

    QTest::newRow("altitude") << QJsonObject{{"center", QJsonArray{47.0, 8.0, 100.0}}, {"radius", 10.0}}
                              << "Coordinate array must contain 2 values";
    QTest::newRow("null longitude") << QJsonObject{{"center", QJsonArray{47.0, QJsonValue()}}, {"radius", 10.0}}
                                    << "Circle center has no valid latitude and longitude";
    QTest::newRow("radius 0") << QJsonObject{{"center", QJsonArray{47.0, 8.0}}, {"radius", 0.0}}
                              << "Circle radius must be a number above 0";
    QTest::newRow("negative radius") << QJsonObject{{"center", QJsonArray{47.0, 8.0}}, {"radius", -5.0}}
                                     << "Circle radius must be a number above 0";
    QTest::newRow("no radius") << QJsonObject{{"center", QJsonArray{47.0, 8.0}}}
                               << "The following required keys are missing: radius";
}

void ZVRMapCircleTest::circleLoadFailuresChangeNothing()
{
    QFETCH(QJsonObject, circle);
    QFETCH(QString, message);

    ZVRMapCircle target(QGeoCoordinate(1, 2), 30.0, false, true);
    QString errorString;
    QVERIFY(!target.loadFromJson(QJsonObject{{"circle", circle}}, errorString));
    QCOMPARE(errorString, message);
    QCOMPARE(target.center(), QGeoCoordinate(1, 2));
    QCOMPARE(target.radius()->rawValue().toDouble(), 30.0);
    QVERIFY(!target.dirty());
}

void ZVRMapCircleTest::fenceVersionAndInclusion()
{
    ZVRFenceCircle circle;
    QVERIFY(circle.inclusion());
    QString errorString;

    const QJsonObject block{{"center", QJsonArray{47.0, 8.0}}, {"radius", 10.0}};
    QVERIFY(!circle.loadFromJson(QJsonObject{{"version", 2}, {"inclusion", false}, {"circle", block}}, errorString));
    QCOMPARE(errorString, QStringLiteral("GeoFence Circle only supports version 1"));
    QVERIFY(circle.inclusion());

    // A missing "inclusion" fails before the circle block is looked at.
    QVERIFY(!circle.loadFromJson(QJsonObject{{"version", 1}, {"circle", "broken"}}, errorString));
    QCOMPARE(errorString, QStringLiteral("The following required keys are missing: inclusion"));

    QVERIFY2(circle.loadFromJson(QJsonObject{{"version", 1.0}, {"inclusion", false}, {"circle", block}}, errorString),
             qPrintable(errorString));
    QVERIFY(!circle.inclusion());

    ZVRFencePolygon polygon;
    QVERIFY(!polygon.loadFromJson(QJsonObject{{"version", 2}, {"inclusion", true}, {"polygon", QJsonArray()}}, true,
                                  errorString));
    QCOMPARE(errorString, QStringLiteral("GeoFence Polygon only supports version 1"));
}

void ZVRMapCircleTest::fenceInclusionDirtyAndAssignment()
{
    ZVRFenceCircle circle(QGeoCoordinate(47, 8), 50.0, false);
    QVERIFY(!circle.dirty());
    QSignalSpy inclusionSpy(&circle, &ZVRFenceCircle::inclusionChanged);
    QString errorString;
    QJsonObject json;
    circle.saveToJson(json);
    QVERIFY(circle.loadFromJson(json, errorString));
    QCOMPARE(inclusionSpy.count(), 0); // equal inclusion: nothing
    QVERIFY(!circle.dirty());

    circle.setInclusion(true);
    QCOMPARE(inclusionSpy.count(), 1);
    QVERIFY(circle.dirty());

    // Assignment from an identical circle still leaves the target dirty.
    ZVRFenceCircle same(QGeoCoordinate(47, 8), 50.0, true);
    circle.setDirty(false);
    circle = same;
    QVERIFY(circle.dirty());

    ZVRFencePolygon polygon(true);
    polygon.setInclusion(false);
    QVERIFY(polygon.dirty());
    ZVRFencePolygon copy(polygon);
    QVERIFY(!copy.inclusion());
}

void ZVRMapCircleTest::handWrittenFenceSavesBackUnchanged()
{
    const QByteArray text = R"({
        "polygons": [ { "version": 1, "inclusion": true,
                        "polygon": [[47.3977, 8.5456], [47.3987, 8.5466], [47.3967, 8.5476]] } ],
        "circles": [ { "version": 1, "inclusion": false,
                       "circle": { "center": [47.3980, 8.5460], "radius": 25.5 } } ]
    })";
    const QJsonObject fence = QJsonDocument::fromJson(text).object();
    QString errorString;

    ZVRFencePolygon polygon;
    const QJsonObject polygonJson = fence["polygons"].toArray().first().toObject();
    QVERIFY2(polygon.loadFromJson(polygonJson, true, errorString), qPrintable(errorString));
    QVERIFY(polygon.inclusion());
    QCOMPARE(polygon.count(), 3);

    ZVRFenceCircle circle;
    const QJsonObject circleJson = fence["circles"].toArray().first().toObject();
    QVERIFY2(circle.loadFromJson(circleJson, errorString), qPrintable(errorString));
    QVERIFY(!circle.inclusion());

    QJsonObject savedPolygon;
    polygon.saveToJson(savedPolygon);
    QJsonObject savedCircle;
    circle.saveToJson(savedCircle);
    QCOMPARE(savedPolygon, polygonJson);
    QCOMPARE(savedCircle, circleJson);
}

QTEST_GUILESS_MAIN(ZVRMapCircleTest)
#include "ZVRMapCircleTest.moc"
