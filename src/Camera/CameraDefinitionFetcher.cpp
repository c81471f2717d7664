#include "CameraDefinitionFetcher.h"

#include "FTPManager.h"
#include "Vehicle.h"
#include "VehicleCameraControl.h"
#include "ZVRCompression.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtXml/QDomDocument>

namespace {

const char *const kOversizeProperty = "zvrOversize";
constexpr int kCacheNamePartMaxBytes = 64;

QString cacheNamePart(const QString &text)
{
    QString part;
    for (const QChar c : text) {
        const bool keep = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ') || c == QLatin1Char('.')
                          || c == QLatin1Char('_') || c == QLatin1Char('-');
        part.append(keep ? c : QLatin1Char('_'));
        if (part.size() == kCacheNamePartMaxBytes) {
            break;
        }
    }
    if (part.startsWith(QLatin1Char('.'))) {
        part[0] = QLatin1Char('_');
    }
    return part;
}

} // namespace

CameraDefinitionFetcher::CameraDefinitionFetcher(Vehicle *vehicle, int compID, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _compID(compID)
{
}

CameraDefinitionFetcher::~CameraDefinitionFetcher() = default;

QString CameraDefinitionFetcher::cacheFileName(const QString &vendor, const QString &model, int definitionVersion)
{
    return QStringLiteral("%1_%2_%3.xml")
        .arg(cacheNamePart(vendor), cacheNamePart(model))
        .arg(definitionVersion, 3, 10, QLatin1Char('0'));
}

bool CameraDefinitionFetcher::readCapped(const QString &path, qint64 maxBytes, QByteArray &data, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.size() > maxBytes) {
        error = QStringLiteral("file larger than %1 bytes").arg(maxBytes);
        return false;
    }
    data = file.readAll();
    return true;
}

void CameraDefinitionFetcher::fetch(const QString &uri, const QString &cacheFilePath, const QString &ftpFileName)
{
    const QUrl url = QUrl::fromUserInput(uri);
    const bool isFtp = uri.startsWith(QLatin1String("mftp://"), Qt::CaseInsensitive);
    const bool isHttp = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");

    if (!cacheFilePath.isEmpty() && QFile::exists(cacheFilePath)) {
        QByteArray content;
        QString error;
        if (!readCapped(cacheFilePath, kMaxFtpDefinitionBytes, content, error)) {
            qCWarning(VehicleCameraControlLog) << "Could not read cached camera definition file:" << cacheFilePath << error;
        } else if (QDomDocument().setContent(content)) {
            qCDebug(VehicleCameraControlLog) << "Using cached camera definition file:" << cacheFilePath;
            _fromCache = true;
            emit fetched(content);
            return;
        } else {
            qCWarning(VehicleCameraControlLog) << "Could not parse cached camera definition file:" << cacheFilePath;
        }
    } else {
        qCDebug(VehicleCameraControlLog) << "No camera definition file cached";
    }

    if (isFtp) {
        QString dir = cacheFilePath.isEmpty() ? QString() : QFileInfo(cacheFilePath).absolutePath();
        if (dir.isEmpty()) {
            _ftpDir = std::make_unique<QTemporaryDir>();
            dir = _ftpDir->isValid() ? _ftpDir->path() : QString();
        }
        QString fileName = ftpFileName;
        if (uri.endsWith(QLatin1String(".lzma"), Qt::CaseInsensitive)) {
            fileName += QStringLiteral(".lzma");
        } else if (uri.endsWith(QLatin1String(".xz"), Qt::CaseInsensitive)) {
            fileName += QStringLiteral(".xz");
        }
        FTPManager *ftp = _vehicle ? _vehicle->ftpManager() : nullptr;
        qCDebug(VehicleCameraControlLog) << "Attempt ftp download of camera definition" << uri;
        if (!dir.isEmpty() && ftp && ftp->download(static_cast<uint8_t>(_compID), uri, dir, fileName, true)) {
            _ftpConnection = connect(ftp, &FTPManager::downloadComplete, this,
                                     [this](const QString &file, const QString &errorMsg) { _ftpDownloadComplete(file, errorMsg); });
            return;
        }
        qCWarning(VehicleCameraControlLog) << "Camera definition ftp download rejected:" << uri;
        emit fetched(QByteArray());
        return;
    }
    if (isHttp) {
        _httpRequest(url);
        return;
    }
    qCWarning(VehicleCameraControlLog) << "Camera definition URI not fetched, only http(s) and mftp are:" << uri;
    emit fetched(QByteArray());
}

