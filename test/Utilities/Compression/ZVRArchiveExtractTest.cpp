#include "TestArchive.h"
#include "TestWait.h"
#include "ZVRCompression.h"
#include "ZVRCompressionJob.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using TestArchive::Entry;
using TestArchive::Kind;

Q_DECLARE_METATYPE(QList<TestArchive::Entry>)

namespace {

QByteArray archiveExtractRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything below root, as relative paths, links included.
QStringList archiveExtractTree(const QString &root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found << QDir(root).relativeFilePath(it.next());
    }
    found.sort();
    return found;
}

} // namespace

class ZVRArchiveExtractTest : public QObject
{
    Q_OBJECT

private slots:
    void extractsNestedTree_data();
    void extractsNestedTree();
    void refusesHostileEntries_data();
    void refusesHostileEntries();
    void skipsLinksAndSpecialEntries_data();
    void skipsLinksAndSpecialEntries();
    void capsBytesAndEntries();
    void jobReportsOutcome();
};

void ZVRArchiveExtractTest::extractsNestedTree_data()
{
    QTest::addColumn<int>("container");
    QTest::newRow("zip") << int(TestArchive::Container::Zip);
    QTest::newRow("tar") << int(TestArchive::Container::Tar);
    QTest::newRow("tar.gz") << int(TestArchive::Container::TarGz);
}

void ZVRArchiveExtractTest::extractsNestedTree()
{
    QFETCH(int, container);
    QTemporaryDir dir;
    const QString archive = dir.filePath(container == int(TestArchive::Container::Zip)
                                             ? QStringLiteral("set.zip")
                                             : (container == int(TestArchive::Container::Tar) ? QStringLiteral("set.tar")
                                                                                              : QStringLiteral("set.tar.gz")));
    QVERIFY(TestArchive::write(archive,
                               {{QStringLiteral("top/"), {}, Kind::Folder},
                                {QStringLiteral("top/inner/tiles.db"), QByteArray(5000, 'x')},
                                {QStringLiteral("./readme.txt"), "hello"}},
                               TestArchive::Container(container)));

    const QString out = dir.filePath(QStringLiteral("out"));
    qint64 lastProgress = -1;
    const auto progress = [&lastProgress](qint64 done, qint64 total) {
        lastProgress = done;
        return total > 0;
    };
    QVERIFY2(ZVRCompression::extractArchive(archive, out, progress), qPrintable(ZVRCompression::lastErrorString()));
    QCOMPARE(archiveExtractTree(out),
             QStringList({QStringLiteral("readme.txt"), QStringLiteral("top"), QStringLiteral("top/inner"),
                          QStringLiteral("top/inner/tiles.db")}));
    QCOMPARE(archiveExtractRead(out + QStringLiteral("/top/inner/tiles.db")), QByteArray(5000, 'x'));
    QVERIFY(lastProgress > 0);
    QCOMPARE(QFileInfo(out + QStringLiteral("/top/inner/tiles.db")).permissions() & QFileDevice::ExeUser,
             QFileDevice::Permissions());
}

void ZVRArchiveExtractTest::refusesHostileEntries_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QString>("error");

    const Entry good{QStringLiteral("good.db"), "data"};
    QTest::newRow("dot-dot") << QList<Entry>{good, {QStringLiteral("a/../../escaped.txt"), "x"}}
                             << QStringLiteral("Archive entry leaves the extraction folder: a/../../escaped.txt");
    QTest::newRow("absolute") << QList<Entry>{good, {QStringLiteral("/tmp/zvr_absolute_escape.txt"), "x"}}
                              << QStringLiteral("Archive entry has an absolute path: /tmp/zvr_absolute_escape.txt");
    QTest::newRow("symlink") << QList<Entry>{good, {QStringLiteral("link"), {}, Kind::Symlink, QStringLiteral("/etc")}}
                             << QStringLiteral("Archive entry is a link: link");
    QTest::newRow("relative symlink")
        << QList<Entry>{good, {QStringLiteral("link"), {}, Kind::Symlink, QStringLiteral("good.db")}}
        << QStringLiteral("Archive entry is a link: link");
    QTest::newRow("hard link") << QList<Entry>{good, {QStringLiteral("hard"), {}, Kind::Hardlink, QStringLiteral("good.db")}}
                               << QStringLiteral("Archive entry is a link: hard");
    QTest::newRow("fifo") << QList<Entry>{good, {QStringLiteral("pipe"), {}, Kind::Fifo}}
                          << QStringLiteral("Archive entry is neither a file nor a folder: pipe");
}

