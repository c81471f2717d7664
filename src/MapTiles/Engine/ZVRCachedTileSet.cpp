#include "ZVRCachedTileSet.h"

#include "ElevationMapProvider.h"
#include "MapProvider.h"
#include "QGeoFileTileCacheZVR.h"
#include "QGeoTileFetcherZVR.h"
#include "QGeoTiledMapReplyZVR.h"
#include "UrlFactory.h"
#include "ZVRMapEngine.h"
#include "ZVRMapEngineManager.h"
#include "ZVRNetworkHelper.h"
#include "ZVRSizeText.h"

#include <QtCore/QLocale>
#include <QtCore/QMutexLocker>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>

ZVR_LOGGING_CATEGORY(ZVRCachedTileSetLog, "QtLocationPlugin.ZVRCachedTileSet")

ZVRCachedTileSet::ZVRCachedTileSet(const QString &name, QObject *parent)
    : QObject(parent)
    , _name(name)
{
    qCDebug(ZVRCachedTileSetLog) << this;
    // The saved size alone would leave the text stale when only a total changes (the end of a
    // download, the default set's own size from the totals update).
    for (const auto signal : {&ZVRCachedTileSet::savedTileSizeChanged, &ZVRCachedTileSet::savedTileCountChanged,
                              &ZVRCachedTileSet::totalTileCountChanged, &ZVRCachedTileSet::totalTilesSizeChanged}) {
        connect(this, signal, this, &ZVRCachedTileSet::downloadStatusChanged);
    }
}

ZVRCachedTileSet::~ZVRCachedTileSet()
{
    // Replies still on the wire must not call back into a set being destroyed.
    QList<QNetworkReply *> replies;
    {
        QMutexLocker lock(&_repliesMutex);
        replies = _replies.values();
        _replies.clear();
    }
    for (QNetworkReply *reply : std::as_const(replies)) {
        reply->disconnect(this);
        ZVRNetworkHelper::dropReply(reply);
    }
    qDeleteAll(_tilesToDownload);
    _tilesToDownload.clear();
    qCDebug(ZVRCachedTileSetLog) << this;
}

QString ZVRCachedTileSet::totalTileCountStr() const
{
    return QLocale().toString(_totalTileCount);
}

QString ZVRCachedTileSet::totalTilesSizeStr() const
{
    return ZVR::bigSizeToString(_totalTileSize);
}

QString ZVRCachedTileSet::uniqueTileCountStr() const
{
    return QLocale().toString(_uniqueTileCount);
}

QString ZVRCachedTileSet::uniqueTileSizeStr() const
{
    return ZVR::bigSizeToString(_uniqueTileSize);
}

QString ZVRCachedTileSet::savedTileCountStr() const
{
    return QLocale().toString(_savedTileCount);
}

QString ZVRCachedTileSet::savedTileSizeStr() const
{
    return ZVR::bigSizeToString(_savedTileSize);
}

QString ZVRCachedTileSet::errorCountStr() const
{
    return QLocale().toString(_errorCount);
}

QString ZVRCachedTileSet::downloadStatus() const
{
    if (_defaultSet) {
        return totalTilesSizeStr();
    }
    if (_savedTileCount < _totalTileCount) {
        return savedTileSizeStr() + QStringLiteral(" / ") + totalTilesSizeStr();
    }
    return savedTileSizeStr();
}

int ZVRCachedTileSet::requestsInFlight() const
{
    QMutexLocker lock(&_repliesMutex);
    return static_cast<int>(_replies.size());
}

void ZVRCachedTileSet::setName(const QString &name)
{
    if (name != _name) {
        _name = name;
        emit nameChanged();
    }
}

void ZVRCachedTileSet::setTotalTileCount(quint32 count)
{
    if (count != _totalTileCount) {
        _totalTileCount = count;
        emit totalTileCountChanged();
    }
}

void ZVRCachedTileSet::setTotalTileSize(quint64 size)
{
    if (size != _totalTileSize) {
        _totalTileSize = size;
        emit totalTilesSizeChanged();
    }
}

void ZVRCachedTileSet::setUniqueTileCount(quint32 count)
{
    if (count != _uniqueTileCount) {
        _uniqueTileCount = count;
        emit uniqueTileCountChanged();
    }
}

void ZVRCachedTileSet::setUniqueTileSize(quint64 size)
{
    if (size != _uniqueTileSize) {
        _uniqueTileSize = size;
        emit uniqueTileSizeChanged();
    }
}

