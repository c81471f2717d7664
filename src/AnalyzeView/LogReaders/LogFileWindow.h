#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>

#include <cstdint>

// Reads records of an indexed log back from the file through a window of it, so that decoding a
// field costs its samples and not the file's pages.
class LogFileWindow
{
public:
    explicit LogFileWindow(const QString &path)
    {
        _file.setFileName(path);
        if (_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            _fileSize = _file.size();
        }
    }

    // The `length` bytes at `offset`, valid until the next call; null past the end of the file.
    const uint8_t *read(qint64 offset, qint64 length)
    {
        if (offset < _windowStart || offset + length > _windowStart + _window.size()) {
            // No larger than the rest of the file: a small log costs a small window.
            const qint64 want = std::max<qint64>(length, std::min(kWindow, _fileSize - offset));
            _window.resize(want);
            if (!_file.isOpen() || !_file.seek(offset)) {
                return nullptr;
            }
            const qint64 got = _file.read(_window.data(), want);
            _window.resize(std::max<qint64>(got, 0));
            _windowStart = offset;
            if (got < length) {
                return nullptr;
            }
        }
        return reinterpret_cast<const uint8_t *>(_window.constData()) + (offset - _windowStart);
    }

    // Gives the window's memory back between fields.
    void release()
    {
        _window.clear();
        _window.squeeze();
        _windowStart = 0;
    }

private:
    static constexpr qint64 kWindow = 1024 * 1024;

    QFile _file;
    qint64 _fileSize = 0;
    QByteArray _window;
    qint64 _windowStart = 0;
};