void ZVRArchiveExtractTest::refusesHostileEntries()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("bad.tar"));
    QVERIFY(TestArchive::write(archive, entries, TestArchive::Container::Tar));
    const QString out = dir.filePath(QStringLiteral("deep/out"));

    QVERIFY(!ZVRCompression::extractArchive(archive, out));
    QCOMPARE(ZVRCompression::lastErrorString(), error);
    // The good entry written before the bad one is gone again, and nothing escaped.
    QVERIFY(archiveExtractTree(out).isEmpty());
    QCOMPARE(archiveExtractTree(dir.path()), QStringList({QStringLiteral("bad.tar"), QStringLiteral("deep"),
                                                          QStringLiteral("deep/out")}));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/zvr_absolute_escape.txt")));
}

void ZVRArchiveExtractTest::skipsLinksAndSpecialEntries_data()
{
    QTest::addColumn<int>("container");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("error");

    // Shaped like a packaged program's data: "./" names, a command alias, a shared copy.
    const QList<Entry> packaged{
        {QStringLiteral("./"), {}, Kind::Folder},
        {QStringLiteral("./usr/bin/"), {}, Kind::Folder},
        {QStringLiteral("./usr/bin/abc-tool"), "#!/bin/sh\n"},
        {QStringLiteral("./usr/bin/abc"), {}, Kind::Symlink, QStringLiteral("abc-tool")},
        {QStringLiteral("./usr/share/abc/tool-copy"), {}, Kind::Hardlink, QStringLiteral("./usr/bin/abc-tool")},
        {QStringLiteral("./usr/share/abc/zone"), {}, Kind::Symlink, QStringLiteral("../../../etc/localtime")},
        {QStringLiteral("./usr/share/abc/readme"), "read me"},
    };
    const QStringList packagedTree{QStringLiteral("usr"), QStringLiteral("usr/bin"), QStringLiteral("usr/bin/abc-tool"),
                                   QStringLiteral("usr/share"), QStringLiteral("usr/share/abc"),
                                   QStringLiteral("usr/share/abc/readme")};
    QTest::newRow("tar: symlinks and a hard link") << int(TestArchive::Container::Tar) << packaged << packagedTree << 3
                                                   << QString();
    QTest::newRow("tar.xz: same") << int(TestArchive::Container::TarXz) << packaged << packagedTree << 3 << QString();
    QTest::newRow("tar.gz: fifo and device")
        << int(TestArchive::Container::TarGz)
        << QList<Entry>{{QStringLiteral("dev/null"), {}, Kind::CharDevice},
                        {QStringLiteral("dev/pipe"), {}, Kind::Fifo},
                        {QStringLiteral("data.txt"), "data"}}
        << QStringList{QStringLiteral("data.txt")} << 2 << QString();
    QTest::newRow("zip: link out of the folder")
        << int(TestArchive::Container::Zip)
        << QList<Entry>{{QStringLiteral("up"), {}, Kind::Symlink, QStringLiteral("../../..")},
                        {QStringLiteral("plan.plan"), "{}"}}
        << QStringList{QStringLiteral("plan.plan")} << 1 << QString();
    QTest::newRow("plain files only") << int(TestArchive::Container::Tar)
                                      << QList<Entry>{{QStringLiteral("a.txt"), "a"}}
                                      << QStringList{QStringLiteral("a.txt")} << 0 << QString();
    // Links are no reason to relax what a name may do.
    QTest::newRow("link beside a name leaving the folder")
        << int(TestArchive::Container::Tar)
        << QList<Entry>{{QStringLiteral("link"), {}, Kind::Symlink, QStringLiteral("a.txt")},
                        {QStringLiteral("a.txt"), "a"},
                        {QStringLiteral("sub/../../x"), "x"}}
        << QStringList() << 1 << QStringLiteral("Archive entry leaves the extraction folder: sub/../../x");
}

void ZVRArchiveExtractTest::skipsLinksAndSpecialEntries()
{
    QFETCH(int, container);
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, tree);
    QFETCH(int, skipped);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString archive =
        dir.filePath(QStringLiteral("set") + TestArchive::suffix(TestArchive::Container(container)));
    QVERIFY(TestArchive::write(archive, entries, TestArchive::Container(container)));
    const QString notice =
        skipped ? QStringLiteral("Links and special files left out of the archive: %1").arg(skipped) : QString();

    const QString out = dir.filePath(QStringLiteral("out"));
    const QString atomic = dir.filePath(QStringLiteral("atomic"));
    const bool plainOk = ZVRCompression::extractArchive(archive, out, {}, 0, ZVRCompression::UnsafeEntries::SkipLinks);
    QCOMPARE(plainOk ? QString() : ZVRCompression::lastErrorString(), error);
    QCOMPARE(ZVRCompression::lastNoticeString(), notice);
    QCOMPARE(archiveExtractTree(out), tree);
    const bool atomicOk =
        ZVRCompression::extractArchiveAtomic(archive, atomic, {}, 0, ZVRCompression::UnsafeEntries::SkipLinks);
    QCOMPARE(atomicOk ? QString() : ZVRCompression::lastErrorString(), error);
    QCOMPARE(ZVRCompression::lastNoticeString(), notice);
    QCOMPARE(archiveExtractTree(atomic), tree);
    // Nothing beside the output folders, and no link in them.
    QStringList beside{QStringLiteral("out"), archive.section(QLatin1Char('/'), -1)};
    if (atomicOk) {
        beside << QStringLiteral("atomic");
    }
    beside.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), beside);
}

