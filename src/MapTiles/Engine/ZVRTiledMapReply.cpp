#include "ZVRTiledMapReply.h"

ZVRTiledMapReply::ZVRTiledMapReply(const ZVRTileAddress &tile, QObject *parent)
    : QObject(parent)
    , _tile(tile)
{
}

ZVRTiledMapReply::~ZVRTiledMapReply() = default;

void ZVRTiledMapReply::abort()
{
    if (_finished) {
        return;
    }
    _finished = true;
    emit aborted();
}

void ZVRTiledMapReply::setError(Error error, const QString &errorString)
{
    if (_finished) {
        return;
    }
    _error = error;
    _errorString = errorString;
    emit errorOccurred(error, errorString);
    setFinished();
}

void ZVRTiledMapReply::setFinished()
{
    if (_finished) {
        return;
    }
    _finished = true;
    emit finished();
}

#include "moc_ZVRTiledMapReply.cpp"
