#include "MarkingTranslator.h"
#include "MissionCmdParamInfo.h"
#include "MissionCommandUIInfo.h"
#include "TestWait.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

// Loading, copying and overriding one mission command description.
class MissionCommandUIInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void loadErrors_data();
    void loadErrors();
    void loadDefaults();
    void paramRemoveList_data();
    void paramRemoveList();
    void overrideShowsParamAgain();
    void copyOwnsItsParams();

private:
    static QJsonObject _json(const char *text) { return QJsonDocument::fromJson(text).object(); }
};

void MissionCommandUIInfoTest::loadErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fullObject");
    QTest::addColumn<QString>("error");

    QTest::newRow("base object with only id") << QByteArray(R"({"id": 16})") << true
                                             << QStringLiteral(" The following required keys are missing: rawName");
    QTest::newRow("override names itself") << QByteArray(R"({"id": 16, "friendlyName": "Waypoint"})") << false
                                          << QStringLiteral(" Only the full object should specify rawName or friendlyName");
    QTest::newRow("override with rawName") << QByteArray(R"({"id": 16, "rawName": "X"})") << false
                                          << QStringLiteral(" Only the full object should specify rawName or friendlyName");
    QTest::newRow("Comment is not comment") << QByteArray(R"({"id": 16, "rawName": "X", "Comment": 1})") << true
                                           << QStringLiteral(" Unknown key: Comment");
    QTest::newRow("friendly edit without friendly name")
        << QByteArray(R"({"id": 16, "rawName": "MAV_CMD_X", "friendlyEdit": true})") << true
        << QStringLiteral("MAV_CMD_X Missing friendlyName for friendly edit");
    QTest::newRow("wrong type") << QByteArray(R"({"id": "16", "rawName": "X"})") << true
                               << QStringLiteral(" Incorrect value type - key:type:expected id:String:Double");
    QTest::newRow("unknown param key") << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param2": {"label": "A", "lable": 1}})")
                                      << true << QStringLiteral("R Unknown param key: lable");
    QTest::newRow("param without label") << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param3": {"units": "m"}})")
                                        << true << QStringLiteral("R param object missing label key: param3");
    QTest::newRow("null default without nanUnchanged")
        << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param4": {"label": "A", "default": null}})") << true
        << QStringLiteral("Param 4 default value was null/NaN but NaN is not allowed");
    QTest::newRow("choices count mismatch")
        << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param2": {"label": "S", "enumStrings": "On,Off", "enumValues": "1"}})")
        << true << QStringLiteral("R Enum strings/values count mismatch - label: 'S' strings: 'On,Off'[2] values: '1'[1]");
    QTest::newRow("choice value not a number")
        << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param2": {"label": "S", "enumStrings": "On,Off", "enumValues": "1,x"}})")
        << true << QStringLiteral("R Bad enumValue: x");
    QTest::newRow("null limit") << QByteArray(R"({"id": 1, "rawName": "R", "friendlyName": "F", "param1": {"label": "A", "min": null}})")
                               << true << QStringLiteral("R Incorrect value type - key:type:expected min:NULL:Double");
    QTest::newRow("override error carries no name") << QByteArray(R"({"id": 1, "param1": {"label": "A", "max": "9"}})")
                                                   << false << QStringLiteral(" Incorrect value type - key:type:expected max:String:Double");
}

void MissionCommandUIInfoTest::loadErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, fullObject);
    QFETCH(QString, error);

    MissionCommandUIInfo uiInfo;
    QString errorString;
    QVERIFY(!uiInfo.loadJsonInfo(QJsonDocument::fromJson(json).object(), fullObject, errorString));
    QCOMPARE(errorString, error);
}

void MissionCommandUIInfoTest::loadDefaults()
{
    const MarkingTranslator translator("MissionCommandUIInfo");
    MissionCommandUIInfo uiInfo;
    QString errorString;
    QVERIFY2(uiInfo.loadJsonInfo(_json(R"({"id": 22, "rawName": "MAV_CMD_NAV_TAKEOFF", "comment": [1, 2], "friendlyEdit": false,
        "param1": {"label": "Only label", "comment": {}},
        "param4": {"label": "Yaw", "nanUnchanged": true, "default": null, "enumStrings": "A，B、 C", "enumValues": "1, 2,3"}})"),
                                 true, errorString),
             qPrintable(errorString));
    QCOMPARE(uiInfo.command(), 22);
    QCOMPARE(uiInfo.friendlyName(), QStringLiteral("MAV_CMD_NAV_TAKEOFF"));
    // Shown beside the file's categories, which are translated as the file is read.
    QCOMPARE(uiInfo.category(), QStringLiteral("uk:Advanced"));
    MissionCommandUIInfo overrideOnly;
    QVERIFY2(overrideOnly.loadJsonInfo(_json(R"({"id": 22})"), false, errorString), qPrintable(errorString));
    QCOMPARE(overrideOnly.category(), QStringLiteral("uk:Advanced"));
    // A described parameter means friendly editing, whatever the object says.
    QVERIFY(uiInfo.friendlyEdit());
    QVERIFY(!uiInfo.specifiesCoordinate());

    bool shown = false;
    MissionCmdParamInfo *onlyLabel = uiInfo.paramInfoForIndex(1, shown);
    QVERIFY(onlyLabel && shown);
    QCOMPARE(onlyLabel->defaultValue(), 0.0);
    QCOMPARE(onlyLabel->decimalPlaces(), -1);
    QVERIFY(onlyLabel->enumStrings().isEmpty() && onlyLabel->units().isEmpty());
    QCOMPARE(onlyLabel->min(), std::numeric_limits<double>::lowest());
    QCOMPARE(onlyLabel->max(), std::numeric_limits<double>::max());
    QVERIFY(std::isnan(onlyLabel->userMin()) && std::isnan(onlyLabel->userMax()));

    MissionCmdParamInfo *yaw = uiInfo.paramInfoForIndex(4, shown);
    QVERIFY(yaw && shown);
    QVERIFY(std::isnan(yaw->defaultValue()));
    QCOMPARE(yaw->enumStrings(), QStringList({"A", "B", "C"}));
    QCOMPARE(yaw->enumValues(), (QVariantList{1.0, 2.0, 3.0}));

    QVERIFY(!uiInfo.paramInfoForIndex(2, shown));
    QVERIFY(!shown);
}

