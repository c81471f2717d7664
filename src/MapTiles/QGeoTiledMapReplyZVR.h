#pragma once

#include <QtCore/QPointer>
#include <QtNetwork/QNetworkRequest>

#include "ZVRLoggingCategory.h"
#include "ZVRTiledMapReply.h"

class QNetworkAccessManager;
class QNetworkReply;

ZVR_DECLARE_LOGGING_CATEGORY(QGeoTiledMapReplyZVRLog)

// Fetches one tile and checks what came back: an image of a known format, or, for an
// elevation provider, a reply that converts into a terrain tile. Nothing happens until
// init().
class QGeoTiledMapReplyZVR : public ZVRTiledMapReply
{
    Q_OBJECT

public:
    QGeoTiledMapReplyZVR(QNetworkAccessManager *networkManager, const QNetworkRequest &request,
                         const ZVRTileAddress &tile, QObject *parent = nullptr);
    ~QGeoTiledMapReplyZVR() override;

    // Starts the fetch; false when it cannot start (no URL for the tile), and the reply
    // then does nothing.
    bool init();

    void abort() override;

    // The text a failed request may show or log: no token, and for providers that carry
    // one, no path either (some put it there).
    static QString scrubbedText(const QString &text, const QUrl &url, bool hideUrlPath);

private:
    void _networkReplyFinished();
    void _handleBytes(const QByteArray &bytes);

    QNetworkAccessManager *_networkManager = nullptr;
    QNetworkRequest _request;
    QPointer<QNetworkReply> _reply;
};
