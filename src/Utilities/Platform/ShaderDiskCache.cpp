#include "ShaderDiskCache.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

#include <pwd.h>
#include <unistd.h>

ZVR_LOGGING_CATEGORY(ShaderDiskCacheLog, "Utilities.ShaderDiskCache")

namespace ShaderDiskCache {

namespace {

constexpr qint64 kDefaultMaxSize = qint64(1) << 30;

} // namespace

QString cacheFolder()
{
    if (const QString dir = qEnvironmentVariable("MESA_SHADER_CACHE_DIR"); !dir.isEmpty()) {
        return dir;
    }
    if (const QString dir = qEnvironmentVariable("XDG_CACHE_HOME"); !dir.isEmpty()) {
        return dir + QStringLiteral("/mesa_shader_cache");
    }
    // Mesa reads the account's home, not HOME.
    if (const passwd *account = ::getpwuid(::getuid()); account && account->pw_dir) {
        return QString::fromLocal8Bit(account->pw_dir) + QStringLiteral("/.cache/mesa_shader_cache");
    }
    return QString();
}

qint64 maxSize()
{
    // A number with an optional K, M or G (Mesa's default unit is G).
    QByteArray text = qgetenv("MESA_SHADER_CACHE_MAX_SIZE").trimmed().toUpper();
    if (text.isEmpty()) {
        return kDefaultMaxSize;
    }
    qint64 unit = qint64(1) << 30;
    switch (text.back()) {
    case 'K':
        unit = qint64(1) << 10;
        text.chop(1);
        break;
    case 'M':
        unit = qint64(1) << 20;
        text.chop(1);
        break;
    case 'G':
        text.chop(1);
        break;
    default:
        break;
    }
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    return ok && count > 0 && count < (qint64(1) << 33) ? count * unit : kDefaultMaxSize;
}

bool configure()
{
    if (qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE") || qEnvironmentVariableIsSet("MESA_GLSL_CACHE_DISABLE")) {
        return false;
    }
    const QString folder = cacheFolder();
    if (folder.isEmpty()) {
        return false;
    }
    // The folder may not exist yet: its nearest existing parent is on the volume it will use.
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath() && !existing.isEmpty()) {
        existing = QFileInfo(existing).absolutePath();
    }
    const QStorageInfo volume(existing);
    if (!volume.isValid() || volume.bytesAvailable() < 0) {
        return false;
    }
    if (volume.bytesAvailable() >= maxSize()) {
        return false;
    }
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    qCInfo(ShaderDiskCacheLog) << "Shader disk cache off:" << volume.bytesAvailable() << "bytes free for" << folder
                               << "where it may grow to" << maxSize();
    return true;
}

} // namespace ShaderDiskCache
