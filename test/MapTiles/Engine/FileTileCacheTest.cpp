#include "AppMessages.h"
#include "MapsSettings.h"
#include "QGeoFileTileCacheZVR.h"
#include "SettingsManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace {

struct FileTileCacheMessages : AppMessages::Receiver
{
    void showAppMessage(const QString &message, const QString &) override { shown.append(message); }
    QStringList shown;
};

} // namespace

class FileTileCacheTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void memoryLimit_data();
    void memoryLimit();
    void memoryLimitFollowsSetting();
    void cacheLocation();
    void cacheLocationFallsBack();

private:
    // Points the cache and home directories into the temporary folder; a name of a
    // plain file there makes that directory impossible to create.
    void setLocations(const QString &cacheHome, const QString &home);

    QTemporaryDir _dir;
    QByteArray _savedHome;
    QByteArray _savedCacheHome;
};

void FileTileCacheTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("FileTileCacheTest"));
    QSettings().clear();
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    _savedHome = qgetenv("HOME");
    _savedCacheHome = qgetenv("XDG_CACHE_HOME");
    QFile blocker(_dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

void FileTileCacheTest::cleanup()
{
    qputenv("HOME", _savedHome);
    if (_savedCacheHome.isEmpty()) {
        qunsetenv("XDG_CACHE_HOME");
    } else {
        qputenv("XDG_CACHE_HOME", _savedCacheHome);
    }
    QGeoFileTileCacheZVR::resetCacheLocationForTest();
}

void FileTileCacheTest::setLocations(const QString &cacheHome, const QString &home)
{
    qputenv("XDG_CACHE_HOME", _dir.filePath(cacheHome).toLocal8Bit());
    qputenv("HOME", _dir.filePath(home).toLocal8Bit());
    QGeoFileTileCacheZVR::resetCacheLocationForTest();
}

void FileTileCacheTest::memoryLimit_data()
{
    QTest::addColumn<QVariant>("parameter");
    QTest::addColumn<quint32>("settingMB");
    QTest::addColumn<quint32>("bytes");

    QTest::newRow("setting 1024 MB") << QVariant() << 1024u << 1073741824u;
    QTest::newRow("setting 128 MB") << QVariant() << 128u << 134217728u;
    QTest::newRow("parameter 1000 bytes, at least 1 MiB") << QVariant(QStringLiteral("1000")) << 128u << 1048576u;
    QTest::newRow("parameter as a number") << QVariant(5000000) << 128u << 5000000u;
    QTest::newRow("parameter 0: the setting") << QVariant(QStringLiteral("0")) << 64u << 67108864u;
    QTest::newRow("parameter text: the setting") << QVariant(QStringLiteral("lots")) << 64u << 67108864u;
    QTest::newRow("parameter negative: the setting") << QVariant(QStringLiteral("-5")) << 64u << 67108864u;
    QTest::newRow("parameter over 32 bits: the setting") << QVariant(QStringLiteral("4294967296")) << 64u << 67108864u;
    QTest::newRow("parameter above 1 GiB") << QVariant(QStringLiteral("4294967295")) << 64u << 1073741824u;
    QTest::newRow("setting 0: 3 MiB") << QVariant() << 0u << 3145728u;
    QTest::newRow("setting beyond 32 bits of bytes") << QVariant() << 5000u << 1073741824u;
}

void FileTileCacheTest::memoryLimit()
{
    QFETCH(QVariant, parameter);
    QFETCH(quint32, settingMB);
    QFETCH(quint32, bytes);

    QVariantMap parameters;
    if (parameter.isValid()) {
        parameters.insert(QStringLiteral("mapping.cache.memory.size"), parameter);
    }
    QCOMPARE(QGeoFileTileCacheZVR::memoryLimitBytes(parameters, settingMB), bytes);
}

void FileTileCacheTest::memoryLimitFollowsSetting()
{
    setLocations(QStringLiteral("cache"), QStringLiteral("home"));
    MapsSettings *maps = SettingsManager::instance()->mapsSettings();
    maps->maxCacheMemorySize()->setRawValue(1024);
    QGeoFileTileCacheZVR cache{QVariantMap()};
    maps->maxCacheMemorySize()->setRawValue(128);
    QCOMPARE(cache.memoryCache()->maxBytes(), qsizetype(1073741824));

    QGeoFileTileCacheZVR given{QVariantMap{{QStringLiteral("mapping.cache.memory.size"), QStringLiteral("2000000")},
                                           {QStringLiteral("mapping.cache.directory"), _dir.filePath(QStringLiteral("given"))}}};
    QCOMPARE(given.memoryCache()->maxBytes(), qsizetype(2000000));
    QCOMPARE(given.directory(), _dir.filePath(QStringLiteral("given")));
    QVERIFY(QDir(given.directory()).exists());
}

void FileTileCacheTest::cacheLocation()
{
    setLocations(QStringLiteral("cache"), QStringLiteral("home"));
    // An old cache holding a link to a folder outside it: the link goes, its target stays.
    const QString old = _dir.filePath(QStringLiteral("cache/ZVRMapCache100"));
    const QString outside = _dir.filePath(QStringLiteral("precious"));
    QVERIFY(QDir().mkpath(old + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(outside));
    QFile keep(outside + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    QVERIFY(QFile::link(outside, old + QStringLiteral("/sub/link")));

    FileTileCacheMessages messages;
    QGeoFileTileCacheZVR cache{QVariantMap()};
    const QString cachePath = _dir.filePath(QStringLiteral("cache/ZelvaroTest/FileTileCacheTest/ZVRMapCache"));
    QCOMPARE(QGeoFileTileCacheZVR::cachePath(), cachePath);
    QCOMPARE(QGeoFileTileCacheZVR::databaseFilePath(), cachePath + QStringLiteral("/zvrMapCache.db"));
    QCOMPARE(cache.directory(), cachePath + QStringLiteral("/providers"));
    QVERIFY(QGeoFileTileCacheZVR::cacheWasReset());
    QVERIFY(!QDir(old).exists());
    QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));

    QCOMPARE(messages.shown, QStringList{QStringLiteral("The Offline Map Cache database has been upgraded. "
                                                        "Your old map cache sets have been reset.")});

    // Decided once: a second cache changes nothing, even when the places change.
    qputenv("XDG_CACHE_HOME", _dir.filePath(QStringLiteral("elsewhere")).toLocal8Bit());
    QGeoFileTileCacheZVR second{QVariantMap()};
    QCOMPARE(QGeoFileTileCacheZVR::cachePath(), cachePath);
    QVERIFY(!QDir(_dir.filePath(QStringLiteral("elsewhere"))).exists());
    QCOMPARE(messages.shown.size(), 1);
}

void FileTileCacheTest::cacheLocationFallsBack()
{
    // The cache directory cannot be made: the home folder's.
    setLocations(QStringLiteral("file"), QStringLiteral("home"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not create mapping disk cache directory:"));
    QGeoFileTileCacheZVR::setupCacheLocation();
    QCOMPARE(QGeoFileTileCacheZVR::cachePath(), _dir.filePath(QStringLiteral("home/.zvrmapscache/")));
    QCOMPARE(QGeoFileTileCacheZVR::databaseFilePath(), _dir.filePath(QStringLiteral("home/.zvrmapscache//zvrMapCache.db")));

    // Nowhere at all: no database path, and a critical message.
    setLocations(QStringLiteral("file"), QStringLiteral("file"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not create mapping disk cache directory:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not create mapping disk cache directory:"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Could not find suitable map cache directory\\."));
    QGeoFileTileCacheZVR::setupCacheLocation();
    QVERIFY(QGeoFileTileCacheZVR::databaseFilePath().isEmpty());
    QVERIFY(QGeoFileTileCacheZVR::cachePath().isEmpty());
}

QTEST_GUILESS_MAIN(FileTileCacheTest)
#include "FileTileCacheTest.moc"
