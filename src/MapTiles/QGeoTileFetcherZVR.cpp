#include "QGeoTileFetcherZVR.h"

#include "MapProvider.h"
#include "UrlFactory.h"

#include <QtCore/QCoreApplication>

QNetworkRequest QGeoTileFetcherZVR::getNetworkRequest(int mapId, int x, int y, int zoom)
{
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(mapId);
    if (!provider) {
        return QNetworkRequest();
    }
    QNetworkRequest request(UrlFactory::tileUrl(mapId, x, y, zoom));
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
    // A token must not follow a redirect to another server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         provider->sendsToken() ? QNetworkRequest::SameOriginRedirectPolicy
                                                : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}
