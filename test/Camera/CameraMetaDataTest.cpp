#include "CameraMetaData.h"
#include "ZVRCameraManager.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// The built-in camera catalogue and how a faulty catalogue file is refused as a whole.
class CameraMetaDataTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedCatalogue();
    void faultyFileGivesEmptyCatalogue_data();
    void faultyFileGivesEmptyCatalogue();

private:
    QTemporaryDir _dir;
};

namespace {

QJsonObject validEntry()
{
    return QJsonObject{
        {"canonicalName", "Test Cam"}, {"brand", "Test"}, {"model", "Cam"}, {"sensorWidth", 6.0},
        {"sensorHeight", 4.0}, {"imageWidth", 4000}, {"imageHeight", 3000}, {"focalLength", 5.0},
        {"landscape", true}, {"fixedOrientation", false}, {"minTriggerInterval", 0.5},
        {"deprecatedTranslatedName", ""},
    };
}

QJsonObject catalogue(const QJsonArray &entries)
{
    return QJsonObject{{"fileType", "CameraMetaData"}, {"version", 1}, {"cameraMetaData", entries}};
}

} // namespace

void CameraMetaDataTest::shippedCatalogue()
{
    ZVRCameraManager manager(nullptr);
    const QVariantList list = manager.cameraList();
    QCOMPARE(list.count(), 35);

    QStringList names;
    for (const QVariant &v : list) {
        names.append(v.value<CameraMetaData *>()->canonicalName());
    }
    QCOMPARE(names.first(), QStringLiteral("Canon S100 PowerShot"));
    QCOMPARE(names.at(11), QStringLiteral("Sentera 6X Sensor"));
    QCOMPARE(names.last(), QStringLiteral("Workswell Wiris Security Visual Camera"));

    const auto *sony = list.at(17).value<CameraMetaData *>();
    QCOMPARE(sony->canonicalName(), QStringLiteral("Sony a7R II Zeiss 21mm f/2.8"));
    QCOMPARE(sony->brand(), QStringLiteral("Sony"));
    QCOMPARE(sony->model(), QStringLiteral("a7R II Zeiss 21mm f/2.8"));
    QCOMPARE(sony->sensorWidth(), 35.814);
    QCOMPARE(sony->sensorHeight(), 23.876);
    QCOMPARE(sony->imageWidth(), 7952.0);
    QCOMPARE(sony->imageHeight(), 5304.0);
    QCOMPARE(sony->focalLength(), 21.0);
    QVERIFY(sony->landscape());
    QVERIFY(sony->fixedOrientation());
    QCOMPARE(sony->minTriggerInterval(), 1.0);
    QCOMPARE(sony->deprecatedTranslatedName(), sony->canonicalName());
    QVERIFY(list.at(11).value<CameraMetaData *>()->deprecatedTranslatedName().isEmpty());

    // The same objects for every manager: the file is read once.
    ZVRCameraManager other(nullptr);
    const QVariantList again = other.cameraList();
    QCOMPARE(again.count(), 35);
    QCOMPARE(again.first().value<CameraMetaData *>(), list.first().value<CameraMetaData *>());
}

void CameraMetaDataTest::faultyFileGivesEmptyCatalogue_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<int>("count");

    QJsonObject extraKey = validEntry();
    extraKey["colour"] = "red";
    QJsonObject numericFlag = validEntry();
    numericFlag["landscape"] = 1;
    QJsonObject noDeprecated = validEntry();
    noDeprecated.remove("deprecatedTranslatedName");
    QJsonObject wrongVersion = catalogue({validEntry()});
    wrongVersion["version"] = 2;
    QJsonObject wrongType = catalogue({validEntry()});
    wrongType["fileType"] = "Other";
    QJsonObject extraRootKey = catalogue({validEntry()});
    extraRootKey["extra"] = 1;
    QJsonObject commented = validEntry();
    commented["comment"] = "allowed";

    QTest::newRow("valid, empty deprecated name") << catalogue({validEntry(), commented}) << 2;
    QTest::newRow("extra key in second entry") << catalogue({validEntry(), extraKey}) << 0;
    QTest::newRow("landscape as number") << catalogue({numericFlag}) << 0;
    QTest::newRow("no deprecated name") << catalogue({noDeprecated}) << 0;
    QTest::newRow("entry not an object") << catalogue({validEntry(), 3}) << 0;
    QTest::newRow("version 2") << wrongVersion << 0;
    QTest::newRow("other file type") << wrongType << 0;
    QTest::newRow("extra root key") << extraRootKey << 0;
}

void CameraMetaDataTest::faultyFileGivesEmptyCatalogue()
{
    QFETCH(QJsonObject, root);
    QFETCH(int, count);

    QVERIFY(_dir.isValid());
    const QString fileName = _dir.filePath(QStringLiteral("%1.json").arg(QTest::currentDataTag()).replace(' ', '_'));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
    file.close();

    const QList<CameraMetaData *> cameras = CameraMetaData::parseCameraMetaData(fileName);
    QCOMPARE(cameras.count(), count);
    qDeleteAll(cameras);
}

QTEST_GUILESS_MAIN(CameraMetaDataTest)
#include "CameraMetaDataTest.moc"