void MissionCommandUIInfoTest::paramRemoveList_data()
{
    QTest::addColumn<QString>("paramRemove");
    QTest::addColumn<QList<int>>("removed");

    QTest::newRow("empty piece counts as 0") << QStringLiteral("1,,4") << QList<int>({1, 0, 4});
    QTest::newRow("repeat kept") << QStringLiteral("1,1") << QList<int>({1, 1});
}

void MissionCommandUIInfoTest::paramRemoveList()
{
    QFETCH(QString, paramRemove);
    QFETCH(QList<int>, removed);

    QJsonObject json = _json(R"({"id": 16, "param1": {"label": "Hold"}})");
    json.insert(QStringLiteral("paramRemove"), paramRemove);
    MissionCommandUIInfo uiInfo;
    QString errorString;
    QVERIFY2(uiInfo.loadJsonInfo(json, false, errorString), qPrintable(errorString));
    QCOMPARE(uiInfo.removedParams(), removed);

    bool shown = true;
    QVERIFY(uiInfo.paramInfoForIndex(1, shown));
    QVERIFY(!shown); // described, but hidden
}

void MissionCommandUIInfoTest::overrideShowsParamAgain()
{
    MissionCommandUIInfo base;
    MissionCommandUIInfo hides;
    MissionCommandUIInfo describes;
    QString errorString;
    QVERIFY(base.loadJsonInfo(_json(R"({"id": 16, "rawName": "R", "friendlyName": "F", "category": "Basic",
        "param2": {"label": "Base"}})"), true, errorString));
    QVERIFY(hides.loadJsonInfo(_json(R"({"id": 16, "paramRemove": "2"})"), false, errorString));
    QVERIFY(describes.loadJsonInfo(_json(R"({"id": 16, "paramRemove": "2", "description": "D",
        "param2": {"label": "Override"}})"), false, errorString));

    MissionCommandUIInfo merged;
    merged = base;
    merged._overrideInfo(&hides);
    bool shown = true;
    QCOMPARE(merged.paramInfoForIndex(2, shown)->label(), QStringLiteral("Base"));
    QVERIFY(!shown);

    // One override that hides and describes param 2 leaves it shown with its own description.
    merged._overrideInfo(&describes);
    MissionCmdParamInfo *param2 = merged.paramInfoForIndex(2, shown);
    QVERIFY(shown);
    QCOMPARE(param2, describes.paramInfoForIndex(2, shown));
    QCOMPARE(merged.description(), QStringLiteral("D"));
    QCOMPARE(merged.category(), QStringLiteral("Basic")); // overrides cannot take keys away
    // The base's description stays untouched.
    QCOMPARE(base.paramInfoForIndex(2, shown)->label(), QStringLiteral("Base"));
    QVERIFY(base.description().isEmpty());
}

void MissionCommandUIInfoTest::copyOwnsItsParams()
{
    auto *original = new MissionCommandUIInfo;
    QString errorString;
    QVERIFY(original->loadJsonInfo(_json(R"({"id": 178, "rawName": "R", "friendlyName": "F",
        "param1": {"label": "Type", "enumStrings": "Air,Ground", "enumValues": "0,1", "userMax": 3, "advanced": true}})"),
                                   true, errorString));
    MissionCommandUIInfo copy;
    copy = *original;
    delete original;
    bool shown = false;
    MissionCmdParamInfo *type = copy.paramInfoForIndex(1, shown);
    QVERIFY(type && shown);
    QCOMPARE(type->parent(), &copy);
    QCOMPARE(type->enumStrings(), QStringList({"Air", "Ground"}));
    QCOMPARE(type->userMax(), 3.0);
    QVERIFY(type->advanced());
    QCOMPARE(copy.rawName(), QStringLiteral("R"));
}

QTEST_GUILESS_MAIN(MissionCommandUIInfoTest)
#include "MissionCommandUIInfoTest.moc"
