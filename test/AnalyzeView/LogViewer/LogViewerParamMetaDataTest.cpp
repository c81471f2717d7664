#include "LogViewerParamMetaData.h"

#include <QtCore/QVariantMap>
#include <QtTest/QTest>

namespace {

const QString kTestMetaData = QStringLiteral(":/LogViewerTestMetaData");

QVariantMap parameterEntry(const QString &name, const QVariant &value, bool isFloat)
{
    return {{"name", name}, {"value", value}, {"isFloat", isFloat}, {"hasDefault", false}};
}

} // namespace

class LogViewerParamMetaDataTest : public QObject
{
    Q_OBJECT

private slots:
    void versionSearch_data();
    void versionSearch();
    void descriptionsComeFromTheChosenFile_data();
    void descriptionsComeFromTheChosenFile();
    void enrichesEveryParameter();
    void nothingToEnrich();
};

// Over the real resource names the firmware plugins compile in.
void LogViewerParamMetaDataTest::versionSearch_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("chosen"); // empty: none

    QTest::newRow("copter 4.5 exact") << "ArduCopter" << 4 << 5 << "Copter.4.5";
    QTest::newRow("copter 4.9 steps down") << "ArduCopter" << 4 << 9 << "Copter.4.8";
    QTest::newRow("copter 5.2 crosses a major") << "ArduCopter" << 5 << 2 << "Copter.4.8";
    QTest::newRow("copter 5.0 falls back to 4.0") << "ArduCopter" << 5 << 0 << "Copter.4.0";
    QTest::newRow("copter 4.0 falls back to 4.0") << "ArduCopter" << 4 << 0 << "Copter.4.0";
    QTest::newRow("sub 3.5 searches from 9.5") << "ArduSub" << 3 << 5 << "Sub.4.8";
    QTest::newRow("sub 4.3") << "ArduSub" << 4 << 3 << "Sub.4.1";
    QTest::newRow("rover 4.3") << "ArduRover" << 4 << 3 << "Rover.4.2";
    QTest::newRow("plane unknown version") << "ArduPlane" << -1 << -1 << "Plane.4.8";
    QTest::newRow("tracker is not a log vehicle") << "AntennaTracker" << 4 << 5 << "";
    QTest::newRow("empty vehicle") << "" << 4 << 5 << "";
    QTest::newRow("lower case") << "arducopter" << 4 << 5 << "";
}

void LogViewerParamMetaDataTest::versionSearch()
{
    QFETCH(QString, vehicle);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, chosen);

    const QString expected = chosen.isEmpty() ? QString()
                                              : QStringLiteral(":/FirmwarePlugin/APM/APMParameterFactMetaData.%1.json").arg(chosen);
    QCOMPARE(LogViewerParamMetaData::apmMetaDataFile(vehicle, major, minor), expected);
}

// The test files describe the same parameter differently, so the text shows which was read.
void LogViewerParamMetaDataTest::descriptionsComeFromTheChosenFile_data()
{
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("description");

    QTest::newRow("copter 4.5") << "ArduCopter" << 4 << 5 << "Capacity from Copter.4.5";
    QTest::newRow("copter 4.9") << "ArduCopter" << 4 << 9 << "Capacity from Copter.4.8";
    QTest::newRow("copter 4.6") << "ArduCopter" << 4 << 6 << "Capacity from Copter.4.5";
    QTest::newRow("sub 3.5") << "ArduSub" << 3 << 5 << "Capacity from Sub.4.8";
    QTest::newRow("sub 4.3") << "ArduSub" << 4 << 3 << "Capacity from Sub.4.1";
}

void LogViewerParamMetaDataTest::descriptionsComeFromTheChosenFile()
{
    QFETCH(QString, vehicle);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, description);

    QVariantList parameters{parameterEntry("BATT_CAPACITY", 5000.0, true)};
    LogViewerParamMetaData::enrichForAPM(parameters, vehicle, major, minor, kTestMetaData);
    const QVariantMap entry = parameters.at(0).toMap();
    QCOMPARE(entry.value("shortDescription").toString(), description);
    QCOMPARE(entry.value("units").toString(), QStringLiteral("mAh"));
    QCOMPARE(entry.value("value").toDouble(), 5000.0); // earlier keys kept
}

void LogViewerParamMetaDataTest::enrichesEveryParameter()
{
    QVariantList parameters{parameterEntry("BATT_MONITOR", 4, false), parameterEntry("NOT_IN_THE_FILE", 1.5, true)};
    LogViewerParamMetaData::enrichForAPM(parameters, "ArduCopter", 4, 8, kTestMetaData);

    const QVariantMap monitor = parameters.at(0).toMap();
    QCOMPARE(monitor.value("shortDescription").toString(), QStringLiteral("Monitor from Copter.4.8"));
    QCOMPARE(monitor.value("enumStrings").toStringList(), QStringList({"Disabled", "Analog voltage and current"}));
    QCOMPARE(monitor.value("enumValues").toList().size(), 2);
    QCOMPARE(monitor.value("enumValues").toList().at(1).toInt(), 4);

    // A name the file does not know still gets all five keys, with default content.
    const QVariantMap unknown = parameters.at(1).toMap();
    for (const char *key : {"decimalPlaces", "units", "shortDescription", "enumStrings", "enumValues"}) {
        QVERIFY2(unknown.contains(key), key);
    }
    QVERIFY(unknown.value("enumStrings").toStringList().isEmpty());

    QVariantList px4{parameterEntry("MPC_XY_VEL_MAX", 12.0, true)};
    LogViewerParamMetaData::enrichForPX4(px4);
    QVERIFY(!px4.at(0).toMap().value("shortDescription").toString().isEmpty());
}

void LogViewerParamMetaDataTest::nothingToEnrich()
{
    QVariantList empty;
    LogViewerParamMetaData::enrichForAPM(empty, "ArduCopter", 4, 5);
    LogViewerParamMetaData::enrichForPX4(empty);
    QVERIFY(empty.isEmpty());

    // An unknown vehicle leaves the entries as they were.
    const QVariantList original{parameterEntry("BATT_CAPACITY", 5000.0, true)};
    QVariantList parameters = original;
    LogViewerParamMetaData::enrichForAPM(parameters, "AntennaTracker", 4, 5);
    QCOMPARE(parameters, original);
}

QTEST_GUILESS_MAIN(LogViewerParamMetaDataTest)
#include "LogViewerParamMetaDataTest.moc"
