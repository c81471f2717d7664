#include "Actuators.h"
#include "CompInfoActuators.h"
#include "CompInfoGeneral.h"
#include "CompInfoParam.h"
#include "LogCapture.h"
#include "TestFirmwarePlugin.h"
#include "Vehicle.h"
#include "VehicleTestSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include "LogCapture.h"

#include <QtTest/QTest>

#include <memory>

// The metadata records: the general file's per-type locations, parameter metadata from a
// component's file (with "{n}" patterns) or its fallbacks, and the actuator metadata.
class CompInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void general_data();
    void general();
    void generalSetUrisClearsUnlisted();

    void paramVersions_data();
    void paramVersions();
    void paramIndexedPatterns();
    void paramNonObjectStopsLoading();
    void paramFileGapsFilledFromFirmware();
    void paramDefaultsForOtherComponent();
    void paramFirmwareMetaDataLoadedOnce();
    void paramWithoutFirmwareMetaData();

    void actuatorsLoad();
    void compInfoActuatorsCreatesOnce();

private:
    QString writeJson(const QString &name, const QJsonObject &object);
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir _settingsDir;
    std::unique_ptr<QTemporaryDir> _files;
    Vehicle *_vehicle = nullptr;
};

void CompInfoTest::initTestCase()
{
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
    TestFirmwarePlugin::instance();
}

void CompInfoTest::init()
{
    _files = std::make_unique<QTemporaryDir>();
    QVERIFY(_files->isValid());
    TestFirmwarePlugin::instance()->reset();
    _vehicle = new Vehicle(TestFirmwarePlugin::kAutopilot, MAV_TYPE_QUADROTOR);
}

void CompInfoTest::cleanup()
{
    delete _vehicle;
    _vehicle = nullptr;
    TestFirmwarePlugin::instance()->reset();
}

QString CompInfoTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = _files->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

QString CompInfoTest::writeJson(const QString &name, const QJsonObject &object)
{
    return writeFile(name, QJsonDocument(object).toJson());
}

void CompInfoTest::general_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<uint>("crc");
    QTest::addColumn<QString>("translationUri");
    QTest::addColumn<bool>("schemaWarning");

    const auto file = [](const QByteArray &entries, int version = 1) {
        return QByteArray("{\"version\": ") + QByteArray::number(version) + ", \"metadataTypes\": [" + entries + "]}";
    };
    QTest::newRow("complete entry") << file(R"({"type": 1, "uri": "mftp://p.json", "fileCrc": 12, "translationUri": "http://t"})")
                                    << true << "mftp://p.json" << 12u << "http://t" << false;
    QTest::newRow("crc 0 counts") << file(R"({"type": 1, "uri": "mftp://p.json", "fileCrc": 0})") << true << "mftp://p.json" << 0u << "" << false;
    QTest::newRow("largest crc") << file(R"({"type": 1, "uri": "u", "fileCrc": 4294967295})") << true << "u" << 4294967295u << "" << false;
    QTest::newRow("33-bit crc keeps low bits") << file(R"({"type": 1, "uri": "u", "fileCrc": 4294967302})") << true << "u" << 6u << "" << true;
    QTest::newRow("no crc") << file(R"({"type": 1, "uri": "u"})") << false << "" << 0u << "" << false;
    QTest::newRow("crc past 64 bits is none") << file(R"({"type": 1, "uri": "u", "fileCrc": 4.2e97})") << false << ""
                                              << 0u << "" << true;
    QTest::newRow("no uri") << file(R"({"type": 1, "fileCrc": 5})") << false << "" << 0u << "" << true;
    QTest::newRow("type not an integer") << file(R"({"type": 1.5, "uri": "u", "fileCrc": 5})") << false << "" << 0u << "" << true;
    QTest::newRow("last complete duplicate wins")
        << file(R"({"type": 1, "uri": "a", "fileCrc": 1}, {"type": 1, "uri": "b", "fileCrc": 2}, {"type": 1, "uri": "c"})")
        << true << "b" << 2u << "" << false;
    QTest::newRow("version 2") << file(R"({"type": 1, "uri": "u", "fileCrc": 5})", 2) << false << "" << 0u << "" << false;
    QTest::newRow("no metadataTypes") << QByteArray(R"({"version": 1})") << false << "" << 0u << "" << true;
    QTest::newRow("not json") << QByteArray("{\"version\": 1,") << false << "" << 0u << "" << false;
}

void CompInfoTest::general()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, listed);
    QFETCH(QString, uri);
    QFETCH(uint, crc);
    QFETCH(QString, translationUri);
    QFETCH(bool, schemaWarning);

    CompInfoGeneral general(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    {
        LogCapture log(QStringLiteral("*.warning=true"));
        general.setJson(writeFile(QStringLiteral("general.json"), json));
        // A CRC is unsigned 32-bit: one above 2^31 is valid.
        QCOMPARE(log.count(QStringLiteral("schema validation failed")) > 0, schemaWarning);
    }
    QCOMPARE(general.isTypeSupported(COMP_METADATA_TYPE_PARAMETER), listed);

    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    param.uris.uriMetaData = QStringLiteral("left over");
    general.setUris(param);
    QCOMPARE(param.uris.crcMetaDataValid, listed);
    QCOMPARE(param.uris.uriMetaData, uri);
    QCOMPARE(param.uris.crcMetaData, crc);
    QCOMPARE(param.uris.uriTranslation, translationUri);
}