void ZVRCachedTileSet::setSavedTileCount(quint32 count)
{
    if (count != _savedTileCount) {
        _savedTileCount = count;
        emit savedTileCountChanged();
    }
}

void ZVRCachedTileSet::setSavedTileSize(quint64 size)
{
    if (size != _savedTileSize) {
        _savedTileSize = size;
        emit savedTileSizeChanged();
    }
}

void ZVRCachedTileSet::setDeleting(bool deleting)
{
    if (deleting != _deleting) {
        _deleting = deleting;
        emit deletingChanged();
    }
}

void ZVRCachedTileSet::setDownloading(bool downloading)
{
    if (downloading != _downloading) {
        _downloading = downloading;
        emit downloadingChanged();
    }
}

void ZVRCachedTileSet::setSelected(bool selected)
{
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    emit selectedChanged();
    if (_manager) {
        emit _manager->selectedCountChanged();
    }
}

void ZVRCachedTileSet::createDownloadTask()
{
    if (_cancelPending) {
        // The cancel takes effect: no further batch. Downloading ends once the
        // requests already made have landed.
        if (requestsInFlight() == 0 && _tilesToDownload.isEmpty()) {
            setDownloading(false);
        }
        return;
    }

    if (!_downloading) {
        if (_errorCount != 0) {
            _errorCount = 0;
            emit errorCountChanged();
        }
        setDownloading(true);
        _noMoreTiles = false;
        _finished = false;
    }

    auto *task = new ZVRGetTileDownloadListTask(_id, kBatchSize);
    connect(task, &ZVRGetTileDownloadListTask::tileListFetched, this, &ZVRCachedTileSet::_tileListFetched);
    connect(task, &ZVRMapTask::error, this, &ZVRCachedTileSet::_tileListFailed);
    if (_manager) {
        connect(task, &ZVRMapTask::error, _manager, &ZVRMapEngineManager::taskError);
    }

    emit totalTileCountChanged();
    emit totalTilesSizeChanged();
    _batchRequested = true;

    if (!ZVRMapEngine::instance()->addTask(task)) {
        // A worker that refuses has reported it already; without one nobody has.
        const bool reported = !_batchRequested;
        task->disconnect(this);
        task->deleteLater();
        if (!reported) {
            const QString text = tr("No tile cache to read the download list from");
            if (_manager) {
                _manager->taskError(ZVRMapTask::taskGetTileDownloadList, text);
            }
            _tileListFailed(ZVRMapTask::taskGetTileDownloadList, text);
        }
    }
}

void ZVRCachedTileSet::resumeDownloadTask()
{
    _cancelPending = false;
    if (_batchRequested) {
        // That list was handed out before the reset would run: the reset would put its
        // tiles back to waiting and the next list would hand them out again.
        _resumePending = true;
        return;
    }
    _resume();
}

void ZVRCachedTileSet::_resume()
{
    _resumePending = false;

    QStringList held;
    {
        QMutexLocker lock(&_repliesMutex);
        held = _replies.keys();
    }
    for (const ZVRTile *tile : std::as_const(_tilesToDownload)) {
        held.append(tile->hash);
    }
    _postTileState(ZVRUpdateTileDownloadStateTask::StateWaiting, QStringLiteral("*"), held);

    // Every failure so far is on a tile that waits again now.
    if (_errorCount != 0) {
        _errorCount = 0;
        emit errorCountChanged();
    }
    _noMoreTiles = false;
    createDownloadTask();
}

void ZVRCachedTileSet::cancelDownloadTask()
{
    _cancelPending = true;
    _resumePending = false;
}

void ZVRCachedTileSet::_tileListFailed(ZVRMapTask::TaskType type, const QString &errorString)
{
    Q_UNUSED(type)
    qCWarning(ZVRCachedTileSetLog) << "Download list of set" << _id << "not fetched:" << errorString;
    _batchRequested = false;
    if (_resumePending) {
        _resume();
        return;
    }
    // The download stops here; resume picks it up again. Requests still in flight finish
    // and count.
    _noMoreTiles = false;
    if (requestsInFlight() == 0 && _tilesToDownload.isEmpty()) {
        setDownloading(false);
    } else {
        _cancelPending = true;
    }
}