void CameraDefinitionFetcher::releaseNetwork()
{
    if (_netManager) {
        _netManager->deleteLater();
        _netManager = nullptr;
    }
}

void CameraDefinitionFetcher::_httpRequest(const QUrl &url)
{
    qCDebug(VehicleCameraControlLog) << "Request camera definition:" << url;
    if (!_netManager) {
        _netManager = new QNetworkAccessManager(this);
        QNetworkProxy proxy = _netManager->proxy();
        proxy.setType(QNetworkProxy::DefaultProxy);
        _netManager->setProxy(proxy);
    }
    QNetworkRequest request(url);
    // Redirects are followed unless they leave https for http; certificates are verified.
    ZVRNetworkHelper::configureRequest(request, ZVRNetworkHelper::RequestConfig());
    QNetworkReply *reply = _netManager->get(request);
    // The network thread stops reading once twice the limit waits for us, so a body that never
    // ends cannot fill the memory while the main thread is busy; the buffer still holds more than
    // the limit, so the check below sees an oversized body at once.
    reply->setReadBufferSize(2 * kMaxHttpDefinitionBytes);
    const auto dropOversize = [reply](qint64 received, qint64 total) {
        if (received > kMaxHttpDefinitionBytes || total > kMaxHttpDefinitionBytes) {
            reply->setProperty(kOversizeProperty, true);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, this, dropOversize);
    connect(reply, &QNetworkReply::readyRead, this, [reply, dropOversize] { dropOversize(reply->bytesAvailable(), -1); });
    connect(reply, &QNetworkReply::finished, this, &CameraDefinitionFetcher::_downloadFinished);
}

void CameraDefinitionFetcher::_downloadFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(kOversizeProperty).toBool()) {
        qCWarning(VehicleCameraControlLog) << "Camera definition larger than" << kMaxHttpDefinitionBytes << "bytes, dropped:"
                                           << reply->url().toDisplayString();
        emit fetched(QByteArray());
        return;
    }
    QByteArray data = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || status.toInt() != 200 || data.size() > kMaxHttpDefinitionBytes) {
        qCWarning(VehicleCameraControlLog) << QStringLiteral("Camera Definition (%1) download error: %2 status: %3")
                                                  .arg(reply->url().toDisplayString(), reply->errorString(), status.toString());
        emit fetched(QByteArray());
        return;
    }
    data.append('\n');
    emit fetched(data);
}

void CameraDefinitionFetcher::_ftpDownloadComplete(const QString &file, const QString &errorMsg)
{
    qCDebug(VehicleCameraControlLog) << "FTP Download completed: " << file << ", " << errorMsg;
    disconnect(_ftpConnection);
    if (!errorMsg.isEmpty() || file.isEmpty()) {
        emit fetched(QByteArray());
        return;
    }
    const QString path = ZVRCompression::decompressIfNeeded(file, QString(), false, kMaxFtpDefinitionBytes);
    if (path.isEmpty()) {
        qCWarning(VehicleCameraControlLog) << "Inflate of compressed xml failed" << file;
        emit fetched(QByteArray());
        return;
    }
    QByteArray data;
    QString error;
    if (!QFile::exists(path)) {
        qCDebug(VehicleCameraControlLog) << "No camera definition file present after ftp download completed";
    } else if (!readCapped(path, kMaxFtpDefinitionBytes, data, error)) {
        qCWarning(VehicleCameraControlLog) << "Could not read downloaded camera definition file: " << file << error;
        data.clear();
    } else {
        _fromCache = true;
    }
    emit fetched(data);
}

#include "moc_CameraDefinitionFetcher.cpp"
