#include "MarkingTranslator.h"
#include "TestArchive.h"
#include "ZVRCompression.h"
#include "ZVRlibarchive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cstdio>
#include <cstring>
#include <tuple>

using TestArchive::Container;
using TestArchive::Entry;
using TestArchive::Kind;
using ZVRCompression::UnsafeEntries;

namespace {

// Each entry the outside world could aim at, beside the safe ones that must arrive.
QList<Entry> hostileEntries()
{
    return {
        {QStringLiteral("safe.txt"), "safe"},
        {QStringLiteral("../x"), "up"},
        {QStringLiteral("/etc/x"), "absolute"},
        {QStringLiteral("docs/readme"), "docs"},
        {QStringLiteral("docs/link"), {}, Kind::Symlink, QStringLiteral("../safe.txt")},
        {QStringLiteral("out"), {}, Kind::Symlink, QStringLiteral("../../outside")},
        {QStringLiteral("abs"), {}, Kind::Symlink, QStringLiteral("/etc/passwd")},
        {QStringLiteral("zig/zag/up"), {}, Kind::Symlink, QStringLiteral("../..")},
        {QStringLiteral("bent"), {}, Kind::Symlink, QStringLiteral("zig/zag/up/../outside")},
        {QStringLiteral("hard-abs"), {}, Kind::Hardlink, QStringLiteral("/etc/passwd")},
        {QStringLiteral("hard-out"), {}, Kind::Hardlink, QStringLiteral("../outside")},
        {QStringLiteral("hard-ok"), {}, Kind::Hardlink, QStringLiteral("safe.txt")},
        {QStringLiteral("null"), {}, Kind::CharDevice},
        {QStringLiteral("pipe"), {}, Kind::Fifo},
    };
}

// Gives the tar member named `name` a declared size of `size` bytes in GNU base-256
// form, beyond any disk, without the data: the headers promise what no disk holds.
bool claimTarSize(const QString &path, const QByteArray &name, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray bytes = file.readAll();
    for (qsizetype at = 0; at + 512 <= bytes.size(); at += 512) {
        if (bytes.mid(at, name.size() + 1) != name + '\0') {
            continue;
        }
        char *header = bytes.data() + at;
        header[124] = char(0x80);
        for (int i = 0; i < 11; ++i) {
            header[135 - i] = char((size >> (8 * i)) & 0xff);
        }
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i) {
            sum += static_cast<unsigned char>(header[i]);
        }
        std::snprintf(header + 148, 8, "%06o", sum);
        bytes.truncate(at + 512); // the data and the end marker are gone
        return file.seek(0) && file.resize(0) && file.write(bytes) == bytes.size();
    }
    return false;
}

} // namespace

class ZVRArchiveTest : public QObject
{
    Q_OBJECT

private slots:
    void listsSortedWithFields();
    void countsEntries_data();
    void countsEntries();
    void refusesWhatTheDiskCannotHold();
    void listsEveryContainer_data();
    void listsEveryContainer();
    void validatesDamage();
    void unreadableArchiveSaysWhy_data();
    void unreadableArchiveSaysWhy();
    void hostileArchiveWritesOnlySafeEntries();
    void nulNameStaysInside();
    void sizeLimitAndCancelRemoveOnlyThisRun();
    void damagedArchiveFails();
    void neverReplacesExistingFiles();
    void atomicReplacesOrKeeps();
    void atomicSymlinkedOutput();
    void extractsNamedEntries();
};

void ZVRArchiveTest::listsSortedWithFields()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar"));
    QVERIFY(TestArchive::write(archive,
                               {{QStringLiteral("file10.txt"), "ten", Kind::File, {}, 1700000000},
                                {QStringLiteral("File2.txt"), "two"},
                                {QStringLiteral("a.txt"), "a"},
                                {QStringLiteral("docs/"), {}, Kind::Folder}},
                               Container::Tar));

    const QList<ZVRCompression::ArchiveEntry> entries = ZVRCompression::listArchiveDetailed(archive);
    QStringList names;
    for (const auto &entry : entries) {
        names << entry.name;
    }
    QCOMPARE(names, QStringList({QStringLiteral("a.txt"), QStringLiteral("docs/"), QStringLiteral("File2.txt"),
                                 QStringLiteral("file10.txt")}));
    QCOMPARE(entries.at(3).size, 3);
    QCOMPARE(entries.at(3).modified, QDateTime::fromSecsSinceEpoch(1700000000));
    QCOMPARE(entries.at(3).permissions, 0644u);
    QVERIFY(!entries.at(3).isDirectory);
    QVERIFY(!entries.at(2).modified.isValid());
    QVERIFY(entries.at(1).isDirectory);
    QCOMPARE(entries.at(1).permissions, 0755u);

    QVERIFY(ZVRCompression::listArchiveDetailed(dir.filePath(QStringLiteral("missing.zip"))).isEmpty());
    QVERIFY(ZVRCompression::lastErrorString().startsWith(QStringLiteral("File does not exist: ")));
}

