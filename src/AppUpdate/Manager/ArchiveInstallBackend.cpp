#include "ArchiveInstallBackend.h"

#include "UpdatePolicy.h"
#include "ZVRFileDownload.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QHostAddress>

ZVR_LOGGING_CATEGORY(ArchiveInstallBackendLog, "AppUpdate.ArchiveInstallBackend")

namespace AppUpdate {

namespace {

bool isSha256Hex(const QString &text)
{
    if (text.size() != 64) {
        return false;
    }
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))) {
            return false;
        }
    }
    return true;
}

QString setError(QString *error, const QString &text)
{
    if (error) {
        *error = text;
    }
    return text;
}

} // namespace

ArchiveInstallBackend::ArchiveInstallBackend()
    : ArchiveInstallBackend(Config())
{
}

ArchiveInstallBackend::ArchiveInstallBackend(Config config)
    : _config(std::move(config))
{
    if (_config.executablePath.isEmpty()) {
        _config.executablePath = QCoreApplication::applicationFilePath();
    }
    if (_config.runningVersion.isEmpty()) {
        _config.runningVersion = QCoreApplication::applicationVersion();
        if (_config.runningVersion.startsWith(QLatin1Char('v'))) {
            _config.runningVersion.remove(0, 1);
        }
    }
    if (_config.stagingDir.isEmpty()) {
        _config.stagingDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/AppUpdate");
    }
    if (_config.helperPath.isEmpty()) {
        _config.helperPath = QFileInfo(_config.executablePath).absolutePath() + QLatin1Char('/') + QLatin1String(kHelperName);
    }
}

QString ArchiveInstallBackend::installPrefix(QString *reason) const
{
    const QFileInfo executable(_config.executablePath);
    const QDir binDir = executable.absoluteDir();
    if (binDir.dirName() != QLatin1String("bin")) {
        setError(reason, QStringLiteral("the program does not run from the bin folder of an install"));
        return QString();
    }
    const QString prefix = QFileInfo(binDir.absolutePath() + QStringLiteral("/..")).canonicalFilePath();
    if (prefix.isEmpty() || !QFileInfo::exists(prefix + QStringLiteral("/install.json"))) {
        setError(reason, QStringLiteral("no install.json in %1").arg(prefix));
        return QString();
    }
    // The swap renames the install folder, so its parent must be writable too.
    if (!QFileInfo(prefix).isWritable() || !QFileInfo(QFileInfo(prefix).absolutePath()).isWritable()) {
        setError(reason, QStringLiteral("%1 is not writable by this user").arg(prefix));
        return QString();
    }
    return prefix;
}

bool ArchiveInstallBackend::isInstalled()
{
    return !installPrefix().isEmpty();
}

bool ArchiveInstallBackend::isSecureUrl(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https")) {
        return !url.host().isEmpty();
    }
    if (url.scheme() == QLatin1String("http")) {
        const QHostAddress host(url.host());
        return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
    }
    return false;
}

bool ArchiveInstallBackend::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.size() > 255) {
        return false;
    }
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

