#include "JsonTextExtractor.h"
#include "QmlUnitsConversion.h"
#include "TestSourceTree.h"

#include <QtCore/QDirIterator>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>

using JsonTextExtractor::CatalogueEntry;

namespace {

const QStringList &locales()
{
    static const QStringList list = {
        QStringLiteral("az_AZ"), QStringLiteral("bg_BG"), QStringLiteral("de_DE"), QStringLiteral("el_GR"),
        QStringLiteral("es_ES"), QStringLiteral("fi_FI"), QStringLiteral("fr_FR"), QStringLiteral("he_IL"),
        QStringLiteral("it_IT"), QStringLiteral("ja_JP"), QStringLiteral("ko_KR"), QStringLiteral("nb_NO"),
        QStringLiteral("nl_NL"), QStringLiteral("no_NO"), QStringLiteral("pl_PL"), QStringLiteral("pt_PT"),
        QStringLiteral("ru_RU"), QStringLiteral("sv_SE"), QStringLiteral("tr_TR"), QStringLiteral("uk_UA"),
        QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    return list;
}

QString cataloguePath(const QString &kind, const QString &locale)
{
    return zvrSourcePath(QStringLiteral("translations/zvr_%1_%2.ts").arg(kind, locale));
}

QString keyOf(const CatalogueEntry &entry)
{
    return entry.context + QStringLiteral(" | ") + entry.source
           + (entry.disambiguation.isEmpty() ? QString() : QStringLiteral(" | ") + entry.disambiguation);
}

QList<CatalogueEntry> read(const QString &path, QString *language = nullptr)
{
    QString lang;
    QList<CatalogueEntry> entries;
    QString errorString;
    if (!JsonTextExtractor::readCatalogue(path, lang, entries, errorString)) {
        qWarning().noquote() << errorString;
    }
    if (language) {
        *language = lang;
    }
    return entries;
}

QSet<QString> keysOf(const QList<CatalogueEntry> &entries)
{
    QSet<QString> keys;
    for (const CatalogueEntry &entry : entries) {
        keys.insert(keyOf(entry));
    }
    return keys;
}

// Qt's arguments (%1 .. %99, %L1, %n) in order; the spoken-message tables hold printf formats.
QStringList arguments(const QString &text, bool printf)
{
    static const QRegularExpression qt(QStringLiteral("%L?(\\d{1,2}|n)"));
    static const QRegularExpression c(QStringLiteral("%(%|[-+ #0]*\\d*(\\.\\d+)?[a-zA-Z])"));
    QStringList found;
    auto it = (printf ? c : qt).globalMatch(text);
    while (it.hasNext()) {
        const QString match = it.next().captured();
        if (match != QLatin1String("%%")) {
            found.append(match.startsWith(QLatin1String("%L")) ? QStringLiteral("%") + match.mid(2) : match);
        }
    }
    if (!printf) {
        std::sort(found.begin(), found.end()); // Qt's arguments may move in a sentence
    }
    return found;
}

bool isPrintfContext(const QString &context)
{
    return context == QLatin1String("APMStatusTextSpeech.json");
}

qsizetype listEntries(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\uFF0C\u3001]"));
    return text.split(separators, Qt::SkipEmptyParts).size();
}

// The problems of one catalogue's finished translations; with complete, unfinished ones too.
QStringList problemsOf(const QList<CatalogueEntry> &entries, int pluralForms, bool complete)
{
    QStringList problems;
    for (const CatalogueEntry &entry : entries) {
        const bool finished = entry.type.isEmpty();
        if (!finished) {
            if (complete) {
                problems.append(QStringLiteral("not finished: ") + keyOf(entry));
            }
            continue;
        }
        if (entry.numerus && entry.translations.size() != pluralForms) {
            problems.append(QStringLiteral("%1 plural forms instead of %2: ").arg(entry.translations.size()).arg(pluralForms)
                            + keyOf(entry));
        }
        const bool printf = isPrintfContext(entry.context);
        for (const QString &translation : entry.translations) {
            if (translation.trimmed().isEmpty()) {
                problems.append(QStringLiteral("empty: ") + keyOf(entry));
                continue;
            }
            QStringList expected = arguments(entry.source, printf);
            QStringList actual = arguments(translation, printf);
            if (entry.numerus) {
                // A plural form may spell the number out ("one file") instead of %n.
                expected.removeAll(QStringLiteral("%n"));
                actual.removeAll(QStringLiteral("%n"));
            }
            if (expected != actual) {
                problems.append(QStringLiteral("arguments %1 instead of %2: ")
                                    .arg(actual.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')))
                                + keyOf(entry) + QStringLiteral(" -> ") + translation);
            }
            if (entry.note.startsWith(QLatin1String("enumStrings")) || entry.note.contains(QLatin1String("EnumStrings"))) {
                if (listEntries(translation) != listEntries(entry.source)) {
                    problems.append(QStringLiteral("list entries differ: ") + keyOf(entry) + QStringLiteral(" -> ")
                                    + translation);
                }
            }
        }
    }
    return problems;
}

QString report(const QStringList &problems)
{
    return QStringLiteral("%1 problem(s):\n").arg(problems.size()) + problems.mid(0, 40).join(QLatin1Char('\n'));
}

} // namespace

class TranslationCataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLocaleHoldsEveryText_data();
    void everyLocaleHoldsEveryText();
    void catalogueMissesNoSourceText();
    void ukrainianIsComplete();
    void unitsAndDialogTextsInUkrainian();
    void problemsAreFound();
};

