#include "QGeoTiledMapReplyZVR.h"

#include "ElevationMapProvider.h"
#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRNetworkHelper.h"
#include "ZVRTileFailureLog.h"
#include "ZVRTileHostRest.h"
#include "ZVRTileRecords.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtCore/QFutureWatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>
#include <QtNetwork/QNetworkAccessManager>

#include <utility>

// Info on: a host answering again after failures is told with the count.
ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(QGeoTiledMapReplyZVRLog, "QtLocationPlugin.QGeoTiledMapReplyZVR", QtInfoMsg)

namespace {

// Read by the first caller that finds it empty; a resource that cannot be read is tried
// again by the next one. Guarded by s_replyBingNoTileMutex: replies may live on any thread
// that runs an event loop.
QMutex s_replyBingNoTileMutex;
QByteArray s_replyBingNoTileBytes;

// Failures that say the server was not reached at all, as against an answer that was an error.
bool hostNotReached(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer timeout; our own aborts are not heard
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

bool replyServesElevation(int mapId)
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(mapId);
    return provider && provider->servesElevation();
}

} // namespace

QByteArray QGeoTiledMapReplyZVR::bingNoTileBytes()
{
    QMutexLocker lock(&s_replyBingNoTileMutex);
    if (s_replyBingNoTileBytes.isEmpty()) {
        QFile file(QStringLiteral(":/res/BingNoTileBytes.dat"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(QGeoTiledMapReplyZVRLog) << "Failed to read" << file.fileName();
            return QByteArray();
        }
        s_replyBingNoTileBytes = file.readAll();
    }
    return s_replyBingNoTileBytes;
}

QGeoTiledMapReplyZVR::QGeoTiledMapReplyZVR(QNetworkAccessManager *networkManager, const QNetworkRequest &request,
                                           const ZVRTileAddress &tile, QObject *parent)
    : ZVRTiledMapReply(tile, parent)
    , _networkManager(networkManager)
    , _request(request)
{
    qCDebug(QGeoTiledMapReplyZVRLog) << this;
}

QGeoTiledMapReplyZVR::~QGeoTiledMapReplyZVR()
{
    _dropNetworkReply();
    qCDebug(QGeoTiledMapReplyZVRLog) << this;
}

bool QGeoTiledMapReplyZVR::init()
{
    if (_initialized) {
        return true;
    }
    if (_request.url().isEmpty() || !_request.url().isValid()) {
        qCWarning(QGeoTiledMapReplyZVRLog) << "No request for tile" << tileSpec().mapId << tileSpec().x << tileSpec().y
                                           << tileSpec().zoom;
        return false;
    }
    _initialized = true;
    bingNoTileBytes();
    connect(this, &ZVRTiledMapReply::errorOccurred, this, [this](ZVRTiledMapReply::Error error, const QString &text) {
        const QString provider = _providerName();
        const QString host = _hostName();
        const int failures = ZVRTileFailureLog::failed(provider, host);
        if (failures == 1) {
            qCWarning(QGeoTiledMapReplyZVRLog).noquote()
                << "Tile fetch failed:" << error << text << "- further failures of" << provider << "at" << host
                << "are counted, not logged, until a tile arrives";
        } else {
            qCDebug(QGeoTiledMapReplyZVRLog) << "Tile fetch failed:" << error << text << "- failure" << failures << "of"
                                             << provider << "at" << host;
        }
    });

    const ZVRTileAddress address = tileSpec();
    ZVRMapEngine *engine = ZVRMapEngine::instance();
    if (!engine->worker()) {
        // No tile cache in this process (tools, elevation tiles before the first map): the
        // network is the only source.
        qCDebug(QGeoTiledMapReplyZVRLog) << "No tile cache: downloading" << address.mapId << address.x << address.y << address.zoom;
        QMetaObject::invokeMethod(this, &QGeoTiledMapReplyZVR::_startDownload, Qt::QueuedConnection);
        return true;
    }
    ZVRFetchTileTask *task = QGeoFileTileCacheZVR::createFetchTileTask(
        UrlFactory::getProviderTypeFromQtMapId(address.mapId), address.x, address.y, address.zoom);
    connect(task, &ZVRFetchTileTask::tileFetched, this, &QGeoTiledMapReplyZVR::_cacheReply);
    connect(task, &ZVRMapTask::error, this, &QGeoTiledMapReplyZVR::_cacheError);
    // A refusal reports its error on the spot; it is answered here, once.
    _enqueuing = true;
    const bool accepted = engine->addTask(task);
    _enqueuing = false;
    if (!accepted) {
        task->disconnect(this);
        task->deleteLater();
        // A cache that cannot be used (a newer release's file) leaves the map to the network.
        qCDebug(QGeoTiledMapReplyZVRLog) << "Tile cache refused: downloading" << address.mapId << address.x << address.y
                                         << address.zoom;
        QMetaObject::invokeMethod(this, &QGeoTiledMapReplyZVR::_startDownload, Qt::QueuedConnection);
    }
    return true;
}

void QGeoTiledMapReplyZVR::abort()
{
    ZVRTiledMapReply::abort();
    _dropNetworkReply();
}

void QGeoTiledMapReplyZVR::_dropNetworkReply()
{
    if (std::exchange(_askedHost, false)) {
        ZVRTileHostRest::sharedDropped(_hostName(), this);
    }
    if (QNetworkReply *reply = _networkReply) {
        _networkReply = nullptr;
        reply->disconnect(this);
        // At process exit (a singleton's tiles destroyed after the application object)
        // nothing deletes it later; the network manager frees it.
        if (!QCoreApplication::instance()) {
            return;
        }
        ZVRNetworkHelper::dropReply(reply);
    }
}

QString QGeoTiledMapReplyZVR::scrubbedText(const QString &text, const QUrl &url, bool hideUrlPath)
{
    QString scrubbed = ZVRNetworkHelper::scrubUrl(text, url);
    if (hideUrlPath) {
        const QString logged = ZVRNetworkHelper::urlForLog(url);
        const QString hostOnly = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                              | QUrl::RemoveFragment)
                                     .toString();
        if (!logged.isEmpty() && logged != hostOnly) {
            scrubbed.replace(logged, hostOnly);
        }
    }
    return MapProvider::maskTokens(scrubbed);
}

