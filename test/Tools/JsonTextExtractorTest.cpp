#include "JsonParsing.h"
#include "JsonTextExtractor.h"
#include "TestSourceTree.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

using JsonTextExtractor::CatalogueEntry;
using JsonTextExtractor::Message;

namespace {

QString sample(const char *name)
{
    return zvrSourcePath(QStringLiteral("test/Tools/%1").arg(QLatin1String(name)));
}

QStringList describe(const QList<Message> &messages)
{
    QStringList lines;
    for (const Message &m : messages) {
        lines.append(QStringLiteral("%1|%2|%3|%4").arg(m.context, m.source, m.disambiguation, m.key));
    }
    return lines;
}

QList<CatalogueEntry> readBack(const QString &path)
{
    QString language;
    QList<CatalogueEntry> entries;
    QString errorString;
    if (!JsonTextExtractor::readCatalogue(path, language, entries, errorString)) {
        qWarning() << errorString;
    }
    return entries;
}

// Fills the catalogue's unfinished translations in order, as a translator would.
bool fill(const QString &path, const QStringList &translations)
{
    static const QByteArray unfinished = "<translation type=\"unfinished\"></translation>";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray xml = file.readAll();
    file.close();
    QByteArray filled;
    qsizetype from = 0;
    for (const QString &translation : translations) {
        const qsizetype at = xml.indexOf(unfinished, from);
        if (at < 0) {
            return false;
        }
        filled += xml.mid(from, at - from) + "<translation>" + translation.toUtf8() + "</translation>";
        from = at + unfinished.size();
    }
    filled += xml.mid(from);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(filled) == filled.size();
}

} // namespace

class JsonTextExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    void extractsWhatThePassLooksUp();
    void refreshKeepsTranslations();
    void catalogueTranslatesTheOpenedFile();
    void badFilesAreReported();
};

// Context is the file name; a file's own key list replaces the reader's, entries untrimmed;
// defines references, repeats and unlisted keys are skipped; the marker splits off the disambiguation.
void JsonTextExtractorTest::extractsWhatThePassLooksUp()
{
    QList<Message> messages;
    QString errorString;
    QVERIFY2(JsonTextExtractor::extractFile(sample("Sample.FactMetaData.json"), messages, errorString),
             qPrintable(errorString));
    QVERIFY2(JsonTextExtractor::extractFile(sample("SampleSpeech.json"), messages, errorString),
             qPrintable(errorString));
    QVERIFY2(JsonTextExtractor::extractFile(sample("SampleSettingsPages.qml"), messages, errorString),
             qPrintable(errorString));
    QCOMPARE(describe(messages), QStringList({
        QStringLiteral("Sample.FactMetaData.json|Cruise speed||label"),
        QStringLiteral("Sample.FactMetaData.json|Speed|mission|longDesc"),
        QStringLiteral("Sample.FactMetaData.json|Speed between waypoints.||shortDesc"),
        QStringLiteral("Sample.FactMetaData.json|Slow,Fast||enumStrings"),
        QStringLiteral("Sample.FactMetaData.json|Speed||shortDesc"),
        QStringLiteral("SampleSpeech.json|%s Failsafe||messages"),
        QStringLiteral("SampleSpeech.json|Arming motors||messages"),
        QStringLiteral("General.SettingsUI.json|General||terms"),
        QStringLiteral("General.SettingsUI.json|Language||terms"),
        QStringLiteral("General.SettingsUI.json|Units||terms"),
    }));
}