void TranslationCataloguesTest::everyLocaleHoldsEveryText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("locale");
    for (const QString &kind : {QStringLiteral("source"), QStringLiteral("json")}) {
        for (const QString &locale : locales()) {
            QTest::addRow("%s_%s", qPrintable(kind), qPrintable(locale)) << kind << locale;
        }
    }
}

// Each language's catalogue lists the same texts as the Ukrainian one, and its finished
// translations keep their arguments.
void TranslationCataloguesTest::everyLocaleHoldsEveryText()
{
    QFETCH(QString, kind);
    QFETCH(QString, locale);
    QString language;
    const QList<CatalogueEntry> entries = read(cataloguePath(kind, locale), &language);
    // lupdate names Norwegian "no_NO" by its written form, Bokmål.
    QCOMPARE(QLocale(language), QLocale(locale));
    QVERIFY(!entries.isEmpty());
    const QSet<QString> reference = keysOf(read(cataloguePath(kind, QStringLiteral("uk_UA"))));
    const QSet<QString> own = keysOf(entries);
    QStringList missing = (reference - own).values();
    QStringList extra = (own - reference).values();
    std::sort(missing.begin(), missing.end());
    std::sort(extra.begin(), extra.end());
    QVERIFY2(missing.isEmpty() && extra.isEmpty(),
             qPrintable(QStringLiteral("missing:\n%1\nextra:\n%2").arg(missing.mid(0, 20).join(QLatin1Char('\n')),
                                                                        extra.mid(0, 20).join(QLatin1Char('\n')))));
    // Plural forms: lupdate writes as many as the language has.
    const QStringList problems = problemsOf(entries, QLocale(locale).language() == QLocale::Ukrainian ? 3 : -1, false)
                                     .filter(QRegularExpression(QStringLiteral("^(arguments|list|empty)")));
    QVERIFY2(problems.isEmpty(), qPrintable(report(problems)));
}

// The texts of today's sources, extracted afresh, are all in the catalogues: a text added
// without refreshing them (ninja update_translations) fails here.
void TranslationCataloguesTest::catalogueMissesNoSourceText()
{
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    QVERIFY2(QFileInfo::exists(lupdate), "lupdate (qt6-l10n-tools) is not installed");
    const QString jsonTool = qEnvironmentVariable("ZVR_BINARY_DIR") + QStringLiteral("/tools/json-lupdate/zvr-json-lupdate");
    QVERIFY2(QFileInfo::exists(jsonTool), qPrintable(jsonTool));

    QTemporaryDir dir;
    const QString sourceTs = dir.filePath(QStringLiteral("zvr_source_uk_UA.ts"));
    const QString jsonTs = dir.filePath(QStringLiteral("zvr_json_uk_UA.ts"));

    QStringList sources = {zvrSourcePath(QStringLiteral("src")), zvrSourcePath(QStringLiteral("qml"))};
    // The setup pages generated from their definitions into the build tree.
    QDirIterator generated(qEnvironmentVariable("ZVR_BINARY_DIR") + QStringLiteral("/qml/Zelvaro/AutoPilotPlugins"),
                           {QStringLiteral("*Component.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (generated.hasNext()) {
        const QString path = generated.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readLine().startsWith("// This file is auto-generated")) {
            sources.append(path);
        }
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(lupdate, QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")}
                               + sources + QStringList{QStringLiteral("-ts"), sourceTs});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);

    QStringList jsonFiles;
    QDirIterator json(zvrSourcePath(QStringLiteral("json")), {QStringLiteral("*.json")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (json.hasNext()) {
        jsonFiles.append(json.next());
    }
    jsonFiles.append(zvrSourcePath(QStringLiteral("qml/Zelvaro/AppSettings/SettingsPagesModel.qml")));
    process.start(jsonTool, jsonFiles + QStringList{QStringLiteral("-ts"), jsonTs});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);

    for (const auto &[fresh, committed] : {std::pair{sourceTs, cataloguePath(QStringLiteral("source"), QStringLiteral("uk_UA"))},
                                           std::pair{jsonTs, cataloguePath(QStringLiteral("json"), QStringLiteral("uk_UA"))}}) {
        QStringList missing = (keysOf(read(fresh)) - keysOf(read(committed))).values();
        std::sort(missing.begin(), missing.end());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 text(s) missing from %2 (run ninja update_translations):\n%3")
                                                   .arg(missing.size())
                                                   .arg(committed, missing.mid(0, 40).join(QLatin1Char('\n')))));
    }
}

