#include "PowerModulePresetController.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "ZvrTestMain.h"

// The power page's presets: the compiled-in list, and the all-or-nothing check of a file.
class PowerModulePresetControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void compiledInPresets();
    void malformedFileGivesNothing_data();
    void malformedFileGivesNothing();
};

void PowerModulePresetControllerTest::compiledInPresets()
{
    const QVariantList presets = PowerModulePresetController::loadPresets(QStringLiteral(":/json/PowerModulePresets.json"));
    QStringList names;
    for (const QVariant &preset : presets) {
        names.append(preset.toMap().value(QStringLiteral("name")).toString());
    }
    QCOMPARE(names, (QStringList{"3DR/Pixhawk Power Module", "Cube HV Power Module", "CUAV HV PM", "Holybro PM02/PM06/PM07",
                                 "Holybro PM08", "Matek H743/H7A3/F765-SE", "Blue Robotics Power Sense Module",
                                 "Navigator w/ Blue Robotics PSM"}));
    const QVariantMap cube = presets.at(1).toMap();
    QCOMPARE(cube.value(QStringLiteral("voltMult")).toDouble(), 12.02);
    QCOMPARE(cube.value(QStringLiteral("ampPerVolt")).toDouble(), 39.877);
    QCOMPARE(presets.at(6).toMap().value(QStringLiteral("ampOffset")).toDouble(), 0.33);
    QCOMPARE(presets.at(7).toMap().value(QStringLiteral("ampOffset")).toDouble(), 0.33);
}

void PowerModulePresetControllerTest::malformedFileGivesNothing_data()
{
    QTest::addColumn<QByteArray>("modules");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("logged");
    const QByteArray good = R"({"name": "A", "voltMult": 1, "ampPerVolt": 2, "ampOffset": 0})";
    const QByteArray header = R"("fileType": "PowerModulePresets", "version": 1)";
    QTest::newRow("extra key") << good + R"(, {"name": "B", "voltMult": 1, "ampPerVolt": 2, "ampOffset": 0, "x": 1})"
                               << header << "powerModules[1]:";
    QTest::newRow("missing key") << good + R"(, {"name": "B", "voltMult": 1, "ampPerVolt": 2})" << header
                                 << "powerModules[1]:";
    QTest::newRow("text number") << QByteArray(R"({"name": "B", "voltMult": "1", "ampPerVolt": 2, "ampOffset": 0})") << header
                                 << "powerModules[0]:";
    QTest::newRow("not an object") << good + ", 3" << header << "powerModules[1] is not an object";
    QTest::newRow("other file type") << good << QByteArray(R"("fileType": "Other", "version": 1)")
                                     << "Incorrect file type key expected:PowerModulePresets actual:Other";
    QTest::newRow("other version") << good << QByteArray(R"("fileType": "PowerModulePresets", "version": 2)")
                                    << "File version 2 is newer than current supported version 1";
}

void PowerModulePresetControllerTest::malformedFileGivesNothing()
{
    QFETCH(QByteArray, modules);
    QFETCH(QByteArray, header);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("presets.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{" + header + R"(, "powerModules": [)" + modules + "]}");
    file.close();
    // Each malformed file is reported once, saying what is wrong with it.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(logged)));
    QCOMPARE(PowerModulePresetController::loadPresets(file.fileName()), QVariantList());
}

QTEST_GUILESS_MAIN(PowerModulePresetControllerTest)
#include "PowerModulePresetControllerTest.moc"
