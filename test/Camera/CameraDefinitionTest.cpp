#include "CameraDefinition.h"
#include "TestSourceTree.h"
#include "ZvrTestMain.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

// The definition file read into values: constants, the all-or-nothing parameters section,
// localisation and the conditions of range limits.
class CameraDefinitionTest : public QObject
{
    Q_OBJECT

private slots:
    void readsSettings();
    void constantsRequired_data();
    void constantsRequired();
    void sectionRejectedWhole_data();
    void sectionRejectedWhole();
    void localization_data();
    void localization();
    void localizationCap();
    void conditions_data();
    void conditions();
};

namespace {

QByteArray cameraDefinitionTestFile(const QString &name)
{
    QFile file(zvrSourcePath(QStringLiteral("test/Camera/definitions/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray cameraDefinitionTestWithParameters(const QByteArray &parameters)
{
    return "<mavlinkcamera><definition version=\"2\"><model>M</model><vendor>V</vendor></definition><parameters>"
           + parameters + "</parameters></mavlinkcamera>";
}

const CameraDefinition::Parameter *cameraDefinitionTestFind(const CameraDefinition &definition, const QString &name)
{
    for (const CameraDefinition::Parameter &parameter : definition.parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace

void CameraDefinitionTest::readsSettings()
{
    CameraDefinition definition;
    QString error;
    QVERIFY2(CameraDefinition::parse(cameraDefinitionTestFile(QStringLiteral("settings.xml")), definition, &error), qPrintable(error));
    QCOMPARE(definition.version, 3);
    QCOMPARE(definition.model, QStringLiteral("X1"));
    QCOMPARE(definition.vendor, QStringLiteral("Acme"));
    QVERIFY(definition.parametersError.isEmpty());
    QCOMPARE(definition.parameters.size(), 10);
    // control="0" leaves CAM_MODE out; Custom is listed though it has no control of its own;
    // control="false" is true.
    QCOMPARE(definition.controlSettings,
             QStringList({"CAM_EXPMODE", "CAM_EV", "CAM_ISO", "CAM_SHUTTERSPD", "CAM_VIDRES", "CAM_VIDFMT",
                          "CAM_PHOTOFMT", "CAM_CUSTOM", "CAM_RESET"}));
    QVERIFY(!cameraDefinitionTestFind(definition, "CAM_CUSTOM")->control);
    QVERIFY(cameraDefinitionTestFind(definition, "CAM_RESET")->control);

    const CameraDefinition::Parameter *mode = cameraDefinitionTestFind(definition, "CAM_MODE");
    QCOMPARE(mode->type, FactMetaData::valueTypeUint32);
    QCOMPARE(mode->updates, QStringList({"CAM_EV"}));
    QCOMPARE(mode->options.size(), 2);
    // The empty exclude is skipped.
    QCOMPARE(mode->options.at(1).excludes, QStringList({"CAM_PHOTOFMT"}));

    const CameraDefinition::Parameter *resolution = cameraDefinitionTestFind(definition, "CAM_VIDRES");
    QCOMPARE(resolution->options.at(1).ranges.size(), 1);
    const CameraDefinition::RangeLimit &range = resolution->options.at(1).ranges.first();
    QCOMPARE(range.target, QStringLiteral("CAM_VIDFMT"));
    QCOMPARE(range.condition, QStringLiteral("CAM_ISO>100"));
    QCOMPARE(range.optionNames, QStringList({"60 fps"}));

    const CameraDefinition::Parameter *ev = cameraDefinitionTestFind(definition, "CAM_EV");
    QCOMPARE(ev->type, FactMetaData::valueTypeFloat);
    QCOMPARE(ev->stepText.value_or(QString()), QStringLiteral("0.5"));
    QVERIFY(cameraDefinitionTestFind(definition, "CAM_PHOTOFMT")->readOnly);
    QVERIFY(cameraDefinitionTestFind(definition, "CAM_RESET")->writeOnly);
}

void CameraDefinitionTest::constantsRequired_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not xml") << QByteArray("<definition version=\"1\">");
    QTest::newRow("no definition") << QByteArray("<camera><model>M</model><vendor>V</vendor></camera>");
    QTest::newRow("no attributes") << QByteArray("<c><definition><model>M</model><vendor>V</vendor></definition></c>");
    QTest::newRow("no version") << QByteArray("<c><definition v=\"1\"><model>M</model><vendor>V</vendor></definition></c>");
    QTest::newRow("no model") << QByteArray("<c><definition version=\"1\"><vendor>V</vendor></definition></c>");
    QTest::newRow("model not a child") << QByteArray(
        "<c><definition version=\"1\"><x><model>M</model></x><vendor>V</vendor></definition></c>");
    QTest::newRow("no vendor") << QByteArray("<c><definition version=\"1\"><model>M</model></definition></c>");
}

void CameraDefinitionTest::constantsRequired()
{
    QFETCH(QByteArray, text);
    CameraDefinition definition;
    QString error;
    QVERIFY(!CameraDefinition::parse(text, definition, &error));
    QVERIFY(!error.isEmpty());
}

void CameraDefinitionTest::sectionRejectedWhole_data()
{
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QString>("error");
    const QByteArray good = "<parameter name=\"A\" type=\"uint8\"><description>A</description></parameter>";
    QTest::newRow("no name") << good + "<parameter type=\"uint8\"><description>B</description></parameter>"
                             << "Parameter entry missing parameter name";
    QTest::newRow("no type") << good + "<parameter name=\"B\"><description>B</description></parameter>"
                             << "Parameter B missing parameter type";
    QTest::newRow("unknown type") << good + "<parameter name=\"B\" type=\"Int128\"><description>B</description></parameter>"
                                  << "Unknown type for parameter B";
    QTest::newRow("description not a child")
        << good + "<parameter name=\"B\" type=\"uint8\"><x><description>B</description></x></parameter>"
        << "Parameter B missing parameter description";
    QTest::newRow("option without value")
        << good + "<parameter name=\"B\" type=\"uint8\"><description>B</description><options><option name=\"o\"/></options></parameter>"
        << "Malformed value for parameter B";
    QTest::newRow("range without parameter")
        << good + "<parameter name=\"B\" type=\"uint8\"><description>B</description><options><option name=\"o\" value=\"1\">"
                  "<parameterranges><parameterrange><roption name=\"r\" value=\"1\"/></parameterrange></parameterranges>"
                  "</option></options></parameter>"
        << "Malformed option range for parameter B";
    QTest::newRow("roption without value")
        << good + "<parameter name=\"B\" type=\"uint8\"><description>B</description><options><option name=\"o\" value=\"1\">"
                  "<parameterranges><parameterrange parameter=\"A\"><roption name=\"r\"/></parameterrange></parameterranges>"
                  "</option></options></parameter>"
        << "Malformed rvalue for parameter B";
    QTest::newRow("empty section") << QByteArray() << "No parameter in the parameters section";
}

void CameraDefinitionTest::sectionRejectedWhole()
{
    QFETCH(QByteArray, parameters);
    QFETCH(QString, error);
    CameraDefinition definition;
    // The constants still load: the camera keeps its names and works as a basic camera.
    QVERIFY(CameraDefinition::parse(cameraDefinitionTestWithParameters(parameters), definition, nullptr));
    QCOMPARE(definition.model, QStringLiteral("M"));
    QVERIFY(definition.hasParameters);
    QCOMPARE(definition.parametersError, error);
    QVERIFY(definition.parameters.isEmpty());
    QVERIFY(definition.controlSettings.isEmpty());
}

void CameraDefinitionTest::localization_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray entries = "<c><definition version=\"1\"><model>ISO</model><vendor>ISO 100</vendor></definition>"
                               "<p name=\"ISO\" v=\"XISO\"/><localization>%1</localization></c>";
    const auto file = [&entries](const QByteArray &locales) {
        return QByteArray(entries).replace("%1", locales);
    };
    const QByteArray ptBr = "<locale name=\"pt-BR\"><strings original=\"ISO\" translated=\"BR\"/></locale>";
    const QByteArray ptPt = "<locale name=\"pt_PT\"><strings original=\"ISO\" translated=\"PT\"/></locale>";
    const QByteArray ptPt2 = "<locale name=\"pt-PT\"><strings original=\"ISO\" translated=\"PT2\"/></locale>";
    const QByteArray enUs = "<locale name=\"en_US\"><strings original=\"ISO\" translated=\"US\"/></locale>";
    // Exact pass first, then the first entry of the language; a quoted or element text that
    // matches exactly is replaced, ISO 100 and XISO are not.
    QTest::newRow("pt_BR exact") << "pt_BR" << file(ptPt + ptBr) << file(ptPt + ptBr).replace("\"ISO\"", "\"BR\"").replace(">ISO<", ">BR<");
    QTest::newRow("pt_BR by language") << "pt_BR" << file(ptPt + ptPt2)
                                       << file(ptPt + ptPt2).replace("\"ISO\"", "\"PT\"").replace(">ISO<", ">PT<");
    QTest::newRow("en_US untouched") << "en_US" << file(enUs) << file(enUs);
    QTest::newRow("no match") << "de_DE" << file(ptBr) << file(ptBr);
    QTest::newRow("no localization") << "pt_BR" << QByteArray("<c><d>ISO</d></c>") << QByteArray("<c><d>ISO</d></c>");
    QTest::newRow("entry without name skipped")
        << "pt_BR" << file("<locale><strings original=\"ISO\" translated=\"X\"/></locale>")
        << file("<locale><strings original=\"ISO\" translated=\"X\"/></locale>");
}

void CameraDefinitionTest::localization()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QString error;
    QVERIFY(CameraDefinition::localize(text, locale, &error));
    QCOMPARE(text, expected);
    // Only whole quoted or element texts are replaced.
    if (text.startsWith("<c><definition")) {
        QVERIFY(text.contains("ISO 100") && text.contains("XISO"));
    }
}

void CameraDefinitionTest::localizationCap()
{
    // Every short original grows into a long translation: past the cap the text stays as it was.
    QByteArray text = "<c>";
    for (int i = 0; i < 200; ++i) {
        text += "<d>A</d>";
    }
    text += "<localization><locale name=\"de_DE\"><strings original=\"A\" translated=\"" + QByteArray(100, 'B')
            + "\"/></locale></localization></c>";
    const QByteArray original = text;
    QString error;
    QString warning;
    QVERIFY(CameraDefinition::localize(text, QStringLiteral("de_DE"), &error, &warning, 4096));
    QCOMPARE(text, original);
    QVERIFY(!warning.isEmpty());
    QVERIFY(CameraDefinition::localize(text, QStringLiteral("de_DE"), &error, &warning));
    QVERIFY(text.contains(QByteArray(100, 'B')));

    QByteArray broken = "<c>";
    QVERIFY(!CameraDefinition::localize(broken, QStringLiteral("de_DE"), &error));
    QVERIFY(error.startsWith("Unable to parse camera definition file on line:"));
}

void CameraDefinitionTest::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QStringList>("looked");
    // A=1, B=2, C=4, CAM_ISO=1600; evaluated left to right without precedence.
    QTest::newRow("empty") << "" << true << QStringList();
    QTest::newRow("or then and") << "A=1 OR B=2 AND C=3" << false << QStringList({"A", "C"});
    QTest::newRow("or short-circuits") << "A=1 OR B=9" << true << QStringList({"A"});
    QTest::newRow("and short-circuits") << "A=9 and B=2" << false << QStringList({"A"});
    QTest::newRow("any other word is or") << "A=9 XOR B=2" << true << QStringList({"A", "B"});
    QTest::newRow("text greater 100") << "CAM_ISO>100" << true << QStringList({"CAM_ISO"});
    QTest::newRow("text greater 200") << "CAM_ISO>200" << false << QStringList({"CAM_ISO"});
    QTest::newRow("text less") << "CAM_ISO<9" << true << QStringList({"CAM_ISO"});
    QTest::newRow("not equal") << "B!=2" << false << QStringList({"B"});
    QTest::newRow("double equals") << "A==1" << true << QStringList({"A"});
    QTest::newRow("no value") << "A=" << false << QStringList();
    QTest::newRow("three pieces") << "A=1=2" << false << QStringList();
    QTest::newRow("less or equal") << "A<=1" << false << QStringList({"A<"});
    QTest::newRow("unknown setting") << "Z=1" << false << QStringList({"Z"});
    QTest::newRow("trailing operator") << "A=1 AND" << true << QStringList({"A"});
}

void CameraDefinitionTest::conditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, holds);
    QFETCH(QStringList, looked);
    const QHash<QString, QString> values = {{"A", "1"}, {"B", "2"}, {"C", "4"}, {"CAM_ISO", "1600"}};
    QStringList asked;
    const auto valueOf = [&](const QString &name) -> std::optional<QString> {
        asked.append(name);
        return values.contains(name) ? std::optional<QString>(values.value(name)) : std::nullopt;
    };
    QCOMPARE(CameraDefinition::evaluateCondition(condition, valueOf), holds);
    QCOMPARE(asked, looked);
}

QTEST_GUILESS_MAIN(CameraDefinitionTest)
#include "CameraDefinitionTest.moc"
