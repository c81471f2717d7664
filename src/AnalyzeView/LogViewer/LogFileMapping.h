#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdint>

// A log file mapped read-only for one decode; unmapped and closed when it goes.
class LogFileMapping
{
public:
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
    qint64 size() const { return _size; }

private:
    QFile _file;
    uchar *_data = nullptr;
    qint64 _size = 0;
};
