#include "ComponentInformationTranslation.h"
#include "ZVRCachedFileDownload.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Translating component metadata: which TS contexts count, which keys the rules give each
// text, and the locales that start nothing.
class ComponentInformationTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void readTs_data();
    void readTs();
    void translateRules_data();
    void translateRules();
    void refCycleEnds();
    void localesThatStartNothing_data();
    void localesThatStartNothing();
    void translatedFileKeepsTheRest();
};

using Translations = QHash<QString, QString>;

void ComponentInformationTranslationTest::readTs_data()
{
    QTest::addColumn<QByteArray>("ts");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<Translations>("expected");

    const auto ts = [](const QByteArray &contexts) { return "<?xml version=\"1.0\"?><TS version=\"2.1\">" + contexts + "</TS>"; };
    QTest::newRow("one context") << ts("<context><name>/a</name><message><source>A</source><translation>Ä</translation></message></context>")
                                 << true << Translations{{"/a", "Ä"}};
    QTest::newRow("untranslated") << ts("<context><name>/a</name><message><translation></translation></message></context>")
                                  << true << Translations{};
    QTest::newRow("unfinished with text is used")
        << ts("<context><name>/a</name><message><translation type=\"unfinished\">x</translation></message></context>") << true
        << Translations{{"/a", "x"}};
    QTest::newRow("second message wins, also when empty")
        << ts("<context><name>/a</name><message><translation>1</translation></message>"
              "<message><translation></translation></message></context>"
              "<context><name>/b</name><message><translation>1</translation></message>"
              "<message><translation>2</translation></message></context>")
        << true << Translations{{"/b", "2"}};
    QTest::newRow("later context of the same name replaces")
        << ts("<context><name>/a</name><message><translation>1</translation></message></context>"
              "<context><name>/a</name><message><translation>2</translation></message></context>")
        << true << Translations{{"/a", "2"}};
    QTest::newRow("context outside TS ignored")
        << QByteArray("<root><context><name>/a</name><message><translation>1</translation></message></context></root>")
        << true << Translations{};
    QTest::newRow("element inside name") << ts("<context><name>/a<b/></name></context>") << false << Translations{};
    QTest::newRow("not closed") << QByteArray("<TS><context><name>/a</name>") << false << Translations{};
    QTest::newRow("external entity not expanded")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE TS [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<TS><context><name>/a</name><message><translation>&x;</translation></message></context></TS>")
        << true << Translations{};
}

void ComponentInformationTranslationTest::readTs()
{
    QFETCH(QByteArray, ts);
    QFETCH(bool, wellFormed);
    QFETCH(Translations, expected);
    Translations translations;
    QString error;
    QCOMPARE(ComponentInformationTranslation::readTs(ts, translations, error), wellFormed);
    QCOMPARE(error.isEmpty(), wellFormed);
    if (wellFormed) {
        QCOMPARE(translations, expected);
    }
}

void ComponentInformationTranslationTest::translateRules_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<Translations>("translations");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray listRule = R"({"items": {"parameters": {"list": {"key": "name", "translate": ["shortDesc"]}}}})";
    QTest::newRow("list element by key") << QByteArray(R"({"parameters": [{"name": "FOO", "shortDesc": "Foo"}, {"shortDesc": "Bar"}]})")
                                         << listRule
                                         << Translations{{"/parameters/FOO/shortDesc", "Fu"}, {"/parameters/1/shortDesc", "Ba"}}
                                         << QByteArray(R"({"parameters": [{"name": "FOO", "shortDesc": "Fu"}, {"shortDesc": "Ba"}]})");
    QTest::newRow("numeric key gives its decimal text")
        << QByteArray(R"({"parameters": [{"name": 12, "shortDesc": "A"}, {"name": 13, "shortDesc": "B"}]})") << listRule
        << Translations{{"/parameters/12/shortDesc", "a"}, {"/parameters/13/shortDesc", "b"}}
        << QByteArray(R"({"parameters": [{"name": 12, "shortDesc": "a"}, {"name": 13, "shortDesc": "b"}]})");
    QTest::newRow("array attribute by index")
        << QByteArray(R"({"o": {"v": ["x", "y", 3]}})") << QByteArray(R"({"items": {"o": {"translate": ["v"]}}})")
        << Translations{{"/o/v/1", "Y"}} << QByteArray(R"({"o": {"v": ["x", "Y", 3]}})");
    QTest::newRow("globals share one key")
        << QByteArray(R"({"p": [{"category": "Standard"}, {"category": "Standard"}, {"category": ["Standard"]}]})")
        << QByteArray(R"({"items": {"p": {"list": {"translate-global": ["category"]}}}})")
        << Translations{{"$globals/category/Standard", "Normal"}}
        << QByteArray(R"({"p": [{"category": "Normal"}, {"category": "Normal"}, {"category": ["Normal"]}]})");
    QTest::newRow("star visits every member, absent names skipped")
        << QByteArray(R"({"g": {"a": {"t": "A"}, "b": {"t": "B"}}})")
        << QByteArray(R"({"items": {"g": {"items": {"*": {"translate": ["t"]}, "missing": {"translate": ["t"]}}}}})")
        << Translations{{"/g/a/t", "1"}, {"/g/b/t", "2"}} << QByteArray(R"({"g": {"a": {"t": "1"}, "b": {"t": "2"}}})");
    QTest::newRow("rules on values of the wrong kind leave them")
        << QByteArray(R"({"l": "text", "o": [1, 2], "n": 5})")
        << QByteArray(R"({"items": {"l": {"list": {}}, "o": {"items": {"*": {}}}, "n": {"translate": ["x"]}}})")
        << Translations{{"/l", "x"}} << QByteArray(R"({"l": "text", "o": [1, 2], "n": 5})");
    QTest::newRow("ref at the root and in a rule")
        << QByteArray(R"({"a": {"t": "A"}, "b": {"t": "B"}})")
        << QByteArray(R"({"items": {"a": {"$ref": "#/$defs/t"}}, "$ref": "#/$defs/root", "$defs": {"t": {"translate": ["t"]}, "root": {"items": {"b": {"$ref": "#/$defs/t"}}}}})")
        << Translations{{"/a/t", "1"}, {"/b/t", "2"}} << QByteArray(R"({"a": {"t": "1"}, "b": {"t": "2"}})");
}

void ComponentInformationTranslationTest::translateRules()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, rules);
    QFETCH(Translations, translations);
    QFETCH(QByteArray, expected);
    const QJsonObject result = ComponentInformationTranslation::translate(QJsonDocument::fromJson(document).object(),
                                                                          QJsonDocument::fromJson(rules).object(), translations);
    QCOMPARE(result, QJsonDocument::fromJson(expected).object());
}

