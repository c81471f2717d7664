#include "FileSizeLimit.h"
#include "RecordedAppMessages.h"
#include "SettingsFileFormat.h"
#include "TestWait.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>

// The settings file's own reader and writer side by side with Qt's IniFormat, which wrote
// the files of earlier versions and must read ours; and a write the disk refuses.
class SettingsFileFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sameTextAsIniFormat_data();
    void sameTextAsIniFormat();
    void wholeFileAsIniFormat();
    void handWrittenLines_data();
    void handWrittenLines();
    void unreadableValuesWrittenBack();
    void refusedWriteKeepsTheFile_data();
    void refusedWriteKeepsTheFile();

private:
    // The file Qt's IniFormat writes for the settings.
    QByteArray iniFormatText(const QVariantMap &values);
    QString path(const QString &name) const { return _dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> _dir;
};

void SettingsFileFormatTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SettingsFileFormatTest"));
}

void SettingsFileFormatTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

QByteArray SettingsFileFormatTest::iniFormatText(const QVariantMap &values)
{
    const QString file = path(QStringLiteral("qt.ini"));
    QFile::remove(file);
    {
        QSettings settings(file, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

void SettingsFileFormatTest::sameTextAsIniFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("plain") << QVariant(QStringLiteral("hello world"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("separators quoted") << QVariant(QStringLiteral("a;b,c=d"));
    QTest::newRow("blanks at the ends") << QVariant(QStringLiteral(" both "));
    QTest::newRow("quote and backslash") << QVariant(QStringLiteral("say \"c:\\dir\""));
    QTest::newRow("control characters") << QVariant(QString::fromUtf8("a\tb\nc\rd\x01" "e\x7f" "f\x1b" "1"));
    QTest::newRow("nul") << QVariant(QString::fromUtf8("x\0" "1y", 4));
    QTest::newRow("ukrainian and more") << QVariant(QString::fromUtf8("Вимкнути звук ’ 日本 😀"));
    QTest::newRow("at sign") << QVariant(QStringLiteral("@CredentialStore"));
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("@x")});
    QTest::newRow("one-item list") << QVariant(QStringList{QStringLiteral("a,b")});
    QTest::newRow("empty list") << QVariant(QStringList());
    QTest::newRow("variant list") << QVariant(QVariantList{1, QStringLiteral("two"), 3.5, QByteArray("\x00\xff", 2)});
    QTest::newRow("list of one map") << QVariant(QVariantList{QVariantMap{{QStringLiteral("type"), QStringLiteral("rtsp")}}});
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff" "abc\"\\", 8));
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("int") << QVariant(-42);
    QTest::newRow("unsigned 64") << QVariant(quint64(18446744073709551615ull));
    QTest::newRow("double") << QVariant(0.1);
    QTest::newRow("float") << QVariant(0.1f);
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}, {QStringLiteral("n"), 2}});
    QTest::newRow("rect size point") << QVariant(QVariantList{QRect(1, 2, 3, 4), QSize(5, 6), QPoint(7, -8)});
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("http://host/{z}/{x}/{y}.png")));
    QTest::newRow("invalid") << QVariant();
}

