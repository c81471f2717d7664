#pragma once

#include <QtCore/QPointer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslError>

#include "ZVRLoggingCategory.h"
#include "ZVRMapTask.h"
#include "ZVRTiledMapReply.h"

class QNetworkAccessManager;
struct ZVRCacheTile;

ZVR_DECLARE_LOGGING_CATEGORY(QGeoTiledMapReplyZVRLog)

// One tile from the tile cache or, on a miss, from the provider's server: a downloaded
// tile is checked (an image that decodes, or an elevation reply that converts into a
// terrain tile) and stored in the cache's default set. Nothing happens until init().
class QGeoTiledMapReplyZVR : public ZVRTiledMapReply
{
    Q_OBJECT

public:
    // A tile body above this fails the tile: no map tile comes near it.
    static constexpr qint64 kMaxTileBytes = 4 * 1024 * 1024;
    // Longest side of an image that is decoded.
    static constexpr int kMaxTileSide = 1024;

    QGeoTiledMapReplyZVR(QNetworkAccessManager *networkManager, const QNetworkRequest &request,
                         const ZVRTileAddress &tile, QObject *parent = nullptr);
    ~QGeoTiledMapReplyZVR() override;

    // Asks the tile cache first. False when the tile cannot be asked for (no URL, or the
    // cache refused the request): the reply then does nothing.
    bool init();

    void abort() override;

    // The text a failed request may show or log: no token, and for providers that carry
    // one, no path either (some put it there).
    static QString scrubbedText(const QString &text, const QUrl &url, bool hideUrlPath);

    // The tile as the map shows it; a null image and the reason when it will not decode or
    // is larger than kMaxTileSide a side.
    static QImage decodeTile(const QByteArray &bytes, QString *errorString);

    // The image Bing serves in place of a tile it does not have, read once from the
    // resources (empty while they cannot be read).
    static QByteArray bingNoTileBytes();

private slots:
    void _networkReplyFinished();
    void _networkReplyError(QNetworkReply::NetworkError code);
    void _networkReplySslErrors(const QList<QSslError> &errors);
    void _networkReplyProgress(qint64 received, qint64 total);
    void _cacheReply(ZVRCacheTile *tile);
    // Ends a cache hit once its image is decoded (an elevation tile has none).
    void _finishFromCache(const QByteArray &image, const QString &format, const QImage &decoded,
                          const QString &decodeError);
    void _cacheError(ZVRMapTask::TaskType type, const QString &errorString);

private:
    void _startDownload();
    // Sends the request once the host's pace allows it.
    void _sendWhenPaced();
    void _dropNetworkReply();
    QString _scrubbed(const QString &text) const;
    QString _providerName() const;
    QString _hostName() const;
    // Checks and keeps the downloaded bytes; false after setting the error.
    bool _acceptDownload(QByteArray bytes);

    QNetworkAccessManager *_networkManager = nullptr;
    QNetworkRequest _request;
    QPointer<QNetworkReply> _networkReply;
    bool _initialized = false;
    bool _enqueuing = false;
    // The host rest let this reply ask and has not heard the outcome yet.
    bool _askedHost = false;
};
