#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QQueue>
#include <QtCore/QString>
#include <QtNetwork/QNetworkReply>
#include <QtQml/qqmlregistration.h>

#include "ZVRLoggingCategory.h"
#include "ZVRMapTask.h"

class QNetworkAccessManager;
class ZVRMapEngineManager;

ZVR_DECLARE_LOGGING_CATEGORY(ZVRCachedTileSetLog)

// One offline tile set as the offline maps pages show it: an area of one map type
// between two zoom levels, its counts and sizes, and the download of the tiles it
// still lacks. Also stands for the default set, the cache of browsed tiles.
// Thread: GUI thread only; the tile-cache tasks answer through queued signals.
class ZVRCachedTileSet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString mapTypeStr READ mapTypeStr CONSTANT)
    Q_PROPERTY(double topleftLon READ topleftLon CONSTANT)
    Q_PROPERTY(double topleftLat READ topleftLat CONSTANT)
    Q_PROPERTY(double bottomRightLon READ bottomRightLon CONSTANT)
    Q_PROPERTY(double bottomRightLat READ bottomRightLat CONSTANT)
    Q_PROPERTY(int minZoom READ minZoom CONSTANT)
    Q_PROPERTY(int maxZoom READ maxZoom CONSTANT)
    Q_PROPERTY(quint32 totalTileCount READ totalTileCount NOTIFY totalTileCountChanged)
    Q_PROPERTY(QString totalTileCountStr READ totalTileCountStr NOTIFY totalTileCountChanged)
    Q_PROPERTY(quint64 totalTilesSize READ totalTilesSize NOTIFY totalTilesSizeChanged)
    Q_PROPERTY(QString totalTilesSizeStr READ totalTilesSizeStr NOTIFY totalTilesSizeChanged)
    Q_PROPERTY(quint32 uniqueTileCount READ uniqueTileCount NOTIFY uniqueTileCountChanged)
    Q_PROPERTY(QString uniqueTileCountStr READ uniqueTileCountStr NOTIFY uniqueTileCountChanged)
    Q_PROPERTY(quint64 uniqueTileSize READ uniqueTileSize NOTIFY uniqueTileSizeChanged)
    Q_PROPERTY(QString uniqueTileSizeStr READ uniqueTileSizeStr NOTIFY uniqueTileSizeChanged)
    Q_PROPERTY(quint32 savedTileCount READ savedTileCount NOTIFY savedTileCountChanged)
    Q_PROPERTY(QString savedTileCountStr READ savedTileCountStr NOTIFY savedTileCountChanged)
    Q_PROPERTY(quint64 savedTileSize READ savedTileSize NOTIFY savedTileSizeChanged)
    Q_PROPERTY(QString savedTileSizeStr READ savedTileSizeStr NOTIFY savedTileSizeChanged)
    Q_PROPERTY(QString downloadStatus READ downloadStatus NOTIFY downloadStatusChanged)
    Q_PROPERTY(QDateTime creationDate READ creationDate CONSTANT)
    Q_PROPERTY(bool complete READ complete NOTIFY completeChanged)
    Q_PROPERTY(bool defaultSet READ defaultSet CONSTANT)
    Q_PROPERTY(quint64 id READ id CONSTANT)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY downloadingChanged)
    Q_PROPERTY(quint32 errorCount READ errorCount NOTIFY errorCountChanged)
    Q_PROPERTY(QString errorCountStr READ errorCountStr NOTIFY errorCountChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    static constexpr int kBatchSize = 256;
    static constexpr int kMaxInFlight = 6;
    // The next batch is asked for at this many pending tiles, so requests never wait
    // for the database.
    static constexpr int kRefillAt = 59;

    explicit ZVRCachedTileSet(const QString &name, QObject *parent = nullptr);
    ~ZVRCachedTileSet() override;

    // Starts the download, or fetches the next batch of the running one.
    Q_INVOKABLE void createDownloadTask();
    // Puts every tile of the set back to waiting, failed ones included, and starts again.
    // Tiles the running download still holds, queued or on the wire, are left to it.
    Q_INVOKABLE void resumeDownloadTask();
    // Stops at the next batch; requests already made still finish and count.
    Q_INVOKABLE void cancelDownloadTask();

    QString name() const { return _name; }
    QString mapTypeStr() const { return _mapTypeStr; }
    QString type() const { return _type; }
    double topleftLon() const { return _topleftLon; }
    double topleftLat() const { return _topleftLat; }
    double bottomRightLon() const { return _bottomRightLon; }
    double bottomRightLat() const { return _bottomRightLat; }
    int minZoom() const { return _minZoom; }
    int maxZoom() const { return _maxZoom; }
    quint32 totalTileCount() const { return _totalTileCount; }
    QString totalTileCountStr() const;
    quint64 totalTilesSize() const { return _totalTileSize; }
    QString totalTilesSizeStr() const;
    quint32 uniqueTileCount() const { return _uniqueTileCount; }
    QString uniqueTileCountStr() const;
    quint64 uniqueTileSize() const { return _uniqueTileSize; }
    QString uniqueTileSizeStr() const;
    quint32 savedTileCount() const { return _savedTileCount; }
    QString savedTileCountStr() const;
    quint64 savedTileSize() const { return _savedTileSize; }
    QString savedTileSizeStr() const;
    QString downloadStatus() const;
    QDateTime creationDate() const { return _creationDate; }
    bool complete() const { return _defaultSet || _savedTileCount >= _totalTileCount; }
    bool defaultSet() const { return _defaultSet; }
    quint64 id() const { return _id; }
    bool deleting() const { return _deleting; }
    bool downloading() const { return _downloading; }
    quint32 errorCount() const { return _errorCount; }
    QString errorCountStr() const;
    bool selected() const { return _selected; }
    ZVRMapEngineManager *manager() const { return _manager; }

    // Requests on the wire now.
    int requestsInFlight() const;

    // Filled by the manager and the tile database; each emits its change signal when
    // the value changes.
    void setName(const QString &name);
    void setMapTypeStr(const QString &typeStr) { _mapTypeStr = typeStr; }
    void setType(const QString &type) { _type = type; }
    void setTopleftLat(double lat) { _topleftLat = lat; }
    void setTopleftLon(double lon) { _topleftLon = lon; }
    void setBottomRightLat(double lat) { _bottomRightLat = lat; }
    void setBottomRightLon(double lon) { _bottomRightLon = lon; }
    void setMinZoom(int zoom) { _minZoom = zoom; }
    void setMaxZoom(int zoom) { _maxZoom = zoom; }
    void setTotalTileCount(quint32 count);
    void setTotalTileSize(quint64 size);
    void setUniqueTileCount(quint32 count);
    void setUniqueTileSize(quint64 size);
    void setSavedTileCount(quint32 count);
    void setSavedTileSize(quint64 size);
    void setCreationDate(const QDateTime &date) { _creationDate = date; }
    void setId(quint64 id) { _id = id; }
    void setDefaultSet(bool defaultSet) { _defaultSet = defaultSet; }
    void setDeleting(bool deleting);
    void setDownloading(bool downloading);
    void setSelected(bool selected);
    void setManager(ZVRMapEngineManager *manager) { _manager = manager; }

signals:
    void deletingChanged();
    void downloadingChanged();
    void totalTileCountChanged();
    void uniqueTileCountChanged();
    void uniqueTileSizeChanged();
    void totalTilesSizeChanged();
    void savedTileCountChanged();
    void savedTileSizeChanged();
    // With each figure the text reads: saved and total count and size.
    void downloadStatusChanged();
    void completeChanged();
    void errorCountChanged();
    void selectedChanged();
    void nameChanged();

private slots:
    void _tileListFetched(QQueue<ZVRTile *> tiles);
    void _networkReplyFinished();
    void _networkReplyError(QNetworkReply::NetworkError error);

private:
    void _prepareDownload();
    void _doneWithDownload();
    // The reset of a resume and the list after it; never while a list is on its way.
    void _resume();
    // A list fetch that never comes back: refused, or failed in the database.
    void _tileListFailed(ZVRMapTask::TaskType type, const QString &errorString);
    // A tile that came back unusable: an error, and failed in the download list.
    void _dropTile(const QString &hash);
    // `held`: with "*", the tiles the download still holds (see ZVRUpdateTileDownloadStateTask).
    void _postTileState(int state, const QString &hash, const QStringList &held = {});
    void _addError();
    // Removes the reply's entry, whatever hash it carries; false when there was none.
    bool _takeInFlight(QNetworkReply *reply);
    // What may be logged of a failed tile: host and path only, no token.
    QString _scrubbed(const QString &text, const QNetworkReply *reply) const;

    QString _name;
    QString _mapTypeStr;
    QString _type = QStringLiteral("Invalid");
    double _topleftLat = 0.0;
    double _topleftLon = 0.0;
    double _bottomRightLat = 0.0;
    double _bottomRightLon = 0.0;
    int _minZoom = 3;
    int _maxZoom = 3;
    quint32 _totalTileCount = 0;
    quint64 _totalTileSize = 0;
    quint32 _uniqueTileCount = 0;
    quint64 _uniqueTileSize = 0;
    quint32 _savedTileCount = 0;
    quint64 _savedTileSize = 0;
    QDateTime _creationDate;
    quint64 _id = 0;
    bool _defaultSet = false;
    bool _deleting = false;
    bool _downloading = false;
    quint32 _errorCount = 0;
    bool _selected = false;

    // Guards _replies: held only while an entry goes in or out.
    mutable QMutex _repliesMutex;
    QMultiHash<QString, QNetworkReply *> _replies;
    QList<ZVRTile *> _tilesToDownload;
    ZVRMapEngineManager *_manager = nullptr;
    QNetworkAccessManager *_networkManager = nullptr;
    bool _noMoreTiles = false;
    bool _batchRequested = false;
    bool _cancelPending = false;
    // A resume that waits for the list on its way.
    bool _resumePending = false;
    // Finishing runs once per download.
    bool _finished = false;
};