void ZVRArchiveTest::countsEntries_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QList<qint64>>("counts"); // entries, files, folders, bytes, largest
    QTest::addColumn<QString>("largestName");

    QTest::newRow("files, folder and link")
        << QList<Entry>{{QStringLiteral("d/"), {}, Kind::Folder},
                        {QStringLiteral("d/a.bin"), QByteArray(700, 'a')},
                        {QStringLiteral("b.bin"), QByteArray(700, 'b')},
                        {QStringLiteral("c.bin"), QByteArray(20, 'c')},
                        {QStringLiteral("ln"), {}, Kind::Symlink, QStringLiteral("c.bin")}}
        << QList<qint64>{5, 4, 1, 1420, 700} << QStringLiteral("d/a.bin");
    QTest::newRow("only empty files") << QList<Entry>{{QStringLiteral("e1"), {}}, {QStringLiteral("e2"), {}}}
                                      << QList<qint64>{2, 2, 0, 0, 0} << QString();
    QTest::newRow("no entries") << QList<Entry>{} << QList<qint64>{0, 0, 0, 0, 0} << QString();
}

void ZVRArchiveTest::countsEntries()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QList<qint64>, counts);
    QFETCH(QString, largestName);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar"));
    QVERIFY(TestArchive::write(archive, entries, Container::Tar));

    const ZVRlibarchive::ArchiveStats stats = ZVRlibarchive::getArchiveStats(archive);
    QCOMPARE((QList<qint64>{stats.totalEntries, stats.totalFiles, stats.totalDirectories,
                            stats.totalUncompressedSize, stats.largestFileSize}),
             counts);
    QCOMPARE(stats.largestFileName, largestName);

    const ZVRlibarchive::ArchiveStats none = ZVRlibarchive::getArchiveStats(dir.filePath(QStringLiteral("no.tar")));
    QCOMPARE(none.totalEntries + none.totalFiles + none.totalUncompressedSize, 0);
}

void ZVRArchiveTest::refusesWhatTheDiskCannotHold()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("a.txt"), "small"}, {QStringLiteral("huge.bin"), "h"}},
                               Container::Tar));
    QVERIFY(claimTarSize(archive, "huge.bin", qint64(1) << 50));
    QCOMPARE(ZVRlibarchive::getArchiveStats(archive).totalUncompressedSize, (qint64(1) << 50) + 5);

    // Checked once, before the first byte: nothing is written, so no progress either.
    const QString out = dir.filePath(QStringLiteral("out"));
    int calls = 0;
    const auto count = [&calls](qint64, qint64) { return ++calls > 0; };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Insufficient disk space: required")));
    QVERIFY(!ZVRCompression::extractArchive(archive, out, count));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::IoError);
    QCOMPARE(calls, 0);
    QVERIFY(TestArchive::tree(out).isEmpty());

    QVERIFY(QDir().mkpath(out + QStringLiteral("/old")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Insufficient disk space: required")));
    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, out, count));
    QCOMPARE(calls, 0);
    QCOMPARE(TestArchive::tree(dir.path()).filter(QStringLiteral(".zvr_")), QStringList());
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("old")}));
}

void ZVRArchiveTest::listsEveryContainer_data()
{
    QTest::addColumn<Container>("container");
    QTest::newRow("zip") << Container::Zip;
    QTest::newRow("7z") << Container::SevenZip;
    QTest::newRow("tar.gz") << Container::TarGz;
    QTest::newRow("tar.xz") << Container::TarXz;
    QTest::newRow("tar.zst") << Container::TarZstd;
    QTest::newRow("tar.bz2") << Container::TarBz2;
    QTest::newRow("tar.lz4") << Container::TarLz4;
}

