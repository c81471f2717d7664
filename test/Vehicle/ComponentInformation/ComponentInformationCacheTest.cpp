#include "ComponentInformationCache.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

// The metadata file cache: least recently used eviction that survives restarts, and the
// files it finds in its folder at start.
class ComponentInformationCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void insertAndAccess();
    void evictsLeastRecentlyUsed();
    void orderSurvivesRestart();
    void startupRemovesBadFiles_data();
    void startupRemovesBadFiles();
    void orphanDataFileGivesWay();

private:
    QString download(const QByteArray &content);

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<QTemporaryDir> _downloads;
    int _downloadCount = 0;
};

void ComponentInformationCacheTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid() && _downloads->isValid());
}

QString ComponentInformationCacheTest::download(const QByteArray &content)
{
    const QString path = _downloads->filePath(QStringLiteral("download%1.json").arg(_downloadCount++));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return {};
    }
    return path;
}

static QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

static QString tag(int i)
{
    return QStringLiteral("%1_01_0").arg(i, 8, 16, QLatin1Char('0'));
}

void ComponentInformationCacheTest::insertAndAccess()
{
    ComponentInformationCache cache(QDir(_dir->path()));
    QVERIFY(cache.access(tag(1)).isEmpty());

    const QString source = download("one");
    const QString cached = cache.insert(tag(1), source);
    QCOMPARE(cached, _dir->filePath(tag(1) + ".cache"));
    QVERIFY(!QFile::exists(source));
    QCOMPARE(readAll(cached), QByteArray("one"));
    QCOMPARE(cache.access(tag(1)), cached);

    // A second download of the same tag is dropped; the cached copy stays.
    const QString again = download("two");
    QCOMPARE(cache.insert(tag(1), again), cached);
    QVERIFY(!QFile::exists(again));
    QCOMPARE(readAll(cached), QByteArray("one"));

    // A data file deleted by hand is a miss.
    QVERIFY(QFile::remove(cached));
    QVERIFY(cache.access(tag(1)).isEmpty());
}

void ComponentInformationCacheTest::evictsLeastRecentlyUsed()
{
    ComponentInformationCache cache(QDir(_dir->path()));
    for (int i = 0; i < ComponentInformationCache::kDefaultMaxEntries; ++i) {
        QVERIFY(!cache.insert(tag(i), download("x")).isEmpty());
    }
    QVERIFY(!cache.access(tag(0)).isEmpty());
    QVERIFY(!cache.insert(tag(100), download("x")).isEmpty());

    QVERIFY(!cache.access(tag(0)).isEmpty());
    QVERIFY(cache.access(tag(1)).isEmpty());
    QVERIFY(!QFile::exists(_dir->filePath(tag(1) + ".meta")));
    QVERIFY(!cache.access(tag(2)).isEmpty());
}

void ComponentInformationCacheTest::orderSurvivesRestart()
{
    {
        ComponentInformationCache cache(QDir(_dir->path()), 3);
        for (int i = 0; i < 3; ++i) {
            cache.insert(tag(i), download("x"));
        }
        cache.access(tag(0));
    }
    ComponentInformationCache restarted(QDir(_dir->path()), 3);
    restarted.insert(tag(3), download("x"));
    QVERIFY(restarted.access(tag(1)).isEmpty());
    for (int i : {0, 2, 3}) {
        QVERIFY2(!restarted.access(tag(i)).isEmpty(), qPrintable(tag(i)));
    }
}

void ComponentInformationCacheTest::startupRemovesBadFiles_data()
{
    QTest::addColumn<QByteArray>("meta");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<bool>("kept");

    const QByteArray good = ComponentInformationCache::metaRecord(7);
    QByteArray wrongMagic = good;
    wrongMagic[0] = char(wrongMagic[0] ^ 1);
    QByteArray version1 = good;
    version1[4] = 1;
    QTest::newRow("valid") << good << true << true;
    QTest::newRow("bytes after the record ignored") << good + "trailing" << true << true;
    QTest::newRow("short") << good.left(15) << true << false;
    QTest::newRow("wrong magic") << wrongMagic << true << false;
    QTest::newRow("version 1") << version1 << true << false;
    QTest::newRow("no data file") << good << false << false;
}

void ComponentInformationCacheTest::startupRemovesBadFiles()
{
    QFETCH(QByteArray, meta);
    QFETCH(bool, withData);
    QFETCH(bool, kept);

    const QString metaPath = _dir->filePath(tag(1) + ".meta");
    const QString dataPath = _dir->filePath(tag(1) + ".cache");
    const QString stray = _dir->filePath(QStringLiteral("notes.txt"));
    for (const auto &[path, bytes] : {std::pair{metaPath, meta}, std::pair{stray, QByteArray("x")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    if (withData) {
        QFile data(dataPath);
        QVERIFY(data.open(QIODevice::WriteOnly));
    }

    ComponentInformationCache cache(QDir(_dir->path()));
    QVERIFY(!QFile::exists(stray));
    QCOMPARE(QFile::exists(metaPath), kept);
    QCOMPARE(QFile::exists(dataPath), kept);
    // Counters go on above the largest one found.
    if (kept) {
        cache.insert(tag(2), download("x"));
        quint64 counter = 0;
        QVERIFY(ComponentInformationCache::parseMetaRecord(readAll(_dir->filePath(tag(2) + ".meta")), &counter));
        QCOMPARE(counter, quint64(8));
    }
}

void ComponentInformationCacheTest::orphanDataFileGivesWay()
{
    const QString dataPath = _dir->filePath(tag(1) + ".cache");
    {
        QFile orphan(dataPath);
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("truncated");
    }
    ComponentInformationCache cache(QDir(_dir->path()));
    QVERIFY(QFile::exists(dataPath));
    QVERIFY(cache.access(tag(1)).isEmpty());

    QCOMPARE(cache.insert(tag(1), download("good")), dataPath);
    QCOMPARE(readAll(dataPath), QByteArray("good"));
    QCOMPARE(cache.access(tag(1)), dataPath);
}

QTEST_GUILESS_MAIN(ComponentInformationCacheTest)
#include "ComponentInformationCacheTest.moc"