// Every Ukrainian text is translated and finished, with three plural forms and the same arguments.
void TranslationCataloguesTest::ukrainianIsComplete()
{
    for (const QString &kind : {QStringLiteral("source"), QStringLiteral("json")}) {
        const QList<CatalogueEntry> entries = read(cataloguePath(kind, QStringLiteral("uk_UA")));
        QVERIFY(!entries.isEmpty());
        const QStringList problems = problemsOf(entries, 3, true);
        QVERIFY2(problems.isEmpty(), qPrintable(kind + QStringLiteral(": ") + report(problems)));
    }
}

// The units the interface shows, the texts of Qt's file dialog that Qt's catalogues leave out
// and texts passed to translate() by a variable each read in Ukrainian, not as the English they
// are written in.
void TranslationCataloguesTest::unitsAndDialogTextsInUkrainian()
{
    QHash<QString, CatalogueEntry> byKey;
    for (const CatalogueEntry &entry : read(cataloguePath(QStringLiteral("source"), QStringLiteral("uk_UA")))) {
        byKey.insert(keyOf(entry), entry);
    }
    QStringList wanted;
    for (const QString &unit : QmlUnitsConversion::translatedUnits()) {
        wanted.append(QStringLiteral("QmlUnitsConversion | ") + unit);
    }
    wanted << QStringLiteral("ZVRApplication | Filter") << QStringLiteral("ZVRApplication | File name");
    // A camera's ground resolution, in either unit system.
    wanted << QStringLiteral("QmlUnitsConversion | cm/px") << QStringLiteral("QmlUnitsConversion | in/px");
    // A figure with its unit written in the text ("%1 m", "30 ft", "%1 MB", "5Hz"): the unit is
    // translated there too, as in the statistics of a survey.
    static const QRegularExpression figureWithUnit(QStringLiteral("^(%\\d+|\\d+) ?(m|m²|km|ft|kB|MB|GB|secs|Hz)$"));
    for (auto entry = byKey.cbegin(); entry != byKey.cend(); ++entry) {
        if (figureWithUnit.match(entry->source).hasMatch()) {
            wanted.append(entry.key());
        }
    }
    // The GGA source's name, which the NTRIP status shows as the provider names it.
    wanted << QStringLiteral("NTRIPGgaProvider | Vehicle GPS") << QStringLiteral("NTRIPGgaProvider | Vehicle EKF")
           << QStringLiteral("NTRIPGgaProvider | RTK Base") << QStringLiteral("NTRIPGgaProvider | GCS Position");
    // The reasons inside "KML file load failed. %1", which the import shows.
    wanted << QStringLiteral("KML | File not found: %1") << QStringLiteral("KML | Unable to open file: %1 error: %2")
           << QStringLiteral("KML | Unable to parse KML file: %1 error: %2 line: %3")
           << QStringLiteral("KML | Unable to find Polygon node in KML")
           << QStringLiteral("KML | No valid polylines found in KML file");
    // Whole, with its list of projections, so that no English "and" is left in the Ukrainian.
    wanted << QStringLiteral("SHP | Unsupported projection: %1. Supported projections are: WGS84 "
                             "(GEOGCS[\"GCS_WGS_1984\"]) and UTM (PROJCS[\"WGS_1984_UTM_Zone_##N/S\"]). Convert your "
                             "shapefile to WGS84 using QGIS or ogr2ogr.");
    QStringList lacking;
    for (const QString &key : std::as_const(wanted)) {
        const auto entry = byKey.constFind(key);
        if (entry == byKey.constEnd() || !entry->type.isEmpty() || entry->translations.value(0).isEmpty()
            || entry->translations.value(0) == entry->source) {
            lacking.append(key);
        }
    }
    QVERIFY2(lacking.isEmpty(), qPrintable(QStringLiteral("no Ukrainian for: ") + lacking.join(QStringLiteral(", "))));

    // A unit in brackets after a label ("Max File Size (MB)", "Alt (m)") reads in Ukrainian too.
    static const QRegularExpression latinUnit(QStringLiteral("\\((kB|KB|MB|GB|ms|s|m|km|ft|Hz)\\)"));
    QStringList latin;
    for (const QString &kind : {QStringLiteral("source"), QStringLiteral("json")}) {
        for (const CatalogueEntry &entry : read(cataloguePath(kind, QStringLiteral("uk_UA")))) {
            if (latinUnit.match(entry.translations.value(0)).hasMatch()) {
                latin.append(keyOf(entry) + QStringLiteral(" → ") + entry.translations.value(0));
            }
        }
    }
    QVERIFY2(latin.isEmpty(), qPrintable(QStringLiteral("units left in English: ") + latin.join(QStringLiteral(", "))));
}