void ZVRArchiveTest::listsEveryContainer()
{
    QFETCH(Container, container);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set") + TestArchive::suffix(container));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("d/one.txt"), "one"}, {QStringLiteral("two.txt"), "two2"}},
                               container));

    QCOMPARE(ZVRCompression::listArchiveDetailed(archive).size(), 2);
    QVERIFY(ZVRCompression::validateArchive(archive));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY2(ZVRCompression::extractArchive(archive, out), qPrintable(ZVRCompression::lastErrorString()));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/d/one.txt")), QByteArray("one"));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/two.txt")), QByteArray("two2"));
}

void ZVRArchiveTest::validatesDamage()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.zip"));
    QVERIFY(TestArchive::write(empty, {}));
    QVERIFY(ZVRCompression::validateArchive(empty));
    QVERIFY(ZVRCompression::listArchiveDetailed(empty).isEmpty());

    // Bytes inside the second member's data flipped: headers read, the data does not.
    QByteArray noise(200000, Qt::Uninitialized);
    QRandomGenerator random(79);
    for (char &c : noise) {
        c = char(random.bounded(256));
    }
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.zip"));
    QVERIFY(TestArchive::write(corrupt, {{QStringLiteral("a"), "first"}, {QStringLiteral("b"), noise}}));
    QCOMPARE(ZVRCompression::listArchiveDetailed(corrupt).size(), 2);
    QByteArray bytes = TestArchive::read(corrupt);
    for (int i = 0; i < 64; ++i) {
        bytes[bytes.size() / 2 + i] = char(~bytes.at(bytes.size() / 2 + i));
    }
    QFile file(corrupt);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QVERIFY(!ZVRCompression::validateArchive(corrupt));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("Invalid or corrupt archive"));

    // Garbage with an archive's name: its first header does not read.
    const QString garbage = dir.filePath(QStringLiteral("garbage.zip"));
    QFile g(garbage);
    QVERIFY(g.open(QIODevice::WriteOnly) && g.write(noise.left(4096)) == 4096);
    g.close();
    QVERIFY(!ZVRCompression::validateArchive(garbage));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("Invalid or corrupt archive"));

    // Zeros are no zip; under a tar's name they are the empty tar that tar itself writes.
    for (const QString name : {QStringLiteral("blank.zip"), QStringLiteral("blank.tar")}) {
        QFile blank(dir.filePath(name));
        QVERIFY(blank.open(QIODevice::WriteOnly) && blank.write(QByteArray(10240, '\0')) == 10240);
        blank.close();
        QCOMPARE(ZVRCompression::validateArchive(blank.fileName()), name.endsWith(QLatin1String(".tar")));
    }
}

void ZVRArchiveTest::unreadableArchiveSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("container"); // -1: the bytes below as they are
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("listError");
    QTest::addColumn<QString>("extractError"); // contained in the text

    const QString notArchive = QStringLiteral("Not a readable archive: ");
    const QString truncated = QStringLiteral("compressed data ends early: the file is truncated");
    QTest::newRow("text named .zip") << QStringLiteral("notes.zip") << -1
                                     << QByteArray("ABC flight notes\nline two\n").repeated(40) << 0 << notArchive
                                     << QStringLiteral("Unrecognized archive format");
    QTest::newRow("text named .tar") << QStringLiteral("notes.tar") << -1 << QByteArray("just text\n").repeated(100) << 0
                                     << notArchive << QStringLiteral("Unrecognized archive format");
    // Zeros read as tar's end marker to the library: an empty archive under any name.
    QTest::newRow("zeros named .zip") << QStringLiteral("blank.zip") << -1 << QByteArray(4096, '\0') << 0 << notArchive
                                      << QStringLiteral("not an archive");
    QTest::newRow("zeros named .7z") << QStringLiteral("blank.7z") << -1 << QByteArray(512, '\0') << 0 << notArchive
                                     << QStringLiteral("not an archive");
    // Cut inside the second member's data: both headers list, the end is missing; bzip2
    // and lz4 decode nothing of an unfinished first block.
    const QString damaged = QStringLiteral("The archive is damaged after entry 2: ");
    for (const auto &[row, container, listed] : {std::tuple{"tar.gz cut in half", TestArchive::Container::TarGz, 2},
                                                 std::tuple{"tar.xz cut in half", TestArchive::Container::TarXz, 2},
                                                 std::tuple{"tar.zst cut in half", TestArchive::Container::TarZstd, 2},
                                                 std::tuple{"tar.bz2 cut in half", TestArchive::Container::TarBz2, 0},
                                                 std::tuple{"tar.lz4 cut in half", TestArchive::Container::TarLz4, 0}}) {
        QTest::newRow(row) << QStringLiteral("cut") + TestArchive::suffix(container) << int(container) << QByteArray()
                           << listed << (listed ? damaged : notArchive) << truncated;
    }
}

