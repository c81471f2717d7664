#include "APMStatusTextSpeech.h"
#include "JsonParsing.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

// ArduPilot's status texts spoken in the user's language: test catalogues compiled from
// .ts files at build time stand in for the program's translations.
class APMStatusTextSpeechTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void dictionary_data();
    void dictionary();
    void prearmPrefixKeptWhenOnlyCheckTranslated();
    void badDictionaryFilesWarnAndSpeakUnchanged_data();
    void badDictionaryFilesWarnAndSpeakUnchanged();
    void localizeFollowsTheLanguage();

private:
    // Loads the catalogue of the language into the JSON translator and makes it current.
    static void _useLanguage(const QLocale &locale, const QString &catalogue);
};

namespace {

const QString kTestDictionary = QStringLiteral(":/test/APMStatusTextSpeechTest.json");
const QString kGerman = QStringLiteral(":/i18n/APMStatusTextSpeech_de.qm");
const QString kFrench = QStringLiteral(":/i18n/APMStatusTextSpeech_fr.qm");

} // namespace

void APMStatusTextSpeechTest::_useLanguage(const QLocale &locale, const QString &catalogue)
{
    QTranslator *translator = JsonParsing::translator();
    QVERIFY(translator);
    if (catalogue.isEmpty()) {
        QVERIFY(translator->load(QString()) || translator->isEmpty());
    } else {
        QVERIFY2(translator->load(catalogue), qPrintable(catalogue));
    }
    QLocale::setDefault(locale);
}

void APMStatusTextSpeechTest::init()
{
    _useLanguage(QLocale(QLocale::English, QLocale::UnitedStates), QString());
}

void APMStatusTextSpeechTest::cleanupTestCase()
{
    _useLanguage(QLocale(QLocale::English, QLocale::UnitedStates), QString());
}

void APMStatusTextSpeechTest::dictionary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("exact") << "trim complete" << "Trimmen abgeschlossen";
    QTest::newRow("exact is whole text") << "trim complete now" << "trim complete now";
    QTest::newRow("sub reasons translated") << "Radio Failsafe On: Battery" << "Notfall Funk an: Akku";
    QTest::newRow("sub reason pattern") << "GCS Failsafe On: 3 not healthy" << "Notfall GCS an: 3 nicht gesund";
    QTest::newRow("shorter format") << "Radio Failsafe" << "Notfall Funk";
    QTest::newRow("longest literal wins") << "Mode change to RTL failed: requires position"
                                          << "Moduswechsel zu RTL braucht Position";
    QTest::newRow("general format") << "Mode change to RTL failed: no GPS"
                                    << "Moduswechsel zu RTL fehlgeschlagen: no GPS";
    QTest::newRow("integer") << "Reached command #-12" << "Befehl -12 erreicht";
    QTest::newRow("integer rejects fraction") << "Reached command #12.5" << "Reached command #12.5";
    QTest::newRow("char is one character") << "Gear A down" << "Fahrwerk A unten";
    QTest::newRow("char not two") << "Gear AB down" << "Gear AB down";
    QTest::newRow("string needs a character") << " Failsafe" << " Failsafe";
    QTest::newRow("float into string") << "Plane in 12.5m" << "Plane in 12.5 Metern";
    QTest::newRow("fewer placeholders drop values") << "Swap left and right" << "Tausche left";
    QTest::newRow("extra placeholders dropped") << "Hold position" << "Halte position bei ";
    QTest::newRow("literal percent in format") << "Battery 50% remaining" << "Akku 50% übrig";
    QTest::newRow("translation equal to source") << "Same text" << "Same text";
    QTest::newRow("unknown text") << "Something else" << "Something else";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("prearm") << "PreArm: Accels inconsistent" << "Vorflug: Beschleunigungsmesser uneinig";
    QTest::newRow("prearm with values") << "PreArm: Check mag field (xy diff:512>500)"
                                        << "Vorflug: Magnetfeld prüfen (Abweichung 512 über 500)";
    QTest::newRow("arm gets prearm prefix") << "Arm: Accels inconsistent" << "Vorflug: Beschleunigungsmesser uneinig";
    QTest::newRow("lower-case prefix not treated") << "prearm: Accels inconsistent" << "prearm: Accels inconsistent";
    QTest::newRow("prearm check not a message") << "Accels inconsistent" << "Accels inconsistent";
    QTest::newRow("unknown prearm check") << "PreArm: Something else" << "PreArm: Something else";
}