// The checks themselves: each kind of fault in a small catalogue is reported.
void TranslationCataloguesTest::problemsAreFound()
{
    const auto entry = [](const QString &source, const QStringList &translations, const QString &type = QString(),
                          const QString &context = QStringLiteral("Page"), const QString &note = QString()) {
        CatalogueEntry e;
        e.context = context;
        e.source = source;
        e.translations = translations;
        e.type = type;
        e.note = note;
        e.numerus = translations.size() > 1;
        return e;
    };
    const QList<CatalogueEntry> entries = {
        entry(QStringLiteral("Ok"), {QStringLiteral("Гаразд")}),
        entry(QStringLiteral("%1 of %2"), {QStringLiteral("%2 з %1")}),
        entry(QStringLiteral("%L1 m"), {QStringLiteral("%1 м")}),
        entry(QStringLiteral("Draft"), {QStringLiteral("Чернетка")}, QStringLiteral("unfinished")),
        entry(QStringLiteral("Lost %1"), {QStringLiteral("Втрачено")}),
        entry(QStringLiteral("Blank"), {QStringLiteral(" ")}),
        entry(QStringLiteral("%n file(s)"), {QStringLiteral("%n файл"), QStringLiteral("%n файли")}),
        entry(QStringLiteral("%s in %.1fm"), {QStringLiteral("%s за %.1f м")}, QString(),
              QStringLiteral("APMStatusTextSpeech.json")),
        entry(QStringLiteral("%s in %.1fm"), {QStringLiteral("%s за м")}, QString(),
              QStringLiteral("APMStatusTextSpeech.json")),
        entry(QStringLiteral("Low,High"), {QStringLiteral("Низький,Високий")}, QString(), QStringLiteral("A.json"),
              QStringLiteral("enumStrings")),
        entry(QStringLiteral("Off,On"), {QStringLiteral("Вимкнено")}, QString(), QStringLiteral("A.json"),
              QStringLiteral("enumStrings: keep the comma-separated entries")),
    };
    const QStringList problems = problemsOf(entries, 3, true);
    QCOMPARE(problems, QStringList({
        QStringLiteral("not finished: Page | Draft"),
        QStringLiteral("arguments  instead of %1: Page | Lost %1 -> Втрачено"),
        QStringLiteral("empty: Page | Blank"),
        QStringLiteral("2 plural forms instead of 3: Page | %n file(s)"),
        QStringLiteral("arguments %s instead of %s %.1f: APMStatusTextSpeech.json | %s in %.1fm -> %s за м"),
        QStringLiteral("list entries differ: A.json | Off,On -> Вимкнено"),
    }));
}

QTEST_GUILESS_MAIN(TranslationCataloguesTest)
#include "TranslationCataloguesTest.moc"