void ZVRArchiveTest::unreadableArchiveSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(int, container);
    QFETCH(QByteArray, bytes);
    QFETCH(int, listed);
    QFETCH(QString, listError);
    QFETCH(QString, extractError);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (container >= 0) {
        // Incompressible, so that half the file is half the data, and more than the
        // reader's first block.
        QByteArray noise(600000, Qt::Uninitialized);
        QRandomGenerator random(127);
        for (char &c : noise) {
            c = char(random.bounded(256));
        }
        QVERIFY(TestArchive::write(path, {{QStringLiteral("first.txt"), "first"}, {QStringLiteral("second.bin"), noise}},
                                   Container(container)));
        bytes = TestArchive::read(path);
        bytes.truncate(bytes.size() / 2);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QCOMPARE(ZVRCompression::listArchiveDetailed(path).size(), listed);
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::CorruptArchive);
    QVERIFY2(ZVRCompression::lastErrorString().startsWith(listError + path),
             qPrintable(ZVRCompression::lastErrorString()));
    QVERIFY2(ZVRCompression::lastErrorString().contains(extractError), qPrintable(ZVRCompression::lastErrorString()));

    QVERIFY(!ZVRCompression::extractArchive(path, dir.filePath(QStringLiteral("out"))));
    QVERIFY2(ZVRCompression::lastErrorString().contains(extractError), qPrintable(ZVRCompression::lastErrorString()));
    QVERIFY(TestArchive::tree(dir.filePath(QStringLiteral("out"))).isEmpty());
}

void ZVRArchiveTest::hostileArchiveWritesOnlySafeEntries()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("hostile.tar"));
    QVERIFY(TestArchive::write(archive, hostileEntries(), Container::Tar));
    const QString out = dir.filePath(QStringLiteral("jail/out"));

    QVERIFY2(ZVRCompression::extractArchive(archive, out, {}, 0, UnsafeEntries::Skip),
             qPrintable(ZVRCompression::lastErrorString()));
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("docs"), QStringLiteral("docs/link"), QStringLiteral("docs/readme"),
                                     QStringLiteral("etc"), QStringLiteral("etc/x"), QStringLiteral("hard-ok"),
                                     QStringLiteral("safe.txt"), QStringLiteral("zig"), QStringLiteral("zig/zag"),
                                     QStringLiteral("zig/zag/up")}));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/docs/link")), QByteArray("safe"));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/hard-ok")), QByteArray("safe"));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/etc/x")), QByteArray("absolute"));
    QVERIFY(QFileInfo(out + QStringLiteral("/docs/link")).isSymLink());
    // Nothing beside the output folder.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("jail"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({QStringLiteral("out")}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({QStringLiteral("hostile.tar"), QStringLiteral("jail")}));

    // The strict default refuses it whole and leaves nothing.
    const QString strict = dir.filePath(QStringLiteral("jail/strict"));
    QVERIFY(!ZVRCompression::extractArchive(archive, strict));
    QVERIFY(TestArchive::tree(strict).isEmpty());
}

void ZVRArchiveTest::nulNameStaysInside()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("nul.zip"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("nameX../../escape"), "data"}}));
    QVERIFY(TestArchive::patch(archive, "nameX../../escape", QByteArray("name\0../../escape", 17)));
    const QString out = dir.filePath(QStringLiteral("out"));

    QVERIFY(ZVRCompression::extractArchive(archive, out, {}, 0, UnsafeEntries::Skip));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList({QStringLiteral("nul.zip"), QStringLiteral("out")}));
    for (const QString &path : TestArchive::tree(out)) {
        QVERIFY2(!path.contains(QStringLiteral("escape")), qPrintable(path));
    }
}

