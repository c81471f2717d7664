#include "BoundedLineReader.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kChunkBytes = 16 * 1024;

} // namespace

BoundedLineReader::BoundedLineReader(QIODevice &device)
    : BoundedLineReader(device, Limits())
{
}

BoundedLineReader::BoundedLineReader(QIODevice &device, Limits limits)
    : _device(device)
    , _limits(limits)
{
}

bool BoundedLineReader::_fail(Status status)
{
    _status = status;
    _buffer.clear();
    return false;
}

bool BoundedLineReader::_fill()
{
    if (_atEnd) {
        return false;
    }
    const qint64 room = _limits.maxTotalBytes - _totalRead;
    // One byte past the limit tells a file of exactly the limit from a larger one.
    const qint64 want = std::min(kChunkBytes, room + 1);
    const qsizetype before = _buffer.size();
    _buffer.resize(before + want);
    const qint64 got = _device.read(_buffer.data() + before, want);
    if (got < 0) {
        _buffer.resize(before);
        return _fail(Status::ReadError);
    }
    _buffer.resize(before + got);
    _totalRead += got;
    if (_totalRead > _limits.maxTotalBytes) {
        return _fail(Status::FileTooLarge);
    }
    if (got == 0) {
        // A sequential device with nothing buffered may still be open and waiting; a file is
        // at its end.
        _atEnd = _device.atEnd() || !_device.isSequential();
        return false;
    }
    return true;
}

QString BoundedLineReader::_take(QByteArray bytes)
{
    _scanned = 0;
    if (_lineNumber == 0 && bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    ++_lineNumber;
    return QString::fromUtf8(bytes);
}

bool BoundedLineReader::readLine(QString &line)
{
    if (_status != Status::Ok) {
        return false;
    }
    if (!_started) {
        _started = true;
        if (!_device.isSequential() && _device.size() > _limits.maxTotalBytes) {
            ++_lineNumber;
            return _fail(Status::FileTooLarge);
        }
    }
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = _scanned; i < _buffer.size(); ++i) {
            const char c = _buffer.at(i);
            if (c == '\n' || c == '\r') {
                end = i;
                break;
            }
        }
        if (end >= 0) {
            // A CR at the buffer's end may be the first half of CR LF.
            if (_buffer.at(end) == '\r' && end + 1 == _buffer.size() && _fill()) {
                continue;
            }
            if (_status != Status::Ok) {
                return false;
            }
            if (end > _limits.maxLineBytes) {
                ++_lineNumber;
                return _fail(Status::LineTooLong);
            }
            qsizetype next = end + 1;
            if (_buffer.at(end) == '\r' && next < _buffer.size() && _buffer.at(next) == '\n') {
                ++next;
            }
            line = _take(_buffer.left(end));
            _buffer.remove(0, next);
            return true;
        }
        _scanned = _buffer.size();
        if (_buffer.size() > _limits.maxLineBytes) {
            ++_lineNumber;
            return _fail(Status::LineTooLong);
        }
        if (!_fill()) {
            if (_status != Status::Ok) {
                return false;
            }
            if (_buffer.isEmpty()) {
                return false;
            }
            // The last line without an end.
            line = _take(std::exchange(_buffer, QByteArray()));
            return true;
        }
    }
}

QString BoundedLineReader::errorString() const
{
    switch (_status) {
    case Status::Ok:
        return QString();
    case Status::LineTooLong:
        return tr("Line %1 is longer than %2 KB: this is not a text file of this kind.")
            .arg(_lineNumber)
            .arg(_limits.maxLineBytes / 1024);
    case Status::FileTooLarge:
        return tr("The file is larger than %1 MB: this is not a text file of this kind.")
            .arg(_limits.maxTotalBytes / (1024 * 1024));
    case Status::ReadError:
        return tr("Reading line %1 failed: %2").arg(_lineNumber + 1).arg(_device.errorString());
    }
    return QString();
}