void JsonTextExtractorTest::refreshKeepsTranslations()
{
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("zvr_json_de_DE.ts"));
    const QList<Message> first = {{QStringLiteral("A.json"), QStringLiteral("Speed"), QString(), QStringLiteral("label")},
                                  {QStringLiteral("A.json"), QStringLiteral("Gone"), QString(), QStringLiteral("label")}};
    QString errorString;
    QVERIFY2(JsonTextExtractor::updateCatalogue(ts, first, errorString), qPrintable(errorString));
    QList<CatalogueEntry> entries = readBack(ts);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).type, QStringLiteral("unfinished"));

    QVERIFY(fill(ts, {QStringLiteral("Geschwindigkeit")}));

    const QList<Message> second = {first.at(0), {QStringLiteral("A.json"), QStringLiteral("New"), QStringLiteral("menu"),
                                                 QStringLiteral("label")}};
    QVERIFY2(JsonTextExtractor::updateCatalogue(ts, second, errorString), qPrintable(errorString));
    entries = readBack(ts);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).source, QStringLiteral("Speed"));
    QCOMPARE(entries.at(0).type, QString());
    QCOMPARE(entries.at(0).translations, QStringList{QStringLiteral("Geschwindigkeit")});
    QCOMPARE(entries.at(1).source, QStringLiteral("New"));
    QCOMPARE(entries.at(1).disambiguation, QStringLiteral("menu"));
    QCOMPARE(entries.at(1).type, QStringLiteral("unfinished"));
}

// The catalogue compiled by lrelease translates the file as the program opens it.
void JsonTextExtractorTest::catalogueTranslatesTheOpenedFile()
{
    const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    if (!QFileInfo::exists(lrelease)) {
        QSKIP("lrelease (qt6-l10n-tools) is not installed");
    }
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("zvr_json_de_DE.ts"));
    QList<Message> messages;
    QString errorString;
    QVERIFY(JsonTextExtractor::extractFile(sample("Sample.FactMetaData.json"), messages, errorString));
    QVERIFY(JsonTextExtractor::updateCatalogue(ts, messages, errorString));
    QStringList translations;
    for (const Message &m : std::as_const(messages)) {
        translations.append(QStringLiteral("DE:") + m.source);
    }
    QVERIFY(fill(ts, translations));

    const QString qm = dir.filePath(QStringLiteral("zvr_json_de_DE.qm"));
    QCOMPARE(QProcess::execute(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}), 0);
    QTranslator *translator = JsonParsing::translator();
    QVERIFY(translator->load(qm));

    int version = 0;
    const QJsonObject root = JsonParsing::openInternalZVRJsonFile(
        sample("Sample.FactMetaData.json"), QStringLiteral("FactMetaData"), 1, 1, version, errorString,
        JsonTextExtractor::defaultTranslateKeys(QStringLiteral("FactMetaData")), {QStringLiteral("name")});
    (void) translator->load(QString()); // leaves the shared translator empty
    const QJsonArray facts = root.value(QStringLiteral("ZVR.MetaData.Facts")).toArray();
    QCOMPARE(facts.size(), 2);
    const QJsonObject cruise = facts.at(0).toObject();
    QCOMPARE(cruise.value(QStringLiteral("label")).toString(), QStringLiteral("DE:Cruise speed"));
    QCOMPARE(cruise.value(QStringLiteral("longDesc")).toString(), QStringLiteral("DE:Speed"));
    QCOMPARE(cruise.value(QStringLiteral("shortDesc")).toString(), QStringLiteral("DE:Speed between waypoints."));
    const QJsonObject hover = facts.at(1).toObject();
    QCOMPARE(hover.value(QStringLiteral("enumStrings")).toString(), QStringLiteral("DE:Slow,Fast"));
    QCOMPARE(hover.value(QStringLiteral("shortDesc")).toString(), QStringLiteral("DE:Speed"));
}

void JsonTextExtractorTest::badFilesAreReported()
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"fileType\": \"FactMetaData\", ");
    file.close();
    QList<Message> messages;
    QString errorString;
    QVERIFY(!JsonTextExtractor::extractFile(broken, messages, errorString));
    QVERIFY(errorString.startsWith(broken));
    QVERIFY(!JsonTextExtractor::extractFile(dir.filePath(QStringLiteral("missing.json")), messages, errorString));
    QVERIFY(errorString.contains(QStringLiteral("missing.json")));
    QVERIFY(messages.isEmpty());
}

QTEST_GUILESS_MAIN(JsonTextExtractorTest)
#include "JsonTextExtractorTest.moc"
