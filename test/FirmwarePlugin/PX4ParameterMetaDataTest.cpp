#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

#include "LogCapture.h"
#include "PX4ParameterMetaData.h"

// PX4's parameter metadata file read into per-parameter metadata.
class PX4ParameterMetaDataTest : public QObject
{
    Q_OBJECT

private slots:
    void compiledInFile();
    void fixtures_data();
    void fixtures();
    void postProcessing();
    void oneFileForAFleet();

private:
    // A metadata object loaded from the given text.
    std::unique_ptr<PX4ParameterMetaData> load(const QByteArray &json);

    QTemporaryDir _dir;
    int _files = 0;
};

std::unique_ptr<PX4ParameterMetaData> PX4ParameterMetaDataTest::load(const QByteArray &json)
{
    QFile file(_dir.filePath(QStringLiteral("meta%1.json").arg(_files++)));
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
        return nullptr;
    }
    file.close();
    auto metaData = std::make_unique<PX4ParameterMetaData>();
    metaData->loadParameterFactMetaDataFile(file.fileName());
    return metaData;
}

void PX4ParameterMetaDataTest::compiledInFile()
{
    PX4ParameterMetaData metaData;
    metaData.loadParameterFactMetaDataFile(QStringLiteral(":/FirmwarePlugin/PX4/PX4ParameterFactMetaData.json"));
    QVERIFY(metaData.parsedCount() > 20);
    for (const char *name : {"MPC_XY_VEL_MAX", "FW_AIRSPD_MAX", "FW_AIRSPD_MIN", "PD_GRIPPER_EN", "LND_FLIGHT_T_HI",
                             "LND_FLIGHT_T_LO", "COM_DISARM_LAND", "COM_LOW_BAT_ACT", "BAT_LOW_THR", "BAT_CRIT_THR",
                             "BAT_EMERGEN_THR", "NAV_DLL_ACT", "COM_DL_LOSS_T", "RTL_RETURN_ALT", "GF_ACTION",
                             "GF_MAX_HOR_DIST", "GF_MAX_VER_DIST", "MPC_LAND_SPEED", "RTL_PLD_MD"}) {
        const FactMetaData *fact = metaData.getMetaDataForFact(QString::fromLatin1(name), FactMetaData::valueTypeDouble);
        QVERIFY2(fact->name() == QLatin1String(name), name);
        QVERIFY2(!fact->shortDescription().isEmpty(), name);
    }
    const FactMetaData *airspeed = metaData.getMetaDataForFact(QStringLiteral("FW_AIRSPD_MIN"), FactMetaData::valueTypeFloat);
    QCOMPARE(airspeed->rawDefaultValue().toDouble(), 10.0);
    QCOMPARE(airspeed->rawMin().toDouble(), 0.5);
    QCOMPARE(metaData.getMetaDataForFact(QStringLiteral("GF_ACTION"), FactMetaData::valueTypeInt32)->enumStrings().size(), 6);
    QCOMPARE(metaData.getMetaDataForFact(QStringLiteral("SDLOG_PROFILE"), FactMetaData::valueTypeInt32)->bitmaskStrings().size(), 5);
}

void PX4ParameterMetaDataTest::fixtures_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("parsed");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no version") << QByteArray(R"({"parameters":[{"name":"A","type":"Float"}]})") << 0
                                << QStringLiteral("Parameter JSON version too old: 0");
    QTest::newRow("non-object elements and nameless objects")
        << QByteArray(R"({"version":1,"parameters":["A",5,{"type":"Float"},{"name":"","type":"Float"},{"name":"B","type":"Int32"}]})")
        << 1 << QString();
    QTest::newRow("unknown type") << QByteArray(R"({"version":1,"parameters":[{"name":"C","type":"Text"}]})") << 0
                                  << QStringLiteral("Skipping invalid parameter metadata: \"C\"");
    QTest::newRow("duplicate") << QByteArray(R"({"version":1,"parameters":[{"name":"D","type":"Float","shortDesc":"first"},
                                              {"name":"D","type":"Float","shortDesc":"second"}]})")
                               << 1 << QStringLiteral("Duplicate parameter: \"D\"");
}

