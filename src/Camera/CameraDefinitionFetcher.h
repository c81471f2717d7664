#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QNetworkAccessManager;
class QTemporaryDir;
class QUrl;
class Vehicle;

// Fetches a camera's definition file: from the cache when it holds a readable one, else by
// MAVLink FTP (mftp://) or HTTP(S) as the camera's URI names. Each scheme goes to its own
// transport only, so a camera cannot point us at local files. Reports through fetched,
// with empty data when none came.
class CameraDefinitionFetcher : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxHttpDefinitionBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxFtpDefinitionBytes = 16 * 1024 * 1024;

    // The camera's component downloads by FTP through the vehicle's FTP manager.
    CameraDefinitionFetcher(Vehicle *vehicle, int compID, QObject *parent = nullptr);
    ~CameraDefinitionFetcher() override;

    // cacheFilePath may be empty (no save path); an FTP download is stored as ftpFileName
    // beside it, or in a private folder without one.
    void fetch(const QString &uri, const QString &cacheFilePath, const QString &ftpFileName);
    // The data came from a file already on disk (the cache or the FTP download), so it
    // need not be saved again.
    bool fromCache() const { return _fromCache; }
    // The HTTP transport is no longer needed; a reply's finished may still be on its way out.
    void releaseNetwork();

    // The cache file's name for a camera: vendor and model reduced to letters, digits,
    // blank, '.', '_' and '-' (a camera names them, so they must not steer the path).
    static QString cacheFileName(const QString &vendor, const QString &model, int definitionVersion);
    // Reads at most maxBytes; false when the file is larger or cannot be read.
    static bool readCapped(const QString &path, qint64 maxBytes, QByteArray &data, QString &error);

signals:
    void fetched(QByteArray data);

private:
    void _httpRequest(const QUrl &url);
    void _downloadFinished();
    void _ftpDownloadComplete(const QString &file, const QString &errorMsg);

    QPointer<Vehicle> _vehicle;
    int _compID = 0;
    bool _fromCache = false;
    QPointer<QNetworkAccessManager> _netManager;
    // FTP downloads without a save path: private, gone with the camera.
    std::unique_ptr<QTemporaryDir> _ftpDir;
    QMetaObject::Connection _ftpConnection;
};
