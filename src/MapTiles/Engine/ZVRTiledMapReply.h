#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include "ZVRTileAddress.h"

// The result of asking for one tile: finished once, then either the tile's bytes and
// format or an error and its text. Our own base, so nothing needs Qt Location's
// private plugin classes.
class ZVRTiledMapReply : public QObject
{
    Q_OBJECT

public:
    enum Error { NoError, CommunicationError, ParseError, UnknownError };
    Q_ENUM(Error)

    explicit ZVRTiledMapReply(const ZVRTileAddress &tile, QObject *parent = nullptr);
    ~ZVRTiledMapReply() override;

    bool isFinished() const { return _finished; }
    Error error() const { return _error; }
    QString errorString() const { return _errorString; }
    ZVRTileAddress tileSpec() const { return _tile; }
    QByteArray mapImageData() const { return _mapImageData; }
    QString mapImageFormat() const { return _mapImageFormat; }
    // The decoded tile, for map tiles that finished without error; null for elevation tiles.
    QImage mapImage() const { return _mapImage; }
    // Answered by the tile cache, without the network.
    bool isCached() const { return _cached; }

    virtual void abort();

signals:
    void finished();
    void errorOccurred(ZVRTiledMapReply::Error error, const QString &errorString = QString());
    void aborted();

protected:
    void setMapImageData(const QByteArray &data) { _mapImageData = data; }
    void setMapImageFormat(const QString &format) { _mapImageFormat = format; }
    void setMapImage(const QImage &image) { _mapImage = image; }
    void setCached(bool cached) { _cached = cached; }
    // Records the error and finishes; a reply finishes once only.
    void setError(Error error, const QString &errorString);
    void setFinished();

private:
    const ZVRTileAddress _tile;
    QByteArray _mapImageData;
    QString _mapImageFormat;
    QImage _mapImage;
    bool _cached = false;
    Error _error = NoError;
    QString _errorString;
    bool _finished = false;
};
