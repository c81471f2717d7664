#include "GStreamerEnvironment.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtCore/QThread>

ZVR_LOGGING_CATEGORY(GStreamerEnvironmentLog, "Video.GStreamer.Environment")

namespace GStreamer::Environment {

namespace {

const QString kPlatform = QStringLiteral("Linux");

QString s_validationError;
bool s_validationFailed = false;
QMutex s_envMutex;

// "../" is resolved on the text, never through the file system.
QString joinPath(const QString &base, const QString &relative)
{
    return QDir::cleanPath(QDir(base).filePath(relative));
}

bool isExecutableFile(const QString &path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.isExecutable();
}

QString firstExisting(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

void setGstEnv(const char *name, const QString &value)
{
    qputenv(name, value.toUtf8());
    qCDebug(GStreamerEnvironmentLog) << "  " << name << "=" << value;
}

void unsetEnv(const char *name)
{
    if (qEnvironmentVariableIsSet(name)) {
        qunsetenv(name);
        qCDebug(GStreamerEnvironmentLog) << "  unset" << name;
    }
}

void setGstEnvIfExecutable(const char *name, const QString &path)
{
    if (isExecutableFile(path)) {
        setGstEnv(name, path);
    } else {
        unsetEnv(name);
    }
}

void warnIfScannerMissing(const QString &scanner)
{
    if (scanner.isEmpty()) {
        qCWarning(GStreamerEnvironmentLog) << "GStreamer:" << kPlatform
                                           << "bundled gst-plugin-scanner not found; GStreamer will use in-process scanning";
    } else if (!isExecutableFile(scanner)) {
        qCWarning(GStreamerEnvironmentLog) << "GStreamer:" << kPlatform << "gst-plugin-scanner is not executable:" << scanner;
    }
}

void applyGstEnvVars(const QString &pluginPath, const QString &gioModules, const QString &scanner, const QString &ptpHelper)
{
    qCDebug(GStreamerEnvironmentLog) << "Applying GStreamer environment:";
    for (const char *name : { "PYTHONHOME", "PYTHONPATH", "VIRTUAL_ENV", "CONDA_PREFIX", "CONDA_DEFAULT_ENV", "PYTHONUSERBASE" }) {
        unsetEnv(name);
    }
    setGstEnv("PYTHONNOUSERSITE", QStringLiteral("1"));
    for (const char *name : { "GIO_EXTRA_MODULES", "GIO_MODULE_DIR", "GIO_USE_VFS", "GST_PTP_HELPER_1_0", "GST_PTP_HELPER",
                              "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH",
                              "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SCANNER", "GST_PLUGIN_SCANNER_1_0" }) {
        unsetEnv(name);
    }
    setGstEnv("GST_REGISTRY_REUSE_PLUGIN_SCANNER", QStringLiteral("no"));
    setGstEnv("GST_REGISTRY_FORK", QStringLiteral("no"));
    if (!gioModules.isEmpty() && QFileInfo::exists(gioModules)) {
        setGstEnv("GIO_EXTRA_MODULES", gioModules);
    }
    setGstEnvIfExecutable("GST_PTP_HELPER_1_0", ptpHelper);
    setGstEnvIfExecutable("GST_PTP_HELPER", ptpHelper);
    setGstEnvIfExecutable("GST_PLUGIN_SCANNER_1_0", scanner);
    setGstEnvIfExecutable("GST_PLUGIN_SCANNER", scanner);
    for (const char *name : { "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH" }) {
        setGstEnv(name, pluginPath);
    }
}

void setEnvValidationError(const QString &message)
{
    s_validationError = message;
    s_validationFailed = true;
    qCCritical(GStreamerEnvironmentLog) << message;
}

// A runtime counts only inside the program's own folders: never a system folder that
// happens to sit beside the executable.
void setGstEnvVars(const QString &appDir)
{
    s_validationError.clear();
    s_validationFailed = false;
    qCDebug(GStreamerEnvironmentLog) << "App directory:" << appDir;

    const QString root = joinPath(appDir, QStringLiteral("../lib/zelvaro"));
    const QString libexec = joinPath(appDir, QStringLiteral("../libexec/zelvaro"));
    const QString pluginPath = firstExisting({ joinPath(root, QStringLiteral("gstreamer-1.0")) });
    const QString gioModules = firstExisting({ joinPath(root, QStringLiteral("gio/modules")) });
    const QString scanner = firstExisting({ joinPath(libexec, QStringLiteral("gst-plugin-scanner")) });
    const QString ptpHelper = firstExisting({ joinPath(libexec, QStringLiteral("gst-ptp-helper")) });
    const bool runtimeBundled = QFileInfo::exists(root) || QFileInfo::exists(libexec);

    if (!pluginPath.isEmpty()) {
        warnIfScannerMissing(scanner);
        applyGstEnvVars(pluginPath, gioModules, scanner, ptpHelper);
    } else if (runtimeBundled && !scanner.isEmpty()) {
        // A scanner without plugins would scan nothing and leave every pipeline empty.
        setEnvValidationError(
            QStringLiteral("GStreamer: bundled %1 runtime found but plugin directory is missing under %2").arg(kPlatform, root));
    }

    if (qEnvironmentVariableIsEmpty("SSL_CERT_FILE")) {
        const QString certificates = firstExisting({ joinPath(root, QStringLiteral("ssl/certs/ca-certificates.crt")) });
        if (!certificates.isEmpty()) {
            setGstEnv("SSL_CERT_FILE", certificates);
        }
    }
}

} // namespace

ValidationResult prepareEnvironment()
{
    return prepareEnvironment(QCoreApplication::applicationDirPath());
}

ValidationResult prepareEnvironment(const QString &appDir)
{
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
        qCWarning(GStreamerEnvironmentLog) << "prepareEnvironment() called off the GUI thread; qputenv is not thread-safe";
    }
    QMutexLocker locker(&s_envMutex);
    setGstEnvVars(appDir);
    return { !s_validationFailed, s_validationError };
}

void logDiagnostics()
{
    const QString pluginPath = qEnvironmentVariableIsSet("GST_PLUGIN_PATH_1_0") ? qEnvironmentVariable("GST_PLUGIN_PATH_1_0")
                                                                                 : qEnvironmentVariable("GST_PLUGIN_PATH");
    if (pluginPath.isEmpty()) {
        qCCritical(GStreamerEnvironmentLog) << "GST_PLUGIN_PATH is not set";
    } else {
        qCCritical(GStreamerEnvironmentLog) << "Check GST_PLUGIN_PATH=" << pluginPath;
    }
    qCCritical(GStreamerEnvironmentLog) << "GStreamer environment diagnostics:";
    for (const char *name : { "GST_PLUGIN_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0",
                              "GST_PLUGIN_SCANNER", "GST_PLUGIN_SCANNER_1_0", "GST_REGISTRY_REUSE_PLUGIN_SCANNER" }) {
        const QString value = qEnvironmentVariable(name);
        qCCritical(GStreamerEnvironmentLog).noquote() << "  " << name << "=" << (value.isEmpty() ? QStringLiteral("(unset)") : value);
    }
}

} // namespace GStreamer::Environment