std::optional<FeedTarget> ArchiveInstallBackend::chooseTarget(const QByteArray &feed, const QString &runningVersion,
                                                              bool allowDowngrade, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(feed, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(QLatin1String("Assets")).isArray()) {
        setError(error, QStringLiteral("the release feed is not a JSON object with an Assets list"));
        return std::nullopt;
    }
    std::optional<QJsonObject> newest;
    for (const QJsonValue &value : doc.object().value(QLatin1String("Assets")).toArray()) {
        const QJsonObject asset = value.toObject();
        if (asset.value(QLatin1String("Type")).toString() != QLatin1String("Full")
            || !UpdatePolicy::isValidVersion(asset.value(QLatin1String("Version")).toString())) {
            continue;
        }
        if (!newest || UpdatePolicy::compareVersions(asset.value(QLatin1String("Version")).toString(),
                                                     newest->value(QLatin1String("Version")).toString()) > 0) {
            newest = asset;
        }
    }
    FeedTarget target;
    if (!newest) {
        return target;
    }
    const int order = UpdatePolicy::compareVersions(newest->value(QLatin1String("Version")).toString(), runningVersion);
    if (order == 0 || (order < 0 && !allowDowngrade)) {
        return target;
    }
    target.version = newest->value(QLatin1String("Version")).toString();
    target.fileName = newest->value(QLatin1String("FileName")).toString();
    target.sha256 = newest->value(QLatin1String("SHA256")).toString();
    const double size = newest->value(QLatin1String("Size")).toDouble(-1);
    target.notesMarkdown = newest->value(QLatin1String("NotesMarkdown")).toString();
    target.notesHtml = newest->value(QLatin1String("NotesHtml")).toString();
    target.isDowngrade = order < 0;
    if (!isPlainFileName(target.fileName)) {
        setError(error, QStringLiteral("the release file name \"%1\" is not a plain file name").arg(target.fileName));
        return std::nullopt;
    }
    if (!isSha256Hex(target.sha256)) {
        setError(error, QStringLiteral("release %1 has no valid SHA-256").arg(target.version));
        return std::nullopt;
    }
    if (size <= 0 || size > double(kMaxPackageBytes) || size != double(qint64(size))) {
        setError(error, QStringLiteral("release %1 declares a size outside 1 byte to %2 bytes").arg(target.version).arg(kMaxPackageBytes));
        return std::nullopt;
    }
    target.size = quint64(size);
    return target;
}

bool ArchiveInstallBackend::_ensureStagingDir(QString *error) const
{
    const QFileInfo info(_config.stagingDir);
    if (info.isSymLink()) {
        setError(error, QStringLiteral("the staging folder %1 is a link").arg(_config.stagingDir));
        return false;
    }
    if (!QDir().mkpath(_config.stagingDir)
        || !QFile::setPermissions(_config.stagingDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        setError(error, QStringLiteral("cannot create the staging folder %1").arg(_config.stagingDir));
        return false;
    }
    return true;
}

bool ArchiveInstallBackend::_fetch(const QUrl &url, const QString &path, qint64 maxBytes, const QString &expectedHash,
                                   const std::function<void(int)> &progress, QString *error)
{
    if (!isSecureUrl(url)) {
        setError(error, QStringLiteral("refusing to fetch %1 over an insecure connection").arg(url.toDisplayString()));
        return false;
    }
    QEventLoop loop;
    ZVRFileDownload download;
    download.setOutputPath(path);
    download.setMaxBytes(maxBytes);
    download.setExpectedHash(expectedHash);
    bool ok = false;
    QObject::connect(&download, &ZVRFileDownload::finished, &loop,
                     [&](bool success, const QString &, const QString &message) {
                         ok = success;
                         if (!success) {
                             setError(error, message);
                         }
                         loop.quit();
                     });
    if (progress) {
        QObject::connect(&download, &ZVRFileDownload::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            if (total > 0) {
                progress(int(received * 100 / total));
            }
        });
    }
    ZVRNetworkHelper::RequestConfig config;
    config.allowCache = false;
    if (!download.start(url.toString(), config)) {
        setError(error, download.errorString());
        return false;
    }
    loop.exec();
    return ok;
}

