#include "MAVLinkLogProcessor.h"

#include "MAVLinkLogFiles.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(MAVLinkLogManagerLog)

namespace {

// A ULog message: uint16 payload size, one type byte, the payload.
constexpr qsizetype kMessageHeaderBytes = 3;

qsizetype messageLength(const QByteArray &bytes)
{
    return qsizetype(qFromLittleEndian<uint16_t>(bytes.constData())) + kMessageHeaderBytes;
}

} // namespace

MAVLinkLogProcessor::~MAVLinkLogProcessor()
{
    _file.close();
}

QString MAVLinkLogProcessor::logFilePath(const QString &dir, uint8_t systemId, const QDateTime &when)
{
    const QString stem = QStringLiteral("%1/%2-%3")
                             .arg(dir)
                             .arg(systemId, 3, 10, QLatin1Char('0'))
                             .arg(when.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")));
    QString path = stem + QStringLiteral(".ulg");
    for (int n = 1; QFileInfo::exists(path); ++n) {
        path = QStringLiteral("%1_%2.ulg").arg(stem).arg(n);
    }
    return path;
}

bool MAVLinkLogProcessor::open(const QString &path)
{
    _fileName = path;
    _file.setFileName(path);
    if (!_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCWarning(MAVLinkLogManagerLog) << "Failed to open file for writing:" << _file.errorString();
        return false;
    }
    // Flight logs may hold what other local users should not read.
    (void) _file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool MAVLinkLogProcessor::processStreamData(uint16_t sequence, uint8_t firstMessage, QByteArray data)
{
    _error = false;

    int gap = 0;
    if (_lastSequence != -1) {
        const int s = sequence;
        const int last = _lastSequence;
        if (s == last) {
            return true;
        }
        if ((s > last && s - last > 0x8000) || (s < last && last - s <= 0x8000)) {
            return true;
        }
        gap = s > last ? s - last - 1 : s - last + 65535;
    }
    _lastSequence = sequence;

    if (!_headerWritten) {
        if (data.size() <= kHeaderBytes - 1) {
            qCWarning(MAVLinkLogManagerLog) << "Corrupt log header. Canceling log download.";
            return false;
        }
        _writeData(data.constData(), kHeaderBytes);
        data.remove(0, kHeaderBytes);
        _headerWritten = true;
    }

    qsizetype offset = firstMessage;
    if (gap > 0) {
        QByteArray dropout(5, '\0');
        dropout[0] = 0x02;
        dropout[2] = 'O';
        qToLittleEndian<uint16_t>(uint16_t(std::min(gap, 25) * 10), dropout.data() + 3);
        _writeData(dropout);
        _writeWholeMessages(_pending);
        _pending.clear();
        if (firstMessage == kNoMessageStart) {
            return !_error;
        }
        // The tail of a message whose beginning was lost.
        data.remove(0, offset);
        offset = 0;
    } else if (firstMessage == kNoMessageStart) {
        // Without a beginning held back, this continues a message that was never started.
        if (!_pending.isEmpty()) {
            _pending.append(data);
        }
        return !_error;
    }

    if (!_pending.isEmpty()) {
        _writeData(_pending);
        _writeData(data.constData(), std::min(offset, data.size()));
        _pending.clear();
    }
    if (offset != 0) {
        data.remove(0, offset);
    }
    _writeWholeMessages(data);
    _pending = data;
    return !_error;
}

void MAVLinkLogProcessor::_writeWholeMessages(QByteArray &bytes)
{
    qsizetype at = 0;
    while (bytes.size() - at > 2) {
        const qsizetype length = messageLength(bytes.mid(at, 2));
        if (bytes.size() - at < length) {
            break;
        }
        _writeData(bytes.constData() + at, length);
        at += length;
    }
    bytes.remove(0, at);
}

void MAVLinkLogProcessor::_writeData(const char *data, qint64 length)
{
    if (_error || length <= 0) {
        return;
    }
    if (_file.write(data, length) != length) {
        _error = true;
        qCDebug(MAVLinkLogManagerLog) << "File IO error:" << length << "bytes into" << _fileName;
        return;
    }
    _written += length;
    if (_record && uint(_written) != _record->size()) {
        _record->setSize(uint(_written));
    }
}
