#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "ZVRLoggingCategory.h"

class QNetworkDiskCache;
class ZVRFileDownload;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRCachedFileDownloadLog)

// Downloads through a persistent disk cache. An entry's age is counted from a
// stamp written when its content last came from the network (HTTP caching
// headers play no part); an expired entry is fetched again and, if the network
// fails, served once more from the cache.
class ZVRCachedFileDownload : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString localPath READ localPath NOTIFY localPathChanged)
    Q_PROPERTY(bool fromCache READ fromCache NOTIFY fromCacheChanged)
    Q_PROPERTY(QString cacheDirectory READ cacheDirectory WRITE setCacheDirectory NOTIFY cacheDirectoryChanged)
    Q_PROPERTY(qint64 maxCacheSize READ maxCacheSize WRITE setMaxCacheSize NOTIFY maxCacheSizeChanged)
    Q_PROPERTY(qint64 cacheSize READ cacheSize NOTIFY cacheSizeChanged)

public:
    explicit ZVRCachedFileDownload(const QString &cacheDirectory, QObject *parent = nullptr);
    explicit ZVRCachedFileDownload(QObject *parent = nullptr);
    ~ZVRCachedFileDownload() override;

    double progress() const { return _progress; }
    bool running() const { return _running; }
    QString errorString() const { return _errorString; }
    QUrl url() const { return _url; }
    QString localPath() const { return _localPath; }
    bool fromCache() const { return _fromCache; }
    QString cacheDirectory() const;
    qint64 maxCacheSize() const;
    qint64 cacheSize() const;

    void setCacheDirectory(const QString &directory);
    void setMaxCacheSize(qint64 bytes);

    // True when an entry exists and, for maxAgeSec >= 1, is not older than that.
    Q_INVOKABLE bool isCached(const QString &url, int maxAgeSec = 0) const;
    // A new temporary copy of the cached data, owned by the caller; empty when there is none.
    Q_INVOKABLE QString cachedPath(const QString &url) const;
    // Whole seconds since the entry's content came from the network; -1 when unknown.
    Q_INVOKABLE int cacheAge(const QString &url) const;

signals:
    void progressChanged(double progress);
    void runningChanged(bool running);
    void errorStringChanged(const QString &errorString);
    void urlChanged(const QUrl &url);
    void localPathChanged(const QString &localPath);
    void fromCacheChanged(bool fromCache);
    void cacheDirectoryChanged(const QString &directory);
    void maxCacheSizeChanged(qint64 bytes);
    void cacheSizeChanged(qint64 bytes);
    void finished(bool success, const QString &localPath, const QString &errorMessage, bool fromCache);
    void downloadProgress(qint64 bytesReceived, qint64 totalBytes);

public slots:
    bool download(const QString &url, int maxCacheAgeSec);
    bool downloadPreferCache(const QString &url);
    bool downloadNoCache(const QString &url);
    void cancel();
    void clearCache();
    bool removeFromCache(const QString &url);

private slots:
    void _onDownloadFinished(bool success, const QString &localPath, const QString &errorMessage);
    void _onDownloadProgress(qint64 bytesReceived, qint64 totalBytes);

private:
    enum class Mode { Plain, NetworkFirst, CacheFirst };

    void _initializeCache(const QString &directory);
    bool _prepareRequest(const QString &url, bool needsCache, bool fallbackAllowed);
    bool _startDownload(const QString &url, Mode mode);
    QDateTime _getCacheTimestamp(const QString &url) const;
    bool _hasEntry(const QString &url) const;
    void _setRunning(bool running);
    void _setProgress(double progress);
    void _setFromCache(bool fromCache);
    void _setErrorString(const QString &errorString);

    ZVRFileDownload *_download = nullptr;
    QNetworkDiskCache *_diskCache = nullptr;
    QUrl _url;
    QString _localPath;
    QString _errorString;
    QString _pendingUrl;
    double _progress = 0.0;
    bool _running = false;
    bool _fromCache = false;
    bool _cacheFallbackTried = false;
    bool _cacheFallbackAllowed = false;
    bool _ignoreNextFinished = false;
};