CheckResult ArchiveInstallBackend::checkForUpdates(const QString &feedUrl, const QString &explicitChannel, bool allowDowngrade)
{
    CheckResult result;
    _checked.reset();
    _downloadedPath.clear();
    _feedUrl.clear();

    QString reason;
    if (installPrefix(&reason).isEmpty()) {
        result.status = CheckResult::NotInstalled;
        result.error = reason;
        qCDebug(ArchiveInstallBackendLog) << "Not an updatable install:" << reason;
        return result;
    }
    if (!_ensureStagingDir(&result.error)) {
        return result;
    }
    QString base = feedUrl;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QString channel = explicitChannel.isEmpty() ? base.section(QLatin1Char('/'), -1) : explicitChannel;
    const QString feedPath = _config.stagingDir + QStringLiteral("/releases.json");
    if (!_fetch(QUrl(base + QStringLiteral("/releases.%1.json").arg(channel)), feedPath, kMaxFeedBytes, QString(), {}, &result.error)) {
        QFile::remove(feedPath);
        return result;
    }
    QFile file(feedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("release feed could not be read: %1").arg(file.errorString());
        return result;
    }
    const QByteArray feed = file.readAll();
    file.close();
    file.remove();

    const std::optional<FeedTarget> target = chooseTarget(feed, _config.runningVersion, allowDowngrade, &result.error);
    if (!target) {
        return result;
    }
    if (target->version.isEmpty()) {
        result.status = CheckResult::NoUpdate;
        return result;
    }
    result.status = CheckResult::Available;
    result.target = *target;
    _checked = *target;
    _feedUrl = base;
    return result;
}

DownloadResult ArchiveInstallBackend::downloadUpdates(const FeedTarget &target, const std::function<void(int)> &progress)
{
    DownloadResult result;
    if (!_checked) {
        result.error = QStringLiteral("no update has been checked for");
        return result;
    }
    if (target.version != _checked->version) {
        result.error = QStringLiteral("requested target %1 is not the checked target %2").arg(target.version, _checked->version);
        return result;
    }
    if (!_ensureStagingDir(&result.error)) {
        return result;
    }
    const QString path = _config.stagingDir + QLatin1Char('/') + _checked->fileName;
    const qint64 cap = qMin(qint64(_checked->size), kMaxPackageBytes);
    if (!_fetch(QUrl(_feedUrl + QLatin1Char('/') + _checked->fileName), path, cap, _checked->sha256.toLower(), progress, &result.error)) {
        return result;
    }
    if (QFileInfo(path).size() != qint64(_checked->size)) {
        QFile::remove(path);
        result.error = QStringLiteral("%1 is %2 bytes, the feed declares %3").arg(_checked->fileName).arg(QFileInfo(path).size()).arg(_checked->size);
        return result;
    }
    _downloadedPath = path;
    result.ok = true;
    return result;
}

bool ArchiveInstallBackend::waitExitThenApplyUpdates(const FeedTarget &target, bool silent, bool restart, QString *error)
{
    Q_UNUSED(silent) // the helper shows nothing either way
    Q_UNUSED(restart) // the program is never restarted after an update
    if (!_checked || _downloadedPath.isEmpty()) {
        setError(error, QStringLiteral("no update has been downloaded"));
        return false;
    }
    if (target.version != _checked->version) {
        setError(error, QStringLiteral("requested target %1 is not the downloaded target %2").arg(target.version, _checked->version));
        return false;
    }
    const QString prefix = installPrefix(error);
    if (prefix.isEmpty()) {
        return false;
    }
    // The copy runs from the staging folder so that the swap can replace the install's own helper.
    const QString helper = _config.stagingDir + QLatin1Char('/') + QLatin1String(kHelperName);
    QFile::remove(helper);
    if (!QFile::copy(_config.helperPath, helper)
        || !QFile::setPermissions(helper, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        setError(error, QStringLiteral("cannot stage the update helper %1").arg(_config.helperPath));
        return false;
    }
    const qint64 pid = _config.awaitedPid > 0 ? _config.awaitedPid : QCoreApplication::applicationPid();
    const QStringList arguments{QStringLiteral("--pid"), QString::number(pid),
                                QStringLiteral("--package"), _downloadedPath,
                                QStringLiteral("--sha256"), _checked->sha256.toLower(),
                                QStringLiteral("--prefix"), prefix,
                                QStringLiteral("--log"), _config.stagingDir + QStringLiteral("/apply.log")};
    // Started directly, never through a shell.
    if (!QProcess::startDetached(helper, arguments, _config.stagingDir)) {
        setError(error, QStringLiteral("cannot start the update helper"));
        return false;
    }
    qCDebug(ArchiveInstallBackendLog) << "Update helper started for" << _checked->version;
    return true;
}

} // namespace AppUpdate
