#include "ZVRCachedFileDownload.h"

#include "ZVRFileDownload.h"
#include "ZVRFileHelper.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkCacheMetaData>
#include <QtNetwork/QNetworkDiskCache>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <cmath>
#include <memory>

ZVR_LOGGING_CATEGORY(ZVRCachedFileDownloadLog, "Utilities.ZVRCachedFileDownload")

namespace {

// Where an entry's last network fetch time is kept in its cache metadata.
constexpr QNetworkRequest::Attribute kTimestampAttribute = QNetworkRequest::User;

QUrl cacheUrl(const QString &url)
{
    return QUrl::fromUserInput(url);
}

// Each URL gets a file of its own, so two URLs ending in the same name never
// overwrite each other's copies.
QString deliveryPath(const QString &url)
{
    const QString directory = ZVRFileDownload::defaultDownloadDirectory();
    if (directory.isEmpty()) {
        return QString();
    }
    QString name = QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('?'))) {
        name = QStringLiteral("DownloadedFile");
    }
    const QByteArray key = QCryptographicHash::hash(cacheUrl(url).toEncoded(), QCryptographicHash::Sha256).toHex().left(16);
    return ZVRFileHelper::joinPath(directory, QString::fromLatin1(key) + QLatin1Char('-') + name);
}

} // namespace

ZVRCachedFileDownload::ZVRCachedFileDownload(const QString &cacheDirectory, QObject *parent)
    : ZVRCachedFileDownload(parent)
{
    qCDebug(ZVRCachedFileDownloadLog) << "Created with cache dir:" << cacheDirectory;
    _initializeCache(cacheDirectory);
}

ZVRCachedFileDownload::ZVRCachedFileDownload(QObject *parent)
    : QObject(parent)
    , _download(new ZVRFileDownload(this))
    , _diskCache(new QNetworkDiskCache(this))
{
    connect(_download, &ZVRFileDownload::finished, this, &ZVRCachedFileDownload::_onDownloadFinished);
    connect(_download, &ZVRFileDownload::downloadProgress, this, &ZVRCachedFileDownload::_onDownloadProgress);
}

ZVRCachedFileDownload::~ZVRCachedFileDownload()
{
    qCDebug(ZVRCachedFileDownloadLog) << "Destroying";
    // The inner download would report its cancellation while this object is half gone.
    _download->disconnect(this);
}

QString ZVRCachedFileDownload::cacheDirectory() const
{
    return _diskCache->cacheDirectory();
}

qint64 ZVRCachedFileDownload::maxCacheSize() const
{
    return _diskCache->maximumCacheSize();
}

qint64 ZVRCachedFileDownload::cacheSize() const
{
    return _diskCache->cacheSize();
}

void ZVRCachedFileDownload::_initializeCache(const QString &directory)
{
    if (directory.isEmpty()) {
        return;
    }
    QDir().mkpath(directory);
    _diskCache->setCacheDirectory(directory);
    // The manager does not take ownership of a cache that already has a parent.
    _download->networkManager()->setCache(_diskCache);
    qCDebug(ZVRCachedFileDownloadLog) << "Cache initialized:" << directory;
}

void ZVRCachedFileDownload::setCacheDirectory(const QString &directory)
{
    if (_diskCache->cacheDirectory() == directory) {
        return;
    }
    _initializeCache(directory);
    emit cacheDirectoryChanged(directory);
}

void ZVRCachedFileDownload::setMaxCacheSize(qint64 bytes)
{
    if (_diskCache->maximumCacheSize() != bytes) {
        _diskCache->setMaximumCacheSize(bytes);
        emit maxCacheSizeChanged(bytes);
    }
}

bool ZVRCachedFileDownload::_prepareRequest(const QString &url, bool needsCache, bool fallbackAllowed)
{
    if (_running) {
        qCWarning(ZVRCachedFileDownloadLog) << "Download already in progress";
        return false;
    }
    if (url.isEmpty()) {
        qCWarning(ZVRCachedFileDownloadLog) << "Empty URL";
        _setErrorString(QStringLiteral("Empty URL"));
        return false;
    }
    if (needsCache && _diskCache->cacheDirectory().isEmpty()) {
        qCWarning(ZVRCachedFileDownloadLog) << "Cache directory not set";
        _setErrorString(QStringLiteral("Cache directory not configured"));
        return false;
    }

    _pendingUrl = url;
    _cacheFallbackTried = false;
    _ignoreNextFinished = false;
    _cacheFallbackAllowed = fallbackAllowed;
    _url = cacheUrl(url);
    emit urlChanged(_url);
    return true;
}