void ZVRCachedTileSet::_tileListFetched(QQueue<ZVRTile *> tiles)
{
    _batchRequested = false;
    if (tiles.size() < kBatchSize) {
        _noMoreTiles = true;
    }

    if (!tiles.isEmpty()) {
        if (!_networkManager) {
            _networkManager = new QNetworkAccessManager(this);
            QNetworkProxy proxy = _networkManager->proxy();
            proxy.setType(QNetworkProxy::DefaultProxy);
            _networkManager->setProxy(proxy);
        }
        _tilesToDownload.append(tiles);
    }
    if (_resumePending) {
        _resume();
    }

    _prepareDownload();
}

void ZVRCachedTileSet::_prepareDownload()
{
    for (;;) {
        if (_tilesToDownload.isEmpty()) {
            if (_noMoreTiles) {
                _doneWithDownload();
            } else if (!_batchRequested) {
                createDownloadTask();
            }
            return;
        }

        const int inFlight = requestsInFlight();
        for (int i = inFlight; i < kMaxInFlight && !_tilesToDownload.isEmpty(); ++i) {
            ZVRTile *const tile = _tilesToDownload.takeFirst();
            QNetworkRequest request = QGeoTileFetcherZVR::getNetworkRequest(tile->type, tile->x, tile->y, tile->z);
            if (request.url().isEmpty() || !request.url().isValid()) {
                qCWarning(ZVRCachedTileSetLog) << "Invalid URL for tile" << tile->hash << "- skipping";
                _addError();
                delete tile;
                continue;
            }

            request.setOriginatingObject(this);
            request.setAttribute(QNetworkRequest::User, tile->hash);
            QNetworkReply *const reply = _networkManager->get(request);
            reply->setParent(this);
            ZVRNetworkHelper::ignoreSslErrorsIfNeeded(reply);
            connect(reply, &QNetworkReply::finished, this, &ZVRCachedTileSet::_networkReplyFinished);
            connect(reply, &QNetworkReply::errorOccurred, this, &ZVRCachedTileSet::_networkReplyError);
            {
                QMutexLocker lock(&_repliesMutex);
                _replies.insert(tile->hash, reply);
            }
            delete tile;

            if (!_batchRequested && !_noMoreTiles && _tilesToDownload.size() <= kRefillAt) {
                createDownloadTask();
            }
        }

        // A reply will call back; only a round of skipped tiles has to go on here.
        if (requestsInFlight() > 0 || inFlight >= kMaxInFlight) {
            return;
        }
    }
}

void ZVRCachedTileSet::_networkReplyFinished()
{
    auto *const reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        qCWarning(ZVRCachedTileSetLog) << "NULL Reply";
        return;
    }
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError) {
        return; // _networkReplyError has counted it
    }

    // Out of the table first, so it counts only live requests whatever the reply holds.
    const bool wasInFlight = _takeInFlight(reply);
    const QString hash = reply->request().attribute(QNetworkRequest::User).toString();

    if (!reply->isOpen()) {
        qCWarning(ZVRCachedTileSetLog) << "Empty Reply";
        _dropTile(hash);
        return;
    }
    if (hash.isEmpty()) {
        qCWarning(ZVRCachedTileSetLog) << "Empty Hash";
        _dropTile(hash);
        return;
    }
    if (!wasInFlight) {
        qCWarning(ZVRCachedTileSetLog) << "Reply not in list: " << hash;
    }
    qCDebug(ZVRCachedTileSetLog) << "Tile fetched:" << hash;

    QByteArray image = reply->readAll();
    if (image.isEmpty()) {
        qCWarning(ZVRCachedTileSetLog) << "Empty Image";
        _dropTile(hash);
        return;
    }

    // The hash starts with the provider's map id.
    bool ok = false;
    int mapId = hash.left(10).toInt(&ok);
    if (!ok) {
        mapId = 0;
    }
    const QString type = UrlFactory::getProviderTypeFromQtMapId(mapId);
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromProviderType(type);
    if (!provider) {
        qCWarning(ZVRCachedTileSetLog) << "Invalid map provider for type:" << type;
        _dropTile(hash);
        return;
    }

    if (provider->servesElevation()) {
        image = static_cast<const ElevationProvider *>(provider.get())->serialize(image);
        if (image.isEmpty()) {
            qCWarning(ZVRCachedTileSetLog) << "Failed to Serialize Terrain Tile";
            _dropTile(hash);
            return;
        }
    }

    const QString format = provider->getImageFormat(image);
    if (format.isEmpty()) {
        qCWarning(ZVRCachedTileSetLog) << "Empty Format";
        _dropTile(hash);
        return;
    }

    QGeoFileTileCacheZVR::cacheTile(type, hash, image, format, _id);
    _postTileState(ZVRUpdateTileDownloadStateTask::StateComplete, hash);

    _savedTileSize += static_cast<quint64>(image.size());
    emit savedTileSizeChanged();
    _savedTileCount++;
    emit savedTileCountChanged();

    // Estimates follow the average tile size, refreshed every 10 tiles.
    if ((_savedTileCount % 10) == 0) {
        const quint64 average = _savedTileSize / _savedTileCount;
        setTotalTileSize(static_cast<quint64>(_totalTileCount) * average);
        setUniqueTileSize(static_cast<quint64>(_uniqueTileCount) * average);
    }

    _prepareDownload();
}

