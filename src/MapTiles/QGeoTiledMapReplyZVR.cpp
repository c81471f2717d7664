#include "QGeoTiledMapReplyZVR.h"

#include "ElevationMapProvider.h"
#include "MapProvider.h"
#include "UrlFactory.h"
#include "ZVRNetworkHelper.h"

#include <QtCore/QFile>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

ZVR_LOGGING_CATEGORY(QGeoTiledMapReplyZVRLog, "MapTiles.QGeoTiledMapReplyZVR")

namespace {

const QByteArray &bingNoTileBytes()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/res/BingNoTileBytes.dat"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(QGeoTiledMapReplyZVRLog) << "Failed to read" << file.fileName();
            return QByteArray();
        }
        return file.readAll();
    }();
    return bytes;
}

} // namespace

QGeoTiledMapReplyZVR::QGeoTiledMapReplyZVR(QNetworkAccessManager *networkManager, const QNetworkRequest &request,
                                           const ZVRTileAddress &tile, QObject *parent)
    : ZVRTiledMapReply(tile, parent)
    , _networkManager(networkManager)
    , _request(request)
{
}

QGeoTiledMapReplyZVR::~QGeoTiledMapReplyZVR()
{
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

bool QGeoTiledMapReplyZVR::init()
{
    // No tile cache worker yet: every tile comes from the network.
    if (!_networkManager || _request.url().isEmpty() || !_request.url().isValid()) {
        qCWarning(QGeoTiledMapReplyZVRLog) << "No request for tile" << tileSpec().mapId << tileSpec().x << tileSpec().y
                                           << tileSpec().zoom;
        return false;
    }
    _reply = _networkManager->get(_request);
    ZVRNetworkHelper::ignoreSslErrorsIfNeeded(_reply);
    connect(_reply, &QNetworkReply::finished, this, &QGeoTiledMapReplyZVR::_networkReplyFinished);
    return true;
}

void QGeoTiledMapReplyZVR::abort()
{
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
        _reply = nullptr;
    }
    ZVRTiledMapReply::abort();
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
    return scrubbed;
}

void QGeoTiledMapReplyZVR::_networkReplyFinished()
{
    QNetworkReply *reply = _reply;
    _reply = nullptr;
    if (!reply) {
        return;
    }
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError) {
        const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(tileSpec().mapId);
        const bool hidePath = !provider || provider->sendsToken();
        const QString text = scrubbedText(reply->errorString(), _request.url(), hidePath);
        qCWarning(QGeoTiledMapReplyZVRLog) << "Tile fetch failed:" << text;
        setError(CommunicationError, text);
        return;
    }
    _handleBytes(reply->readAll());
}

void QGeoTiledMapReplyZVR::_handleBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        setError(ParseError, tr("Empty Reply"));
        return;
    }
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(tileSpec().mapId);
    if (!provider) {
        setError(UnknownError, tr("Invalid Map Provider"));
        return;
    }
    if (provider->hasNoTileImage() && bytes == bingNoTileBytes()) {
        setError(UnknownError, tr("Bing Tile Above Zoom Level"));
        return;
    }
    if (provider->servesElevation()) {
        const auto *elevation = static_cast<const ElevationProvider *>(provider.get());
        const QByteArray tile = elevation->serialize(bytes);
        if (tile.isEmpty()) {
            setError(ParseError, tr("Failed to Serialize Terrain Tile"));
            return;
        }
        setMapImageData(tile);
        setMapImageFormat(provider->getImageFormat());
        setFinished();
        return;
    }
    const QString format = provider->getImageFormat(bytes);
    if (format.isEmpty()) {
        setError(ParseError, tr("Unknown Format"));
        return;
    }
    setMapImageData(bytes);
    setMapImageFormat(format);
    setFinished();
}