bool ZVRCachedFileDownload::download(const QString &url, int maxCacheAgeSec)
{
    if (!_prepareRequest(url, true, false)) {
        return false;
    }

    const QString logUrl = ZVRNetworkHelper::urlForLog(_url);
    if (!_hasEntry(url)) {
        qCDebug(ZVRCachedFileDownloadLog) << "No cache, downloading:" << logUrl;
        return _startDownload(url, Mode::Plain);
    }
    const QDateTime stamp = _getCacheTimestamp(url);
    if (maxCacheAgeSec > 0 && (!stamp.isValid() || stamp.addSecs(maxCacheAgeSec) < QDateTime::currentDateTime())) {
        qCDebug(ZVRCachedFileDownloadLog) << "Cache expired, trying network:" << logUrl;
        _cacheFallbackAllowed = true;
        return _startDownload(url, Mode::NetworkFirst);
    }
    qCDebug(ZVRCachedFileDownloadLog) << "Using cached version for:" << logUrl;
    return _startDownload(url, Mode::CacheFirst);
}

bool ZVRCachedFileDownload::downloadPreferCache(const QString &url)
{
    if (!_prepareRequest(url, true, false)) {
        return false;
    }
    return _startDownload(url, Mode::CacheFirst);
}

bool ZVRCachedFileDownload::downloadNoCache(const QString &url)
{
    if (!_prepareRequest(url, false, true)) {
        return false;
    }
    return _startDownload(url, Mode::NetworkFirst);
}

bool ZVRCachedFileDownload::_startDownload(const QString &url, Mode mode)
{
    _setRunning(true);
    _setProgress(0.0);
    _setFromCache(false);

    ZVRNetworkHelper::RequestConfig config;
    switch (mode) {
    case Mode::NetworkFirst:
        config.attributes.append({QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork});
        break;
    case Mode::CacheFirst:
        // An entry we hold is served as it is: Qt's prefer-cache would revalidate it over
        // the network whenever the server sent no HTTP freshness, which defeats the
        // offline fallback. Without an entry the network is asked.
        config.attributes.append({QNetworkRequest::CacheLoadControlAttribute,
                                  _hasEntry(url) ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferCache});
        break;
    case Mode::Plain:
        break;
    }

    _download->setOutputPath(deliveryPath(url));
    if (!_download->start(url, config)) {
        _setRunning(false);
        _setFromCache(false);
        return false;
    }
    return true;
}

void ZVRCachedFileDownload::_onDownloadProgress(qint64 bytesReceived, qint64 totalBytes)
{
    if (totalBytes > 0) {
        _setProgress(static_cast<double>(bytesReceived) / static_cast<double>(totalBytes));
    }
    emit downloadProgress(bytesReceived, totalBytes);
}

void ZVRCachedFileDownload::_onDownloadFinished(bool success, const QString &localPath, const QString &errorMessage)
{
    if (_ignoreNextFinished) {
        _ignoreNextFinished = false;
        return;
    }

    qCDebug(ZVRCachedFileDownloadLog) << "Download finished - success:" << (success ? "true" : "false")
                                      << "path:" << localPath
                                      << "error:" << ZVRNetworkHelper::scrubUrl(errorMessage, cacheUrl(_pendingUrl));

    if (success) {
        // Only content that came from the network restarts the age; a copy read
        // from the cache is as old as it was.
        if (!_download->fromCache()) {
            QNetworkCacheMetaData metaData = _diskCache->metaData(cacheUrl(_pendingUrl));
            if (metaData.isValid()) {
                QNetworkCacheMetaData::AttributesMap attributes = metaData.attributes();
                attributes.insert(kTimestampAttribute, QDateTime::currentDateTime());
                metaData.setAttributes(attributes);
                _diskCache->updateMetaData(metaData);
            }
        }
        _localPath = localPath;
        emit localPathChanged(_localPath);
        _setFromCache(_download->fromCache());
        _setErrorString(QString());
        _setRunning(false);
        _pendingUrl.clear();
        emit finished(true, localPath, QString(), _fromCache);
        return;
    }

    if (_cacheFallbackAllowed && !_cacheFallbackTried) {
        _cacheFallbackTried = true;
        qCDebug(ZVRCachedFileDownloadLog) << "Network failed, trying cache fallback";
        if (_startDownload(_pendingUrl, Mode::CacheFirst)) {
            return;
        }
    }

    _setErrorString(errorMessage);
    _setRunning(false);
    _pendingUrl.clear();
    emit finished(false, QString(), errorMessage, _fromCache);
}