void ZVRCachedTileSet::_networkReplyError(QNetworkReply::NetworkError error)
{
    auto *const reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }

    const QString text = _scrubbed(reply->errorString(), reply);
    qCDebug(ZVRCachedTileSetLog) << "Error fetching tile" << text;
    _addError();

    const bool wasInFlight = _takeInFlight(reply);
    const QString hash = reply->request().attribute(QNetworkRequest::User).toString();
    if (hash.isEmpty()) {
        qCWarning(ZVRCachedTileSetLog) << "Empty Hash";
        _prepareDownload();
        return;
    }
    if (!wasInFlight) {
        qCWarning(ZVRCachedTileSetLog) << "Reply not in list:" << hash;
    }
    if (error != QNetworkReply::OperationCanceledError) {
        qCWarning(ZVRCachedTileSetLog) << "Error:" << text;
    }
    _postTileState(ZVRUpdateTileDownloadStateTask::StateFailed, hash);
    _prepareDownload();
}

void ZVRCachedTileSet::_doneWithDownload()
{
    // Replies still on the way or a list still coming: the last of them finishes.
    if (_finished || requestsInFlight() > 0 || _batchRequested || !_tilesToDownload.isEmpty()) {
        return;
    }
    _finished = true;

    if (_errorCount == 0) {
        setTotalTileCount(_savedTileCount);
        setTotalTileSize(_savedTileSize);
        if (_savedTileCount != 0) {
            setUniqueTileSize(static_cast<quint64>(_uniqueTileCount) * (_savedTileSize / _savedTileCount));
        } else {
            qCWarning(ZVRCachedTileSetLog) << "_savedTileCount=0";
            setUniqueTileSize(0);
        }
        // The status text is announced with the saved size; it also reads the totals just
        // replaced, so it is announced again or the page keeps "saved / estimate".
        emit savedTileSizeChanged();
    }

    setDownloading(false);
    emit completeChanged();
}

void ZVRCachedTileSet::_dropTile(const QString &hash)
{
    _addError();
    if (!hash.isEmpty()) {
        _postTileState(ZVRUpdateTileDownloadStateTask::StateFailed, hash);
    }
    _prepareDownload();
}

void ZVRCachedTileSet::_postTileState(int state, const QString &hash, const QStringList &held)
{
    auto *task = new ZVRUpdateTileDownloadStateTask(_id, state, hash);
    task->setHeld(held);
    if (!ZVRMapEngine::instance()->addTask(task)) {
        task->deleteLater();
    }
}

void ZVRCachedTileSet::_addError()
{
    _errorCount++;
    emit errorCountChanged();
}

bool ZVRCachedTileSet::_takeInFlight(QNetworkReply *reply)
{
    QMutexLocker lock(&_repliesMutex);
    for (auto it = _replies.begin(); it != _replies.end(); ++it) {
        if (it.value() == reply) {
            _replies.erase(it);
            return true;
        }
    }
    return false;
}

QString ZVRCachedTileSet::_scrubbed(const QString &text, const QNetworkReply *reply) const
{
    const QUrl url = reply->request().url();
    const QString hash = reply->request().attribute(QNetworkRequest::User).toString();
    const UrlFactory::SharedMapProvider provider = UrlFactory::getMapProviderFromQtMapId(hash.left(10).toInt());
    // Providers that carry a token may put it in the path: keep only the host then.
    const bool hidePath = !provider || provider->sendsToken();
    return QGeoTiledMapReplyZVR::scrubbedText(text, url, hidePath);
}

#include "moc_ZVRCachedTileSet.cpp"
