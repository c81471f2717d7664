#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QIODevice;

// Reads a text file line by line in bounded memory. A file of another tool can be anything
// (a 2 GB file without a line break): a line longer than the limit, or more bytes than such
// a file may hold, ends the reading with an error that names the line, without reading on.
// Lines end in LF, CR LF or a lone CR (the end is not part of the line); a UTF-8 byte order
// mark at the start is dropped; bytes are decoded as UTF-8.
class BoundedLineReader
{
    Q_DECLARE_TR_FUNCTIONS(BoundedLineReader)

public:
    struct Limits
    {
        qsizetype maxLineBytes = 64 * 1024;
        qint64 maxTotalBytes = 64 * 1024 * 1024;
    };

    enum class Status { Ok, LineTooLong, FileTooLarge, ReadError };

    // The device must be open for reading; it is not owned. A device whose size is known
    // and above the limit fails at the first readLine, before anything is read.
    explicit BoundedLineReader(QIODevice &device);
    BoundedLineReader(QIODevice &device, Limits limits);

    // The next line; false at the end of the device or on an error (see status()).
    bool readLine(QString &line);

    // The 1-based number of the line last returned, or of the line that failed.
    int lineNumber() const { return _lineNumber; }
    Status status() const { return _status; }
    bool hasError() const { return _status != Status::Ok; }
    // Why the reading stopped, for the user; empty while there is no error.
    QString errorString() const;

private:
    bool _fail(Status status);
    // Reads more of the device into the buffer; false at its end or on an error.
    bool _fill();
    // One line's bytes as the next line's text.
    QString _take(QByteArray bytes);

    QIODevice &_device;
    const Limits _limits;
    QByteArray _buffer;
    qsizetype _scanned = 0; // bytes of _buffer already searched for a line end
    qint64 _totalRead = 0;
    int _lineNumber = 0;
    Status _status = Status::Ok;
    bool _started = false;
    bool _atEnd = false;
};
