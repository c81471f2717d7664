#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

// A log file mapped read-only for one decode; unmapped and closed when it goes.
class LogFileMapping
{
public:
    // A decoder that walks the file once lets the pages it read go in steps of this size.
    static constexpr qint64 kReleaseStep = 16 * 1024 * 1024;

    LogFileMapping() = default;
    LogFileMapping(const LogFileMapping &) = delete;
    LogFileMapping &operator=(const LogFileMapping &) = delete;
    ~LogFileMapping()
    {
        if (_data) {
            _file.unmap(_data);
        }
    }

    // False with the viewer's translated text when the file cannot be opened, is empty or cannot be mapped.
    bool open(const QString &filePath, QString &errorMessage)
    {
        _file.setFileName(filePath);
        if (!_file.open(QIODevice::ReadOnly)) {
            errorMessage = QCoreApplication::translate("LogFileParser", "Failed to open file");
            return false;
        }
        _size = _file.size();
        if (_size < 1) {
            errorMessage = QCoreApplication::translate("LogFileParser", "File is empty");
            return false;
        }
        _data = _file.map(0, _size);
        if (!_data) {
            errorMessage = QCoreApplication::translate("LogFileParser", "Failed to memory-map file");
            return false;
        }
        return true;
    }

    const uint8_t *data() const { return _data; }

    // Lets the kernel drop the mapped pages before `end` from this process's memory, so a
    // decoder that walks the file once holds a window of it rather than all of it. The bytes
    // stay readable: a page touched again is read back from the file.
    void releaseBefore(qint64 end)
    {
#ifdef Q_OS_LINUX
        static const qint64 page = sysconf(_SC_PAGESIZE);
        const qint64 alignedEnd = std::min(end, _size) / page * page;
        if (_data && alignedEnd > _released) {
            madvise(_data + _released, size_t(alignedEnd - _released), MADV_DONTNEED);
            _released = alignedEnd;
        }
#else
        Q_UNUSED(end)
#endif
    }

    // Forgets what was released, for a second walk from the start.
    void rewind() { _released = 0; }
    qint64 size() const { return _size; }

private:
    QFile _file;
    uchar *_data = nullptr;
    qint64 _size = 0;
    qint64 _released = 0;
};