QString QGeoTiledMapReplyZVR::_scrubbed(const QString &text) const
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(tileSpec().mapId);
    return scrubbedText(text, _request.url(), !provider || provider->sendsToken());
}

QImage QGeoTiledMapReplyZVR::decodeTile(const QByteArray &bytes, QString *errorString)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize announced = reader.size();
    if (announced.width() > kMaxTileSide || announced.height() > kMaxTileSide) {
        *errorString = tr("Tile Too Large");
        return QImage();
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        *errorString = tr("Image Cannot Be Decoded");
        return QImage();
    }
    if (image.width() > kMaxTileSide || image.height() > kMaxTileSide) {
        *errorString = tr("Tile Too Large");
        return QImage();
    }
    return image;
}

void QGeoTiledMapReplyZVR::_cacheReply(ZVRCacheTile *tile)
{
    if (isFinished()) {
        delete tile;
        return;
    }
    if (!tile) {
        setError(UnknownError, tr("Invalid Cache Tile"));
        return;
    }
    const QByteArray image = tile->image;
    const QString format = tile->format;
    delete tile;

    if (replyServesElevation(tileSpec().mapId)) {
        _finishFromCache(image, format, QImage(), QString());
        return;
    }
    // Decoding is most of a cached tile's cost: it runs in the pool, so the map's thread
    // stays free and tiles decode side by side. The worker holds only copies of the bytes,
    // and its result is dropped when the reply has ended or gone meanwhile.
    auto *watcher = new QFutureWatcher<std::pair<QImage, QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, image, format] {
        const auto [decoded, decodeError] = watcher->result();
        watcher->deleteLater();
        _finishFromCache(image, format, decoded, decodeError);
    });
    watcher->setFuture(QtConcurrent::run([image] {
        QString decodeError;
        QImage decoded = decodeTile(image, &decodeError);
        return std::pair<QImage, QString>(std::move(decoded), decodeError);
    }));
}

void QGeoTiledMapReplyZVR::_finishFromCache(const QByteArray &image, const QString &format, const QImage &decoded,
                                           const QString &decodeError)
{
    if (isFinished()) {
        return;
    }
    if (!replyServesElevation(tileSpec().mapId)) {
        if (decoded.isNull()) {
            setError(ParseError, decodeError);
            return;
        }
        setMapImage(decoded);
    }
    setMapImageData(image);
    setMapImageFormat(format);
    setCached(true);
    setFinished();
}

void QGeoTiledMapReplyZVR::_cacheError(ZVRMapTask::TaskType type, const QString &errorString)
{
    Q_UNUSED(type);
    Q_UNUSED(errorString); // normally "not in the cache": whatever it says, the network is next
    if (isFinished() || _enqueuing) {
        return;
    }
    _startDownload();
}

void QGeoTiledMapReplyZVR::_startDownload()
{
    if (isFinished()) {
        return;
    }
    if (!_networkManager || !ZVRNetworkHelper::isInternetAvailable()) {
        setError(CommunicationError, tr("Network Not Available"));
        return;
    }
    if (!ZVRTileHostRest::sharedMayRequest(_hostName(), this)) {
        setError(CommunicationError, tr("Tile Server Not Reachable"));
        return;
    }
    _askedHost = true;
    _sendWhenPaced();
}

void QGeoTiledMapReplyZVR::_sendWhenPaced()
{
    if (isFinished()) {
        return;
    }
    if (const qint64 waitMs = ZVRTileHostRest::sharedStartDelay(_hostName()); waitMs > 0) {
        QTimer::singleShot(waitMs, this, &QGeoTiledMapReplyZVR::_sendWhenPaced);
        return;
    }
    _request.setOriginatingObject(this);
    QNetworkReply *reply = _networkManager->get(_request);
    reply->setParent(this);
    _networkReply = reply;
    ZVRNetworkHelper::ignoreSslErrorsIfNeeded(reply);
    connect(reply, &QNetworkReply::finished, this, &QGeoTiledMapReplyZVR::_networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &QGeoTiledMapReplyZVR::_networkReplyError);
    connect(reply, &QNetworkReply::sslErrors, this, &QGeoTiledMapReplyZVR::_networkReplySslErrors);
    connect(reply, &QNetworkReply::downloadProgress, this, &QGeoTiledMapReplyZVR::_networkReplyProgress);
}

