#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdint>

class MAVLinkLogFiles;

// Writes one streamed ULog: puts LOGGING_DATA packets back together into whole ULog
// messages, drops duplicates and stale packets (the 16-bit sequence wraps), and marks the
// gap that lost packets leave with a dropout message. Holds back at most the beginning of
// one message between packets.
class MAVLinkLogProcessor
{
public:
    MAVLinkLogProcessor() = default;
    ~MAVLinkLogProcessor();
    MAVLinkLogProcessor(const MAVLinkLogProcessor &) = delete;
    MAVLinkLogProcessor &operator=(const MAVLinkLogProcessor &) = delete;

    // "<dir>/<system id, 3 digits>-<local time yyyy-MM-dd-hh-mm-ss-zzz>.ulg"; when a log of
    // that name exists (two starts in one millisecond), "_1", "_2", ... before ".ulg".
    static QString logFilePath(const QString &dir, uint8_t systemId,
                               const QDateTime &when = QDateTime::currentDateTime());

    // Opens a new file for writing (owner-only); false with the reason logged, also when the
    // file exists: an existing log is never truncated.
    bool open(const QString &path);
    void close() { _file.close(); }
    QString fileName() const { return _fileName; }
    bool fileExists() const { return QFile::exists(_fileName); }
    qint64 written() const { return _written; }

    MAVLinkLogFiles *record() const { return _record; }
    void setRecord(MAVLinkLogFiles *record) { _record = record; }

    // One packet: its sequence, the offset of the first message that begins in it (255:
    // none) and its bytes. False when a write failed or the log's header was corrupt.
    bool processStreamData(uint16_t sequence, uint8_t firstMessage, QByteArray data);

    static constexpr int kHeaderBytes = 16;
    static constexpr uint8_t kNoMessageStart = 255;

private:
    void _writeData(const char *data, qint64 length);
    void _writeData(const QByteArray &data) { _writeData(data.constData(), data.size()); }
    // Writes the whole messages at the front of `bytes` and removes them.
    void _writeWholeMessages(QByteArray &bytes);

    bool _error = false;
    bool _headerWritten = false;
    int32_t _lastSequence = -1;
    MAVLinkLogFiles *_record = nullptr;
    QByteArray _pending;
    QFile _file;
    QString _fileName;
    qint64 _written = 0;
};