void APMStatusTextSpeechTest::dictionary()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);

    QTranslator german;
    QVERIFY(german.load(kGerman));
    APMStatusTextSpeech::Dictionary dictionary;
    QVERIFY(dictionary.load(kTestDictionary, &german, QStringLiteral("de_DE")));
    QCOMPARE(dictionary.localize(text), spoken);
}

void APMStatusTextSpeechTest::prearmPrefixKeptWhenOnlyCheckTranslated()
{
    QTranslator french;
    QVERIFY(french.load(kFrench));
    APMStatusTextSpeech::Dictionary dictionary;
    QVERIFY(dictionary.load(kTestDictionary, &french, QStringLiteral("fr_FR")));
    QCOMPARE(dictionary.localize(QStringLiteral("PreArm: Accels inconsistent")),
             QStringLiteral("PreArm: Accéléromètres incohérents"));
    QCOMPARE(dictionary.localize(QStringLiteral("Arm: Accels inconsistent")),
             QStringLiteral("Arm: Accéléromètres incohérents"));
}

void APMStatusTextSpeechTest::badDictionaryFilesWarnAndSpeakUnchanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");

    QTest::newRow("missing") << QByteArray() << "^Unable to open";
    QTest::newRow("not JSON") << QByteArray("{ \"fileType\": ") << "^Unable to parse";
    QTest::newRow("wrong type")
        << QByteArray(R"({"fileType": "Other", "version": 1, "messages": ["trim complete"]})") << "^Invalid.*Other";
    QTest::newRow("newer version")
        << QByteArray(R"({"fileType": "APMStatusTextSpeech", "version": 2, "messages": ["trim complete"]})")
        << "^Invalid.*version 2";
}

void APMStatusTextSpeechTest::badDictionaryFilesWarnAndSpeakUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.json"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTranslator german;
    QVERIFY(german.load(kGerman));
    APMStatusTextSpeech::Dictionary dictionary;
    // A good load first: a failing one must not keep its texts.
    QVERIFY(dictionary.load(kTestDictionary, &german, QStringLiteral("de_DE")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(!dictionary.load(path, &german, QStringLiteral("de_DE")));
    QCOMPARE(dictionary.localize(QStringLiteral("trim complete")), QStringLiteral("trim complete"));
}

void APMStatusTextSpeechTest::localizeFollowsTheLanguage()
{
    const QString trim = QStringLiteral("trim complete");
    const QString prearm = QStringLiteral("PreArm: Accels inconsistent");

    // English has no catalogue: everything as received.
    QCOMPARE(APMStatusTextSpeech::localize(trim), trim);
    QCOMPARE(APMStatusTextSpeech::localize(prearm), prearm);

    _useLanguage(QLocale(QLocale::German, QLocale::Germany), kGerman);
    QCOMPARE(APMStatusTextSpeech::localize(trim), QStringLiteral("Trimmen abgeschlossen"));
    QCOMPARE(APMStatusTextSpeech::localize(prearm), QStringLiteral("Vorflug: Beschleunigungsmesser uneinig"));
    QCOMPARE(APMStatusTextSpeech::localize(QStringLiteral("Radio Failsafe On: Battery")),
             QStringLiteral("Notfall Funk an: Akku"));

    _useLanguage(QLocale(QLocale::French, QLocale::France), kFrench);
    QCOMPARE(APMStatusTextSpeech::localize(trim), QStringLiteral("trim terminé"));
    QCOMPARE(APMStatusTextSpeech::localize(prearm), QStringLiteral("PreArm: Accéléromètres incohérents"));

    _useLanguage(QLocale(QLocale::German, QLocale::Germany), kGerman);
    QCOMPARE(APMStatusTextSpeech::localize(trim), QStringLiteral("Trimmen abgeschlossen"));
}

QTEST_GUILESS_MAIN(APMStatusTextSpeechTest)
#include "APMStatusTextSpeechTest.moc"