void QGeoTiledMapReplyZVR::_networkReplyProgress(qint64 received, qint64 total)
{
    if (received > kMaxTileBytes || total > kMaxTileBytes) {
        setError(ParseError, tr("Tile Too Large"));
        _dropNetworkReply();
    }
}

void QGeoTiledMapReplyZVR::_networkReplyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        setError(UnknownError, tr("Unexpected Error"));
        return;
    }
    reply->deleteLater();
    if (reply == _networkReply) {
        _networkReply = nullptr;
    }
    _askedHost = false;
    ZVRTileHostRest::sharedAnswered(_hostName(), this, !hostNotReached(reply->error()));
    if (reply->error() != QNetworkReply::NoError || isFinished()) {
        return; // _networkReplyError has told
    }
    if (!reply->isOpen()) {
        setError(ParseError, tr("Empty Reply"));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        setError(CommunicationError, reason.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : _scrubbed(reason));
        return;
    }
    if (reply->bytesAvailable() > kMaxTileBytes) {
        setError(ParseError, tr("Tile Too Large"));
        return;
    }
    _acceptDownload(reply->readAll());
}

bool QGeoTiledMapReplyZVR::_acceptDownload(QByteArray bytes)
{
    if (bytes.isEmpty()) {
        setError(ParseError, tr("Image is Empty"));
        return false;
    }
    const ZVRTileAddress address = tileSpec();
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(address.mapId);
    if (!provider) {
        setError(UnknownError, tr("Invalid Map Provider"));
        return false;
    }
    if (provider->hasNoTileImage() && bytes == bingNoTileBytes()) {
        setError(CommunicationError, tr("Bing Tile Above Zoom Level"));
        return false;
    }
    if (provider->servesElevation()) {
        bytes = static_cast<const ElevationProvider *>(provider.get())->serialize(bytes);
        if (bytes.isEmpty()) {
            setError(ParseError, tr("Failed to Serialize Terrain Tile"));
            return false;
        }
    }
    const QString format = provider->getImageFormat(bytes);
    if (format.isEmpty()) {
        setError(ParseError, tr("Unknown Format"));
        return false;
    }
    if (!provider->servesElevation()) {
        // A tile that will not decode is never stored: the cache would serve it for ever.
        QString decodeError;
        const QImage decoded = decodeTile(bytes, &decodeError);
        if (decoded.isNull()) {
            setError(ParseError, decodeError);
            return false;
        }
        setMapImage(decoded);
    }
    setMapImageData(bytes);
    setMapImageFormat(format);
    QGeoFileTileCacheZVR::cacheTile(provider->getMapName(), address.x, address.y, address.zoom, bytes, format, ZVRNoTileSet);
    const QString host = _hostName();
    if (const int failures = ZVRTileFailureLog::succeeded(provider->getMapName(), host)) {
        qCInfo(QGeoTiledMapReplyZVRLog).noquote() << "Tiles of" << provider->getMapName() << "arrive again from" << host
                                                  << "after" << failures << "failed requests";
    }
    setFinished();
    return true;
}

QString QGeoTiledMapReplyZVR::_hostName() const
{
    const QUrl url = _request.url();
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

QString QGeoTiledMapReplyZVR::_providerName() const
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(tileSpec().mapId);
    return provider ? provider->getMapName() : QString::number(tileSpec().mapId);
}

void QGeoTiledMapReplyZVR::_networkReplyError(QNetworkReply::NetworkError code)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        setError(CommunicationError, tr("Invalid Reply"));
        return;
    }
    if (isFinished()) {
        return;
    }
    if (code == QNetworkReply::OperationCanceledError) {
        // Our own abort finished the reply already; a cancel we did not ask for is the
        // transfer timeout, and a tile without bytes is no success.
        setError(CommunicationError, tr("Request Timed Out"));
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        // Qt's own text holds the URL: the server's reason phrase says the same without it.
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        setError(CommunicationError,
                 reason.isEmpty() ? QStringLiteral("HTTP %1").arg(status.toInt()) : _scrubbed(reason));
        return;
    }
    setError(CommunicationError, _scrubbed(reply->errorString()));
}

void QGeoTiledMapReplyZVR::_networkReplySslErrors(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors) {
        texts.append(error.errorString());
    }
    const QString joined = texts.join(QLatin1Char('\n'));
    if (!joined.isEmpty()) {
        _askedHost = false;
        ZVRTileHostRest::sharedAnswered(_hostName(), this, true);
        setError(CommunicationError, _scrubbed(joined));
        _dropNetworkReply();
    }
}

#include "moc_QGeoTiledMapReplyZVR.cpp"