void SettingsFileFormatTest::sameTextAsIniFormat()
{
    QFETCH(QVariant, value);
    const QVariantMap values{{QStringLiteral("key"), value}, {QStringLiteral("Group/sub/key"), value}};
    const QByteArray qt = iniFormatText(values);
    const QByteArray ours = SettingsFileFormat::toIni(values);
    QCOMPARE(ours, qt);

    // Read by both: the same values as Qt reads from its own file (a copy: the QSettings
    // that wrote it would answer from memory).
    const QSettings::SettingsMap read = SettingsFileFormat::fromIni(qt);
    const QString copy = path(QStringLiteral("read-%1.ini").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY(QFile::copy(path(QStringLiteral("qt.ini")), copy));
    QSettings qtRead(copy, QSettings::IniFormat);
    QCOMPARE(read.keys(), qtRead.allKeys());
    for (const QString &key : read.keys()) {
        QCOMPARE(read.value(key), qtRead.value(key));
    }
}

void SettingsFileFormatTest::wholeFileAsIniFormat()
{
    // Sections in order, the keys outside groups first, escaped keys and group names.
    const QVariantMap values{
        {QStringLiteral("SettingsVersion"), 9},
        {QStringLiteral("audioMuted"), true},
        {QString::fromUtf8("ключ з пробілом"), 1},
        {QStringLiteral("General/x"), 1},
        {QStringLiteral("AutoConnect/udpListenPort"), 14550},
        {QStringLiteral("MAVLinkSigningKeys/timestamps/fleet one"), quint64(123456789)},
        {QStringLiteral("grp name/k%=[x]"), QStringLiteral("v")},
        {QStringLiteral("ZVRQml/IsPIPVisible"), QStringLiteral("true")},
    };
    const QByteArray qt = iniFormatText(values);
    QCOMPARE(SettingsFileFormat::toIni(values), qt);
    const QSettings::SettingsMap read = SettingsFileFormat::fromIni(qt);
    QCOMPARE(read.keys(), values.keys());
    QCOMPARE(read.value(QStringLiteral("MAVLinkSigningKeys/timestamps/fleet one")).toULongLong(), 123456789ull);
}

void SettingsFileFormatTest::handWrittenLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<int>("unreadable");

    QTest::newRow("comments, blanks, BOM, CRLF")
        << QByteArray("\xEF\xBB\xBF; note\r\n\r\n  spaced key  =  spaced value  \r\n[Grp]\r\nk=1\r\n")
        << QVariantMap{{"spaced key", "spaced value"}, {"Grp/k", "1"}} << 0;
    QTest::newRow("last of the same key wins") << QByteArray("[a]\nk=1\nk=2\n") << QVariantMap{{"a/k", "2"}} << 0;
    QTest::newRow("general in any case, and a group of that name")
        << QByteArray("[general]\na=1\n[%General]\nb=1\n[GENERAL]\nc=1\n")
        << QVariantMap{{"a", "1"}, {"General/b", "1"}, {"c", "1"}} << 0;
    QTest::newRow("line without = and a key without name")
        << QByteArray("[a]\nnoequals\n=value\nk=1\n") << QVariantMap{{"a/k", "1"}} << 2;
    QTest::newRow("section without bracket") << QByteArray("[open\nk=1\n") << QVariantMap{{"open/k", "1"}} << 1;
    QTest::newRow("continued line") << QByteArray("k=first \\\n  second\n") << QVariantMap{{"k", "first   second"}} << 0;
    QTest::newRow("escapes, greedy hex and octal")
        << QByteArray("k=\\x4142\\101\\q\\X41\n") << QVariantMap{{"k", QString::fromUtf8("\xe4\x85\x82" "A41")}} << 0;
    QTest::newRow("list with quoted comma")
        << QByteArray("k=\"a, b\", c,\n") << QVariantMap{{"k", QStringList{"a, b", "c", ""}}} << 0;
    QTest::newRow("escaped key") << QByteArray("k%41%U0042\\c%zz=1\n") << QVariantMap{{"kAB/c%zz", "1"}} << 0;
    // Keys as QSettings keeps them: no empty parts; a key of nothing but slashes is no key.
    QTest::newRow("slashes at the ends") << QByteArray("[a\\]\n\\k\\\\=1\n[General]\n\\=2\n") << QVariantMap{{"a/k", "1"}} << 1;
    QTest::newRow("unterminated quote ends with its line")
        << QByteArray("a=\"open\nb=2\n") << QVariantMap{{"a", "open"}, {"b", "2"}} << 0;
}

void SettingsFileFormatTest::handWrittenLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantMap, expected);
    QFETCH(int, unreadable);
    int skipped = -1;
    const QSettings::SettingsMap read = SettingsFileFormat::fromIni(text, &skipped);
    QCOMPARE(read, QSettings::SettingsMap(expected));
    QCOMPARE(skipped, unreadable);
}