void ComponentInformationTranslationTest::refCycleEnds()
{
    // Each rule refers to the other without descending; the text is still translated once.
    const QJsonObject rules = QJsonDocument::fromJson(R"({"items": {"a": {"$ref": "#/$defs/x"}},
        "$defs": {"x": {"translate": ["t"], "$ref": "#/$defs/y"}, "y": {"$ref": "#/$defs/x"}, "self": {"$ref": "#/$defs/self"}},
        "$ref": "#/$defs/self"})").object();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refers back to itself"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refers back to itself"));
    const QJsonObject result = ComponentInformationTranslation::translate(QJsonObject{{"a", QJsonObject{{"t", "A"}}}}, rules,
                                                                          Translations{{"/a/t", "B"}});
    QCOMPARE(result.value("a").toObject().value("t").toString(), QStringLiteral("B"));
}

void ComponentInformationTranslationTest::localesThatStartNothing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << QStringLiteral("en_GB");
    QTest::newRow("summary lists only de") << QStringLiteral("de_DE");
    QTest::newRow("entry without url") << QStringLiteral("fr_FR");
}

void ComponentInformationTranslationTest::localesThatStartNothing()
{
    QFETCH(QString, locale);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile summary(dir.filePath("summary.json"));
    QVERIFY(summary.open(QIODevice::WriteOnly));
    summary.write(R"({"de": {"url": "http://127.0.0.1:9/de.ts"}, "fr_FR": {"other": 1}})");
    summary.close();

    ZVRCachedFileDownload downloader(dir.filePath("cache"));
    ComponentInformationTranslation translation(nullptr, &downloader, [&dir] { return dir.path(); });
    translation.setLocaleName(locale);
    QSignalSpy complete(&translation, &ComponentInformationTranslation::downloadComplete);
    if (!locale.startsWith("en")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Locale .* (not found|has no url)"));
    }
    QVERIFY(!translation.downloadAndTranslate(summary.fileName(), dir.filePath("metadata.json"), 0, "test"));
    QVERIFY(!downloader.running());
    QCOMPARE(complete.count(), 0);
}

void ComponentInformationTranslationTest::translatedFileKeepsTheRest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray metadata = R"({"version": 1, "parameters": [{"name": "A", "shortDesc": "a", "longDesc": "long"}],
        "translation": {"items": {"parameters": {"list": {"key": "name", "translate": ["shortDesc", "longDesc"]}}}}})";
    QFile json(dir.filePath("metadata.json"));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(metadata);
    json.close();
    QFile ts(dir.filePath("de.ts"));
    QVERIFY(ts.open(QIODevice::WriteOnly));
    ts.write("<TS><context><name>/parameters/A/shortDesc</name><message><translation>ä</translation></message></context></TS>");
    ts.close();

    ZVRCachedFileDownload downloader(dir.filePath("cache"));
    ComponentInformationTranslation translation(nullptr, &downloader, [&dir] { return dir.path(); });
    const QString translated = translation.translateJsonUsingTS(json.fileName(), ts.fileName());
    QCOMPARE(QFileInfo(translated).absolutePath(), QDir(dir.path()).absolutePath());
    QFile out(translated);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QJsonObject expected = QJsonDocument::fromJson(metadata).object();
    QJsonArray parameters = expected.value("parameters").toArray();
    QJsonObject first = parameters.at(0).toObject();
    first["shortDesc"] = QStringLiteral("ä");
    parameters[0] = first;
    expected["parameters"] = parameters;
    QCOMPARE(QJsonDocument::fromJson(out.readAll()).object(), expected);
}

QTEST_GUILESS_MAIN(ComponentInformationTranslationTest)
#include "ComponentInformationTranslationTest.moc"
