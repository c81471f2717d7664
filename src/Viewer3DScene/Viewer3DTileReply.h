#pragma once

#include "ZVRLoggingCategory.h"
#include "ZVRMapTask.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
struct ZVRCacheTile;

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DTileReplyLog)

// One map tile as the 3D ground texture receives it.
struct Viewer3DTileInfo
{
    QByteArray data; // encoded image, possibly empty
    int x = 0;
    int y = 0;
    int zoomLevel = 0;
    int mapId = 0;
};
Q_DECLARE_METATYPE(Viewer3DTileInfo)
using TileInfo_t = Viewer3DTileInfo;

struct Viewer3DTileTimings
{
    // A download still running at each tick is started again, up to maxRetries times.
    std::chrono::milliseconds retryInterval{10000};
    int maxRetries = 5;
};

// One tile for the 3D view: from the 2D map's tile cache, else downloaded with the 2D map's
// own request and stored in that cache. Ends with exactly one of its three signals; the
// owner deletes it then.
class Viewer3DTileReply : public QObject
{
    Q_OBJECT

public:
    Viewer3DTileReply(int zoomLevel, int x, int y, int mapId, const QString &mapType,
                      QNetworkAccessManager *networkManager, QObject *parent = nullptr,
                      Viewer3DTileTimings timings = {});
    ~Viewer3DTileReply() override;

signals:
    void tileDone(Viewer3DTileInfo tile);
    void tileEmpty(Viewer3DTileInfo tile);
    void tileGiveUp(Viewer3DTileInfo tile);

private slots:
    void _tileFetched(ZVRCacheTile *tile);
    void _onRequestFinished();
    void _onRequestError();
    void _onTimeout();

private:
    void _networkFallback();
    void _requestTile();
    bool _isEmptyTile() const;
    void _detachNetworkReply();
    void _stopTimer();

    QNetworkAccessManager *_networkManager = nullptr;
    QPointer<QNetworkReply> _networkReply;
    QTimer *_timer = nullptr;
    Viewer3DTileInfo _tile;
    Viewer3DTileTimings _timings;
    int _retryCount = 0;
    bool _fallbackStarted = false;
    bool _finished = false;
};