void CompInfoTest::generalSetUrisClearsUnlisted()
{
    CompInfoGeneral general(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    general.setJson(writeJson(QStringLiteral("general.json"),
                              {{"version", 1},
                               {"metadataTypes", QJsonArray{QJsonObject{{"type", 1}, {"uri", "u"}, {"fileCrc", 3}}}}}));
    CompInfoActuators actuators(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    actuators.uris = CompInfo::Uris{true, true, 1, 2, "a", "b", "c", "d"};
    general.setUris(actuators);
    QCOMPARE(actuators.uris, CompInfo::Uris{});
    // The general file does not list itself.
    general.uris.uriMetaData = QStringLiteral("mftp://general.json");
    general.setUris(general);
    QCOMPARE(general.uris, CompInfo::Uris{});
}

void CompInfoTest::paramVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1 fails the schema, accepted") << 1 << true;
    QTest::newRow("3 passes the schema, unsupported") << 3 << false;
}

void CompInfoTest::paramVersions()
{
    QFETCH(int, version);
    QFETCH(bool, accepted);
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    param.setJson(writeJson(
        QStringLiteral("param.json"),
        {{"version", version},
         {"parameters", QJsonArray{QJsonObject{{"name", "FOO"}, {"type", "Int32"}, {"shortDesc", "Foo"}}}}}));
    QCOMPARE(param.usesFirmwareMetaData(), !accepted);
    QCOMPARE(param.factMetaDataForName(QStringLiteral("FOO"), FactMetaData::valueTypeInt32)->shortDescription(),
             accepted ? QStringLiteral("Foo") : QString());
}

void CompInfoTest::paramIndexedPatterns()
{
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    param.setJson(writeJson(
        QStringLiteral("param.json"),
        {{"version", 1},
         {"parameters",
          QJsonArray{
              QJsonObject{{"name", "FOO{n}_BAR"}, {"type", "Int32"}, {"shortDesc", "Foo element {n}"},
                          {"longDesc", "{n} and {n}"}},
              QJsonObject{{"name", "FOO{n}_{n}"}, {"type", "Int32"}, {"shortDesc", "second"}},
              QJsonObject{{"name", "X{n}"}, {"type", "Int32"}, {"shortDesc", "first pattern"}},
              QJsonObject{{"name", "X{n}{n}"}, {"type", "Int32"}, {"shortDesc", "second pattern"}},
              QJsonObject{{"name", "X12"}, {"type", "Float"}, {"shortDesc", "plain"}},
          }}}));

    FactMetaData *foo12 = param.factMetaDataForName(QStringLiteral("FOO12_BAR"), FactMetaData::valueTypeInt32);
    QCOMPARE(foo12->name(), QStringLiteral("FOO12_BAR"));
    QCOMPARE(foo12->shortDescription(), QStringLiteral("Foo element 12"));
    QCOMPARE(foo12->longDescription(), QStringLiteral("12 and 12"));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("FOO12_BAR"), FactMetaData::valueTypeInt32), foo12);
    // The pattern itself stays untouched for the next index.
    QCOMPARE(param.factMetaDataForName(QStringLiteral("FOO3_BAR"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Foo element 3"));

    QCOMPARE(param.factMetaDataForName(QStringLiteral("X34"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("first pattern"));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("X12"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("plain"));

    // No pattern matches: default records grouped by the text before the first "_".
    for (const QString &name : {QStringLiteral("FOO_BAR"), QStringLiteral("FOOx_BAR")}) {
        FactMetaData *metaData = param.factMetaDataForName(name, FactMetaData::valueTypeInt32);
        QVERIFY(metaData->shortDescription().isEmpty());
        QCOMPARE(metaData->group(), name.section(QLatin1Char('_'), 0, 0));
    }
}

void CompInfoTest::paramNonObjectStopsLoading()
{
    TestFirmwarePlugin::instance()->parameterMetaData = true;
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    param.setJson(writeJson(QStringLiteral("param.json"),
                            {{"version", 1},
                             {"parameters", QJsonArray{QJsonObject{{"name", "A"}, {"type", "Int32"}, {"shortDesc", "a"}},
                                                       QJsonObject{{"name", "B"}, {"type", "Int32"}, {"shortDesc", "b"}},
                                                       7,
                                                       QJsonObject{{"name", "C"}, {"type", "Int32"}, {"shortDesc", "c"}}}}}));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("B"), FactMetaData::valueTypeInt32)->shortDescription(), QStringLiteral("b"));
    // The entries after the fault are not read: C is described as the firmware describes it.
    QCOMPARE(param.factMetaDataForName(QStringLiteral("C"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Firmware C"));
}

// The vehicle's own file leaves parameters out: those the firmware's metadata describes keep
// its names and units; only those nobody describes get a bare default.
void CompInfoTest::paramFileGapsFilledFromFirmware()
{
    TestFirmwarePlugin::instance()->parameterMetaData = true;
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    param.setJson(writeJson(QStringLiteral("param.json"),
                            {{"version", 1},
                             {"parameters", QJsonArray{QJsonObject{{"name", "PWM_MAIN_FUNC1"}, {"type", "Int32"}, {"shortDesc", "own"}}}}}));
    QVERIFY(!param.usesFirmwareMetaData());
    QCOMPARE(param.factMetaDataForName(QStringLiteral("PWM_MAIN_FUNC1"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("own"));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("NAV_RCL_ACT"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Firmware NAV_RCL_ACT"));
    FactMetaData *bare = param.factMetaDataForName(QStringLiteral("UNDESCRIBED_X"), FactMetaData::valueTypeInt32);
    QVERIFY(bare->shortDescription().isEmpty());
    QCOMPARE(bare->group(), QStringLiteral("UNDESCRIBED"));
    QCOMPARE(TestFirmwarePlugin::instance()->parameterMetaDataLoads, 1);
}

void CompInfoTest::paramDefaultsForOtherComponent()
{
    TestFirmwarePlugin::instance()->parameterMetaData = true;
    CompInfoParam param(50, _vehicle);
    FactMetaData *abc = param.factMetaDataForName(QStringLiteral("ABC_DEF"), FactMetaData::valueTypeFloat);
    QCOMPARE(abc->type(), FactMetaData::valueTypeFloat);
    QCOMPARE(abc->group(), QStringLiteral("ABC"));
    QCOMPARE(abc->category(), QStringLiteral("Component 50"));
    const FactMetaData defaults(FactMetaData::valueTypeFloat);
    QCOMPARE(param.factMetaDataForName(QStringLiteral("_ABC"), FactMetaData::valueTypeFloat)->group(), defaults.group());
    QCOMPARE(TestFirmwarePlugin::instance()->parameterMetaDataLoads, 0);
}

void CompInfoTest::paramFirmwareMetaDataLoadedOnce()
{
    TestFirmwarePlugin::instance()->parameterMetaData = true;
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    QCOMPARE(param.factMetaDataForName(QStringLiteral("P1"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Firmware P1"));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("P2"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Firmware P2"));
    QCOMPARE(TestFirmwarePlugin::instance()->parameterMetaDataLoads, 1);
    // A file arriving later serves the names not yet asked for.
    param.setJson(writeJson(QStringLiteral("param.json"),
                            {{"version", 1},
                             {"parameters", QJsonArray{QJsonObject{{"name", "P3"}, {"type", "Int32"}, {"shortDesc", "own"}}}}}));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("P3"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("own"));
    QCOMPARE(param.factMetaDataForName(QStringLiteral("P1"), FactMetaData::valueTypeInt32)->shortDescription(),
             QStringLiteral("Firmware P1"));
}

void CompInfoTest::paramWithoutFirmwareMetaData()
{
    CompInfoParam param(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    FactMetaData *metaData = param.factMetaDataForName(QStringLiteral("ABC_DEF"), FactMetaData::valueTypeInt8);
    QCOMPARE(metaData->type(), FactMetaData::valueTypeInt8);
    QCOMPARE(metaData->category(), FactMetaData(FactMetaData::valueTypeInt8).category());
    param.factMetaDataForName(QStringLiteral("XYZ"), FactMetaData::valueTypeInt8);
    QCOMPARE(TestFirmwarePlugin::instance()->parameterMetaDataLoads, 2);
}

void CompInfoTest::actuatorsLoad()
{
    Actuators actuators(nullptr, _vehicle, _vehicle->parameterManager());
    actuators.load(QStringLiteral("bad.json"), QJsonDocument());
    QCOMPARE(actuators.loadError(), QStringLiteral("Could not load metadata file: bad.json"));
    QVERIFY(actuators.jsonMetadata().isNull());

    actuators.load(QStringLiteral("a.json"), QJsonDocument(QJsonObject{{"version", 1}}));
    actuators.load(QStringLiteral("b.json"), QJsonDocument(QJsonObject{{"version", 2}}));
    QVERIFY(actuators.loadError().isEmpty());
    QCOMPARE(actuators.jsonMetadata().object().value("version").toInt(), 2);
}

void CompInfoTest::compInfoActuatorsCreatesOnce()
{
    QSignalSpy changed(_vehicle, &Vehicle::actuatorsChanged);
    CompInfoActuators compInfo(MAV_COMP_ID_AUTOPILOT1, _vehicle);
    compInfo.setJson(QString());
    QVERIFY(!_vehicle->actuators());

    compInfo.setJson(writeFile(QStringLiteral("broken.json"), "{"));
    Actuators *actuators = _vehicle->actuators();
    QVERIFY(actuators);
    QCOMPARE(actuators->parent(), _vehicle);
    QVERIFY(!actuators->loadError().isEmpty());

    compInfo.setJson(writeJson(QStringLiteral("actuators.json"), {{"version", 1}, {"outputs_v1", QJsonArray{}}}));
    QCOMPARE(_vehicle->actuators(), actuators);
    QCOMPARE(changed.count(), 1);
    QVERIFY(actuators->loadError().isEmpty());
    QCOMPARE(_vehicle->property("actuators").value<Actuators *>(), actuators);
}

QTEST_GUILESS_MAIN(CompInfoTest)
#include "CompInfoTest.moc"
