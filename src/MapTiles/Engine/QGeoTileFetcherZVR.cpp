#include "QGeoTileFetcherZVR.h"

#include "MapProvider.h"
#include "QGeoTiledMapReplyZVR.h"
#include "UrlFactory.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QNetworkAccessManager>

ZVR_LOGGING_CATEGORY(QGeoTileFetcherZVRLog, "QtLocationPlugin.QGeoTileFetcherZVR")

QGeoTileFetcherZVR::QGeoTileFetcherZVR(QNetworkAccessManager *networkManager, const QVariantMap &parameters,
                                       QObject *parent)
    : ZVRTileFetcher(parent)
    , _networkManager(networkManager)
{
    Q_UNUSED(parameters);
    qCDebug(QGeoTileFetcherZVRLog) << this;
}

QGeoTileFetcherZVR::~QGeoTileFetcherZVR()
{
    qCDebug(QGeoTileFetcherZVRLog) << this;
}

void QGeoTileFetcherZVR::timerEvent(QTimerEvent *event)
{
    ZVRTileFetcher::timerEvent(event);
}

bool QGeoTileFetcherZVR::initialized() const
{
    return _networkManager != nullptr;
}

bool QGeoTileFetcherZVR::fetchingEnabled() const
{
    return _networkManager != nullptr;
}

ZVRTiledMapReply *QGeoTileFetcherZVR::getTileImage(const ZVRTileAddress &address)
{
    if (!UrlFactory::getMapProviderFromQtMapId(address.mapId)) {
        return nullptr;
    }
    const QNetworkRequest request = getNetworkRequest(address.mapId, address.x, address.y, address.zoom);
    if (request.url().isEmpty()) {
        return nullptr;
    }
    auto *reply = new QGeoTiledMapReplyZVR(_networkManager, request, address);
    if (!reply->init()) {
        reply->deleteLater();
        return nullptr;
    }
    return reply;
}

void QGeoTileFetcherZVR::handleReply(ZVRTiledMapReply *reply, const ZVRTileAddress &address)
{
    reply->deleteLater();
    if (!_networkManager) {
        return;
    }
    if (reply->error() != ZVRTiledMapReply::NoError) {
        emit tileError(address, reply->errorString());
    } else {
        emit tileFinished(address, reply->mapImageData(), reply->mapImageFormat());
    }
}

QNetworkRequest QGeoTileFetcherZVR::getNetworkRequest(int mapId, int x, int y, int zoom)
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(mapId);
    if (!provider) {
        return QNetworkRequest();
    }
    QNetworkRequest request(UrlFactory::tileUrl(mapId, x, y, zoom));
    request.setPriority(QNetworkRequest::NormalPriority);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*"));
    // The program says who it is rather than posing as a browser.
    const QString userAgent = QStringLiteral("%1/%2").arg(QCoreApplication::applicationName(),
                                                          QCoreApplication::applicationVersion());
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    if (!provider->getReferrer().isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Referer"), provider->getReferrer().toUtf8());
    }
    const QByteArray token = provider->getToken();
    if (!token.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("User-Token"), token);
    }
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("keep-alive"));

    // Qt 6.4 has no per-request TCP keep-alive settings; the connection cache keeps
    // connections open instead.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 300);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::BackgroundRequestAttribute, true);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    // A token must not follow a redirect to another server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         provider->sendsToken() ? QNetworkRequest::SameOriginRedirectPolicy
                                                : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, false);
    return request;
}

#include "moc_QGeoTileFetcherZVR.cpp"