void PX4ParameterMetaDataTest::fixtures()
{
    QFETCH(QByteArray, json);
    QFETCH(int, parsed);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    if (QTest::currentDataTag() == QLatin1String("unknown type")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown type")));
    }
    std::unique_ptr<PX4ParameterMetaData> metaData = load(json);
    QVERIFY(metaData);
    QCOMPARE(metaData->parsedCount(), parsed);
    if (QTest::currentDataTag() == QLatin1String("duplicate")) {
        QCOMPARE(metaData->getMetaDataForFact(QStringLiteral("D"), FactMetaData::valueTypeFloat)->shortDescription(),
                 QStringLiteral("second"));
    }
}

void PX4ParameterMetaDataTest::postProcessing()
{
    std::unique_ptr<PX4ParameterMetaData> metaData = load(R"({"version":1,"parameters":[
        {"name":"OTHER","type":"Float","category":"Other","shortDesc":"one\ntwo"},
        {"name":"NONE","type":"Float","longDesc":"a\nb\nc"},
        {"name":"SYS","type":"Int32","category":"System"},
        {"name":"DEV","type":"Int32","category":"Developer","volatile":true}]})");
    QVERIFY(metaData);
    const auto get = [&metaData](const char *name) {
        return metaData->getMetaDataForFact(QString::fromLatin1(name), FactMetaData::valueTypeInt32);
    };
    QCOMPARE(get("OTHER")->category(), QStringLiteral("Standard"));
    QCOMPARE(get("OTHER")->shortDescription(), QStringLiteral("one two"));
    QCOMPARE(get("NONE")->category(), QStringLiteral("Standard"));
    QCOMPARE(get("NONE")->longDescription(), QStringLiteral("a b c"));
    QCOMPARE(get("SYS")->category(), QStringLiteral("System"));
    QVERIFY(!get("SYS")->readOnly());
    QCOMPARE(get("DEV")->category(), QStringLiteral("Developer"));
    QVERIFY(get("DEV")->readOnly());

    // Not in the file: plain metadata of the reported type, still in the standard category.
    FactMetaData *absent = get("ABSENT");
    QCOMPARE(absent->type(), FactMetaData::valueTypeInt32);
    QCOMPARE(absent->category(), QStringLiteral("Standard"));
}

// Every vehicle of a fleet loads the same file: its faults are logged once, and each vehicle
// still gets metadata of its own.
void PX4ParameterMetaDataTest::oneFileForAFleet()
{
    QFile file(_dir.filePath(QStringLiteral("fleet.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"version":1,"parameters":[{"name":"D","type":"Float","shortDesc":"first"},
        {"name":"D","type":"Float","shortDesc":"second"},{"name":"E","type":"Text"}]})");
    file.close();
    LogCapture log;
    PX4ParameterMetaData first;
    PX4ParameterMetaData second;
    first.loadParameterFactMetaDataFile(file.fileName());
    second.loadParameterFactMetaDataFile(file.fileName());
    QCOMPARE(log.count(QStringLiteral("Duplicate parameter")), 1);
    QCOMPARE(log.count(QStringLiteral("Skipping invalid parameter metadata")), 1);
    QCOMPARE(first.parsedCount(), 1);
    QCOMPARE(second.parsedCount(), 1);

    FactMetaData *mine = first.getMetaDataForFact(QStringLiteral("D"), FactMetaData::valueTypeFloat);
    FactMetaData *theirs = second.getMetaDataForFact(QStringLiteral("D"), FactMetaData::valueTypeFloat);
    QVERIFY(mine != theirs);
    QCOMPARE(theirs->shortDescription(), QStringLiteral("second"));
    mine->setVehicleRawDefaultValue(3.0f);
    QVERIFY(theirs->rawDefaultValue() != mine->rawDefaultValue());
    // The unusable entry stands as plain metadata of the reported type.
    QCOMPARE(second.getMetaDataForFact(QStringLiteral("E"), FactMetaData::valueTypeInt32)->type(),
             FactMetaData::valueTypeInt32);
}

QTEST_GUILESS_MAIN(PX4ParameterMetaDataTest)
#include "PX4ParameterMetaDataTest.moc"