void SettingsFileFormatTest::unreadableValuesWrittenBack()
{
    // Tagged values this build cannot read, among them a list that claims a billion items:
    // not decoded, and written back as they were. A plain "@" text is text.
    const QByteArray unreadable = "b=@Rect(1 2 3)\n"
                                  "c=@Variant(zz)\n"
                                  "d=@Variant(\\0\\0\\0\\t\\\\0\\0\\x1)\n"
                                  "e=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QUuid\\0)\n";
    const QSettings::SettingsMap read = SettingsFileFormat::fromIni("[General]\na=@foo\n" + unreadable);
    QCOMPARE(read.value(QStringLiteral("a")), QVariant(QStringLiteral("@foo")));
    for (const QString &key : {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}) {
        QVERIFY2(read.value(key).metaType().id() >= QMetaType::User, qPrintable(key));
    }
    QCOMPARE(SettingsFileFormat::toIni(read), "[General]\na=@@foo\n" + unreadable);
}

void SettingsFileFormatTest::refusedWriteKeepsTheFile_data()
{
    QTest::addColumn<int>("limit");
    // The file is small: its bytes are refused only as they are flushed, which Qt's own INI
    // writer took for a success. With no room at all even Qt's lock file is refused, and the
    // format is never asked to write.
    QTest::newRow("lock written, file refused") << 1024;
    QTest::newRow("lock refused") << 0;
}

void SettingsFileFormatTest::refusedWriteKeepsTheFile()
{
    QFETCH(int, limit);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir->path());
    SettingsFileFormat::install();
    RecordedAppMessages shown;
    QString file;
    {
        QSettings settings;
        file = settings.fileName();
        settings.setValue(QStringLiteral("SettingsVersion"), 9);
        settings.setValue(QStringLiteral("savePath"), QStringLiteral("/home/pilot/Documents/ZVR-Brantel-Mod"));
        settings.setValue(QStringLiteral("ZVRQml/IsPIPVisible"), QStringLiteral("true"));
        settings.setValue(QStringLiteral("MAVLinkActions/notes"), QString(2048, QLatin1Char('n')));
        settings.setValue(QStringLiteral("audioMuted"), false);
    }
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    QVERIFY(old.size() > limit);

    {
        const FileSizeLimit full(limit);
        QVERIFY(full.active());
        // Three toggles, each a write of its own.
        for (const bool muted : {true, false, true}) {
            QSettings settings;
            settings.setValue(QStringLiteral("audioMuted"), muted);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::AccessError);
            SettingsFileFormat::checkSaved(settings);
        }
        // Kept in memory meanwhile, and said once.
        QCOMPARE(QSettings().value(QStringLiteral("audioMuted")).toBool(), true);
        QCOMPARE(shown.messages.size(), 1);
        QVERIFY2(shown.messages.constFirst().contains(file), qPrintable(shown.messages.constFirst()));
    }
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    after.close();

    // With room again the next write saves it all, and says so.
    {
        QSettings settings;
        settings.setValue(QStringLiteral("audioMuted"), true);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QCOMPARE(shown.messages.size(), 2);
    // Read as Qt's IniFormat reads it, from a copy that no QSettings of ours has cached.
    const QString copy = path(QStringLiteral("copy.ini"));
    QVERIFY(QFile::copy(file, copy));
    QSettings qtRead(copy, QSettings::IniFormat);
    QCOMPARE(qtRead.value(QStringLiteral("audioMuted")).toBool(), true);
    QCOMPARE(qtRead.value(QStringLiteral("savePath")).toString(), QStringLiteral("/home/pilot/Documents/ZVR-Brantel-Mod"));
}

QTEST_GUILESS_MAIN(SettingsFileFormatTest)
#include "SettingsFileFormatTest.moc"
