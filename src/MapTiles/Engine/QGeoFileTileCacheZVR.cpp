#include "QGeoFileTileCacheZVR.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "MapsSettings.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRMapTask.h"
#include "ZVRTileRecords.h"

#include <QtCore/QDir>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <limits>
#include <utility>

ZVR_LOGGING_CATEGORY(QGeoFileTileCacheZVRLog, "QtLocationPlugin.QGeoFileTileCacheZVR")

namespace {

// Set up once per process; guarded by s_fileTileCacheMutex.
QMutex s_fileTileCacheMutex;
bool s_fileTileCacheLocationDone = false;
QString s_fileTileCacheDatabasePath;
QString s_fileTileCachePath;
bool s_fileTileCacheWasReset = false;

// The directory, made if needed; empty when it cannot be made.
QString fileTileCacheMakeDir(const QString &path)
{
    if (!path.isEmpty() && QDir().mkpath(path)) {
        return path;
    }
    qCWarning(QGeoFileTileCacheZVRLog) << "Could not create mapping disk cache directory:" << path;
    return QString();
}

// The directory, or the home fallback, or empty.
QString fileTileCacheDirOrFallback(const QString &path)
{
    const QString made = fileTileCacheMakeDir(path);
    return made.isEmpty() ? fileTileCacheMakeDir(QDir::homePath() + QStringLiteral("/.zvrmapscache/")) : made;
}

} // namespace

QGeoFileTileCacheZVR::QGeoFileTileCacheZVR(const QVariantMap &parameters, QObject *parent)
    : QObject(parent)
    , _memory(memoryLimitBytes(parameters))
{
    qCDebug(QGeoFileTileCacheZVRLog) << this;
    setupCacheLocation();
    const QString given = parameters.value(QStringLiteral("mapping.cache.directory")).toString();
    _directory = fileTileCacheDirOrFallback(given.isEmpty() ? cachePath() + QStringLiteral("/providers") : given);
}

QGeoFileTileCacheZVR::~QGeoFileTileCacheZVR()
{
    qCDebug(QGeoFileTileCacheZVRLog) << this;
}

quint32 QGeoFileTileCacheZVR::memoryLimitBytes(const QVariantMap &parameters, quint32 settingMB)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    quint64 bytes = 0;
    const QString given = parameters.value(QStringLiteral("mapping.cache.memory.size")).toString();
    bool ok = false;
    const quint64 value = decimal.match(given).hasMatch() ? given.toULongLong(&ok) : 0;
    if (ok && value != 0 && value <= std::numeric_limits<quint32>::max()) {
        bytes = value;
    } else {
        const double fromSetting = static_cast<double>(settingMB) * 1048576.0;
        bytes = fromSetting >= static_cast<double>(std::numeric_limits<quint32>::max())
                    ? std::numeric_limits<quint32>::max()
                    : static_cast<quint64>(fromSetting);
        if (bytes == 0) {
            bytes = kFallbackMemoryBytes;
        }
    }
    return static_cast<quint32>(std::clamp<quint64>(bytes, kMinMemoryBytes, kMaxMemoryBytes));
}

quint32 QGeoFileTileCacheZVR::memoryLimitBytes(const QVariantMap &parameters)
{
    // Without the settings (tools, early start) the setting's default.
    constexpr quint32 kDefaultMaxMemoryCacheMB = 128;
    MapsSettings *const maps = SettingsManager::instance()->mapsSettings();
    return memoryLimitBytes(parameters, maps ? maps->maxCacheMemorySize()->rawValue().toUInt() : kDefaultMaxMemoryCacheMB);
}

quint32 QGeoFileTileCacheZVR::getMaxDiskCacheSetting()
{
    // Without the settings (tools, early start) the setting's default: never a limit of 0,
    // which would prune the whole cache.
    constexpr quint32 kDefaultMaxDiskCacheMB = 1024;
    MapsSettings *const maps = SettingsManager::instance()->mapsSettings();
    return maps ? maps->maxCacheDiskSize()->rawValue().toUInt() : kDefaultMaxDiskCacheMB;
}

QString QGeoFileTileCacheZVR::databaseFilePath()
{
    QMutexLocker lock(&s_fileTileCacheMutex);
    return s_fileTileCacheDatabasePath;
}

QString QGeoFileTileCacheZVR::cachePath()
{
    QMutexLocker lock(&s_fileTileCacheMutex);
    return s_fileTileCachePath;
}

bool QGeoFileTileCacheZVR::cacheWasReset()
{
    QMutexLocker lock(&s_fileTileCacheMutex);
    return s_fileTileCacheWasReset;
}

void QGeoFileTileCacheZVR::resetCacheLocationForTest()
{
    QMutexLocker lock(&s_fileTileCacheMutex);
    s_fileTileCacheLocationDone = false;
    s_fileTileCacheDatabasePath.clear();
    s_fileTileCachePath.clear();
    s_fileTileCacheWasReset = false;
}

void QGeoFileTileCacheZVR::setupCacheLocation()
{
    QMutexLocker lock(&s_fileTileCacheMutex);
    if (std::exchange(s_fileTileCacheLocationDone, true)) {
        return;
    }

    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const char *obsolete : {"/ZVRMapCache55", "/ZVRMapCache100", "/ZVRMapCache300"}) {
        QDir old(generic + QLatin1String(obsolete));
        if (!generic.isEmpty() && old.exists()) {
            s_fileTileCacheWasReset = true;
            // Removes links themselves, never what they point to.
            old.removeRecursively();
        }
    }

    const QString appCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    s_fileTileCachePath = fileTileCacheDirOrFallback(appCache.isEmpty() ? QString() : appCache + QStringLiteral("/ZVRMapCache"));
    if (!s_fileTileCachePath.isEmpty()) {
        s_fileTileCacheDatabasePath = s_fileTileCachePath + QStringLiteral("/zvrMapCache.db");
        qCDebug(QGeoFileTileCacheZVRLog) << "Map Cache in:" << s_fileTileCacheDatabasePath;
    } else {
        qCCritical(QGeoFileTileCacheZVRLog) << "Could not find suitable map cache directory.";
    }
    if (s_fileTileCacheWasReset) {
        AppMessages::showAppMessage(tr("The Offline Map Cache database has been upgraded. "
                                       "Your old map cache sets have been reset."));
    }
}

void QGeoFileTileCacheZVR::cacheTile(const QString &type, int x, int y, int z, const QByteArray &image,
                                     const QString &format, qulonglong set)
{
    cacheTile(type, UrlFactory::tileHash(type, x, y, z), image, format, set);
}

void QGeoFileTileCacheZVR::cacheTile(const QString &type, const QString &hash, const QByteArray &image,
                                     const QString &format, qulonglong set)
{
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    if (appSettings && appSettings->disableAllPersistence()->rawValue().toBool()) {
        return;
    }
    auto *tile = new ZVRCacheTile{set, hash, image, format, type};
    auto *task = new ZVRSaveTileTask(tile);
    if (!ZVRMapEngine::instance()->addTask(task)) {
        task->deleteLater();
    }
}

ZVRFetchTileTask *QGeoFileTileCacheZVR::createFetchTileTask(const QString &type, int x, int y, int z)
{
    return new ZVRFetchTileTask(UrlFactory::tileHash(type, x, y, z));
}

#include "moc_QGeoFileTileCacheZVR.cpp"