void ZVRArchiveTest::sizeLimitAndCancelRemoveOnlyThisRun()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("new/a.bin"), QByteArray(600, 'a')},
                                         {QStringLiteral("old/b.bin"), QByteArray(400, 'b')}},
                               Container::Tar));

    for (const UnsafeEntries mode : {UnsafeEntries::Refuse, UnsafeEntries::Skip}) {
        const QString out = dir.filePath(QStringLiteral("out%1").arg(int(mode)));
        QVERIFY(QDir().mkpath(out + QStringLiteral("/old")));
        QVERIFY(QFile(out + QStringLiteral("/old/keep.txt")).open(QIODevice::WriteOnly));
        const QStringList before = TestArchive::tree(out);

        QVERIFY(!ZVRCompression::extractArchive(archive, out, {}, 999, mode));
        QCOMPARE(ZVRCompression::lastError(), ZVRCompression::SizeLimitExceeded);
        QCOMPARE(TestArchive::tree(out), before);

        // Stopped after the first block of the second file.
        int calls = 0;
        const auto cancelSecond = [&calls](qint64, qint64) { return ++calls < 2; };
        QVERIFY(!ZVRCompression::extractArchive(archive, out, cancelSecond, 0, mode));
        QCOMPARE(ZVRCompression::lastError(), ZVRCompression::Cancelled);
        QCOMPARE(calls, 2);
        QCOMPARE(TestArchive::tree(out), before);

        QVERIFY(ZVRCompression::extractArchive(archive, out, {}, 1000, mode));
        QCOMPARE(TestArchive::read(out + QStringLiteral("/old/b.bin")), QByteArray(400, 'b'));
    }
}

void ZVRArchiveTest::damagedArchiveFails()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("cut.tar"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("first.txt"), QByteArray(1000, 'f')},
                                         {QStringLiteral("second.txt"), QByteArray(5000, 's')}},
                               Container::Tar));
    // Inside the second member's data.
    QVERIFY(TestArchive::truncate(archive, 512 * 6));

    const QString plain = dir.filePath(QStringLiteral("plain"));
    QVERIFY(!ZVRCompression::extractArchive(archive, plain, {}, 0, UnsafeEntries::Skip));
    // The plain extraction keeps what it wrote before the damage.
    QCOMPARE(TestArchive::read(plain + QStringLiteral("/first.txt")), QByteArray(1000, 'f'));

    const QString atomic = dir.filePath(QStringLiteral("atomic"));
    QVERIFY(QDir().mkpath(atomic));
    QVERIFY(QFile(atomic + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly));
    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, atomic, {}, 0, UnsafeEntries::Skip));
    QCOMPARE(TestArchive::tree(atomic), QStringList({QStringLiteral("old.txt")}));

    // Cut inside a header: the walk does not end quietly.
    const QString header = dir.filePath(QStringLiteral("header.tar"));
    QVERIFY(QFile::copy(dir.filePath(QStringLiteral("cut.tar")), header));
    QVERIFY(TestArchive::truncate(header, 512 * 3 + 100));
    QVERIFY(!ZVRCompression::extractArchive(header, dir.filePath(QStringLiteral("h")), {}, 0, UnsafeEntries::Skip));
    QVERIFY(ZVRCompression::lastErrorString().startsWith(QStringLiteral("Failed to read header: ")));
}

void ZVRArchiveTest::neverReplacesExistingFiles()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.zip"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("a.txt"), "new a"}, {QStringLiteral("keep.txt"), "new"}}));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QFile keep(out + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("mine") == 4);
    keep.close();

    QVERIFY(!ZVRCompression::extractArchive(archive, out, {}, 0, UnsafeEntries::Skip));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("File already exists: keep.txt"));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/keep.txt")), QByteArray("mine"));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/a.txt")), QByteArray("new a"));

    // The person reads it in their language.
    QVERIFY(QFile::remove(out + QStringLiteral("/a.txt")));
    {
        const MarkingTranslator catalogue("ZVRCompression");
        QVERIFY(!ZVRCompression::extractArchive(archive, out, {}, 0, UnsafeEntries::Skip));
    }
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("uk:File already exists: keep.txt"));
}