void ZVRCachedFileDownload::cancel()
{
    if (!_running) {
        return;
    }
    _ignoreNextFinished = true;
    _download->cancel();
    // A download that was not running reports nothing, so there is nothing to swallow.
    _ignoreNextFinished = false;
    _setErrorString(QStringLiteral("Download cancelled"));
    _setProgress(0.0);
    _running = false;
    emit runningChanged(false);
    _pendingUrl.clear();
    emit finished(false, QString(), _errorString, _fromCache);
}

void ZVRCachedFileDownload::clearCache()
{
    qCDebug(ZVRCachedFileDownloadLog) << "Clearing cache";
    _diskCache->clear();
    emit cacheSizeChanged(0);
}

bool ZVRCachedFileDownload::removeFromCache(const QString &url)
{
    const bool removed = _diskCache->remove(cacheUrl(url));
    if (removed) {
        emit cacheSizeChanged(_diskCache->cacheSize());
    }
    return removed;
}

bool ZVRCachedFileDownload::isCached(const QString &url, int maxAgeSec) const
{
    if (!_hasEntry(url)) {
        return false;
    }
    if (maxAgeSec < 1) {
        return true;
    }
    const QDateTime stamp = _getCacheTimestamp(url);
    return stamp.isValid() && !(stamp.addSecs(maxAgeSec) < QDateTime::currentDateTime());
}

QString ZVRCachedFileDownload::cachedPath(const QString &url) const
{
    if (_diskCache->cacheDirectory().isEmpty()) {
        return QString();
    }
    std::unique_ptr<QIODevice> device(_diskCache->data(cacheUrl(url)));
    if (!device) {
        return QString();
    }
    const QByteArray data = device->readAll();
    device.reset();

    const QString path = ZVRFileHelper::uniqueTempPath(QStringLiteral("zvr_cache_XXXXXX"));
    if (path.isEmpty()) {
        return QString();
    }
    if (!ZVRFileHelper::atomicWrite(path, data)) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

int ZVRCachedFileDownload::cacheAge(const QString &url) const
{
    const QDateTime stamp = _getCacheTimestamp(url);
    if (!stamp.isValid()) {
        return -1;
    }
    return static_cast<int>(stamp.secsTo(QDateTime::currentDateTime()));
}

QDateTime ZVRCachedFileDownload::_getCacheTimestamp(const QString &url) const
{
    if (_diskCache->cacheDirectory().isEmpty()) {
        return QDateTime();
    }
    const QNetworkCacheMetaData metaData = _diskCache->metaData(cacheUrl(url));
    if (!metaData.isValid()) {
        return QDateTime();
    }
    return metaData.attributes().value(kTimestampAttribute).toDateTime();
}

bool ZVRCachedFileDownload::_hasEntry(const QString &url) const
{
    return !_diskCache->cacheDirectory().isEmpty() && _diskCache->metaData(cacheUrl(url)).isValid();
}

void ZVRCachedFileDownload::_setRunning(bool running)
{
    if (_running != running) {
        _running = running;
        emit runningChanged(_running);
    }
}

void ZVRCachedFileDownload::_setProgress(double progress)
{
    if (!ZVR::fuzzyCompare(progress, _progress)) {
        _progress = progress;
        emit progressChanged(_progress);
    }
}

void ZVRCachedFileDownload::_setFromCache(bool fromCache)
{
    if (_fromCache != fromCache) {
        _fromCache = fromCache;
        emit fromCacheChanged(_fromCache);
    }
}

void ZVRCachedFileDownload::_setErrorString(const QString &errorString)
{
    if (_errorString != errorString) {
        _errorString = errorString;
        emit errorStringChanged(_errorString);
    }
}

#include "moc_ZVRCachedFileDownload.cpp"