void ZVRArchiveExtractTest::capsBytesAndEntries()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.zip"));
    QVERIFY(TestArchive::write(big, {{QStringLiteral("a/one.bin"), QByteArray(600, 'a')},
                                     {QStringLiteral("a/two.bin"), QByteArray(600, 'b')}}));
    QVERIFY(!ZVRCompression::extractArchive(big, dir.filePath(QStringLiteral("capped")), {}, 1000));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::SizeLimitExceeded);
    QVERIFY(archiveExtractTree(dir.filePath(QStringLiteral("capped"))).isEmpty());
    QVERIFY(ZVRCompression::extractArchive(big, dir.filePath(QStringLiteral("fits")), {}, 1200));

    QList<Entry> many;
    for (int i = 0; i <= 10000; ++i) {
        many.append({QStringLiteral("f%1").arg(i), {}});
    }
    const QString crowded = dir.filePath(QStringLiteral("many.tar"));
    QVERIFY(TestArchive::write(crowded, many, TestArchive::Container::Tar));
    QVERIFY(!ZVRCompression::extractArchive(crowded, dir.filePath(QStringLiteral("many"))));
    QCOMPARE(ZVRCompression::lastErrorString(), QStringLiteral("Archive holds more than 10000 entries"));
    QVERIFY(archiveExtractTree(dir.filePath(QStringLiteral("many"))).isEmpty());

    // A single compressed stream is not an archive.
    const QString gz = dir.filePath(QStringLiteral("tiles.db.gz"));
    QVERIFY(TestArchive::write(gz, {}, TestArchive::Container::TarGz));
    QVERIFY(!ZVRCompression::extractArchive(gz, dir.filePath(QStringLiteral("gz"))));
    QCOMPARE(ZVRCompression::lastError(), ZVRCompression::UnsupportedFormat);
}

void ZVRArchiveExtractTest::jobReportsOutcome()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.zip"));
    const QString bad = dir.filePath(QStringLiteral("bad.zip"));
    QVERIFY(TestArchive::write(good, {{QStringLiteral("x/tiles.sqlite"), "db"}}));
    QVERIFY(TestArchive::write(bad, {{QStringLiteral("../x"), "db"}}));

    ZVRCompressionJob job;
    QSignalSpy finished(&job, &ZVRCompressionJob::finished);
    job.extractArchive(good, dir.filePath(QStringLiteral("good")), 0);
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QCOMPARE(job.progress(), 1.0);
    QCOMPARE(archiveExtractRead(dir.filePath(QStringLiteral("good/x/tiles.sqlite"))), QByteArray("db"));

    QVERIFY(job.notice().isEmpty());

    // What was left out reaches the owner's thread with the result.
    const QString linked = dir.filePath(QStringLiteral("linked.tar"));
    QVERIFY(TestArchive::write(linked, {{QStringLiteral("tiles.db"), "db"},
                                        {QStringLiteral("latest.db"), {}, Kind::Symlink, QStringLiteral("tiles.db")}},
                               TestArchive::Container::Tar));
    QSignalSpy notice(&job, &ZVRCompressionJob::noticeChanged);
    job.extractArchive(linked, dir.filePath(QStringLiteral("linked")), 0, ZVRCompression::UnsafeEntries::SkipLinks);
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QCOMPARE(job.notice(), QStringLiteral("Links and special files left out of the archive: 1"));
    QCOMPARE(notice.size(), 1);
    QCOMPARE(archiveExtractTree(dir.filePath(QStringLiteral("linked"))), QStringList{QStringLiteral("tiles.db")});

    job.extractArchive(bad, dir.filePath(QStringLiteral("bad")), 0);
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(job.errorString(), QStringLiteral("Archive entry leaves the extraction folder: ../x"));
    QVERIFY(job.notice().isEmpty());
}

QTEST_GUILESS_MAIN(ZVRArchiveExtractTest)
#include "ZVRArchiveExtractTest.moc"