void ZVRArchiveTest::atomicReplacesOrKeeps()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar.gz"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("maps/tiles.db"), QByteArray(3000, 't')}}, Container::TarGz));
    const QString out = dir.filePath(QStringLiteral("data/maps"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QFile(out + QStringLiteral("/stale.db")).open(QIODevice::WriteOnly));
    const auto leftovers = [&dir] {
        return TestArchive::tree(dir.filePath(QStringLiteral("data"))).filter(QStringLiteral(".zvr_"));
    };

    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, out + QLatin1Char('/')));
    QVERIFY(ZVRCompression::lastErrorString().startsWith(QStringLiteral("Invalid output directory path:")));

    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, out, {}, 2999));
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("stale.db")}));
    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, out, [](qint64, qint64) { return false; }));
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("stale.db")}));
    QVERIFY(leftovers().isEmpty());

    const QString file = dir.filePath(QStringLiteral("data/file"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(!ZVRCompression::extractArchiveAtomic(archive, file));
    QVERIFY(QFileInfo(file).isFile());

    QVERIFY2(ZVRCompression::extractArchiveAtomic(archive, out, {}, 3000), qPrintable(ZVRCompression::lastErrorString()));
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("maps"), QStringLiteral("maps/tiles.db")}));
    QVERIFY(leftovers().isEmpty());

    const QString fresh = dir.filePath(QStringLiteral("data/fresh"));
    QVERIFY(ZVRCompression::extractArchiveAtomic(archive, fresh));
    QCOMPARE(TestArchive::read(fresh + QStringLiteral("/maps/tiles.db")), QByteArray(3000, 't'));
}

void ZVRArchiveTest::atomicSymlinkedOutput()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.zip"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("new.txt"), "new"}}));
    const QString target = dir.filePath(QStringLiteral("real"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile(target + QStringLiteral("/precious.txt")).open(QIODevice::WriteOnly));
    // The output behind a linked parent as well.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("via"))));
    const QString link = dir.filePath(QStringLiteral("via/out"));
    QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("out"))));

    QVERIFY2(ZVRCompression::extractArchiveAtomic(archive, link), qPrintable(ZVRCompression::lastErrorString()));
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("out"))).isSymLink());
    QCOMPARE(TestArchive::tree(dir.filePath(QStringLiteral("out"))), QStringList({QStringLiteral("new.txt")}));
    QCOMPARE(TestArchive::tree(target), QStringList({QStringLiteral("precious.txt")}));
}

void ZVRArchiveTest::extractsNamedEntries()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("set.tar"));
    QVERIFY(TestArchive::write(archive,
                               {{QStringLiteral("docs/a.txt"), "a"},
                                {QStringLiteral("b.txt"), "b"},
                                {QStringLiteral("../up.txt"), "up"},
                                {QStringLiteral("link"), {}, Kind::Symlink, QStringLiteral("b.txt")}},
                               Container::Tar));
    const QString out = dir.filePath(QStringLiteral("out"));

    QVERIFY(ZVRCompression::extractFiles(archive, {QStringLiteral("docs/a.txt"), QStringLiteral("b.txt")}, out));
    QCOMPARE(TestArchive::tree(out), QStringList({QStringLiteral("b.txt"), QStringLiteral("docs"), QStringLiteral("docs/a.txt")}));
    QVERIFY(!ZVRCompression::extractFiles(archive, {QStringLiteral("b.txt"), QStringLiteral("missing.txt")}, out));
    QVERIFY(!ZVRCompression::extractFiles(archive, {QStringLiteral("../up.txt")}, out));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("up.txt"))));
    QVERIFY(!ZVRCompression::extractFiles(archive, {QStringLiteral("link")}, out));
    QVERIFY(ZVRCompression::extractFiles(dir.filePath(QStringLiteral("missing.zip")), {}, out));

    const QString single = dir.filePath(QStringLiteral("single.txt"));
    QVERIFY(ZVRCompression::extractFile(archive, QStringLiteral("docs/a.txt"), single));
    QCOMPARE(TestArchive::read(single), QByteArray("a"));
    QVERIFY(!ZVRCompression::extractFile(archive, QStringLiteral("nope"), single));
    QCOMPARE(TestArchive::read(single), QByteArray("a"));
    QVERIFY(!ZVRCompression::extractFile(archive, QString(), single));

    // An empty output is the entry's last name part in the working folder.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(out));
    QVERIFY(ZVRCompression::extractFile(archive, QStringLiteral("docs/a.txt")));
    QVERIFY(!ZVRCompression::extractFile(archive, QStringLiteral("docs/")));
    QVERIFY(QDir::setCurrent(saved));
    QCOMPARE(TestArchive::read(out + QStringLiteral("/a.txt")), QByteArray("a"));
}

QTEST_GUILESS_MAIN(ZVRArchiveTest)
#include "ZVRArchiveTest.moc"
