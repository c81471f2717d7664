#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstdint>

// Builds small PX4 ULog files from the messages a test names: header, flag bits, formats,
// subscriptions, data, logging, dropouts, parameters and defaults. Payloads are little-endian.
class ULogWriter
{
public:
    // The 16-byte file header: magic, version and start timestamp.
    ULogWriter &header(uint8_t version = 1, quint64 timestampUs = 0)
    {
        _bytes.append(QByteArray("ULog\x01\x12\x35", 7));
        _bytes.append(char(version));
        _bytes.append(le<quint64>(timestampUs));
        return *this;
    }

    // The flag-bits message; incompatible flags are 8 bytes, the first holding the appended-data bit.
    ULogWriter &flagBits(quint64 incompatible = 0, quint64 firstAppendedOffset = 0, quint64 compatible = 0)
    {
        return message('B', le<quint64>(compatible) + le<quint64>(incompatible) + le<quint64>(firstAppendedOffset)
                                + le<quint64>(0) + le<quint64>(0));
    }

    // A header and flag bits, as every well-formed log starts.
    ULogWriter &start(quint64 timestampUs = 0) { return header(1, timestampUs).flagBits(); }

    // "name:type field;type field;" as the log carries it.
    ULogWriter &format(const QByteArray &definition) { return message('F', definition); }

    ULogWriter &info(const QByteArray &key, const QByteArray &value) { return message('I', keyed(key) + value); }

    ULogWriter &multiInfo(bool continued, const QByteArray &key, const QByteArray &value)
    {
        return message('M', QByteArray(1, char(continued ? 1 : 0)) + keyed(key) + value);
    }

    ULogWriter &parameter(const QByteArray &key, const QByteArray &value) { return message('P', keyed(key) + value); }
    ULogWriter &parameter(const QByteArray &name, float value) { return parameter("float " + name, le<float>(value)); }
    ULogWriter &parameter(const QByteArray &name, qint32 value) { return parameter("int32_t " + name, le<qint32>(value)); }

    // Bit 0: the system-wide default, bit 1: the configuration's default.
    ULogWriter &parameterDefault(uint8_t defaultTypes, const QByteArray &key, const QByteArray &value)
    {
        return message('Q', QByteArray(1, char(defaultTypes)) + keyed(key) + value);
    }

    ULogWriter &subscribe(uint8_t multiId, uint16_t msgId, const QByteArray &name)
    {
        return message('A', QByteArray(1, char(multiId)) + le<quint16>(msgId) + name);
    }

    ULogWriter &data(uint16_t msgId, const QByteArray &payload) { return message('D', le<quint16>(msgId) + payload); }

    ULogWriter &logging(char level, quint64 timestampUs, const QByteArray &text)
    {
        return message('L', QByteArray(1, level) + le<quint64>(timestampUs) + text);
    }

    ULogWriter &taggedLogging(char level, uint16_t tag, quint64 timestampUs, const QByteArray &text)
    {
        return message('C', QByteArray(1, level) + le<quint16>(tag) + le<quint64>(timestampUs) + text);
    }

    ULogWriter &dropout(uint16_t durationMs) { return message('O', le<quint16>(durationMs)); }

    ULogWriter &sync() { return message('S', QByteArray("\x2F\x73\x13\x20\x25\x0C\xBB\x12", 8)); }

    // Any message: its size, its type letter and the payload as given.
    ULogWriter &message(char type, const QByteArray &payload)
    {
        _bytes.append(le<quint16>(quint16(payload.size())));
        _bytes.append(type);
        _bytes.append(payload);
        return *this;
    }

    // The camera_capture format as PX4 logs it; without the optional fields when asked.
    ULogWriter &cameraCaptureFormat(bool withOptionalFields = true)
    {
        return format(withOptionalFields
                          ? QByteArray("camera_capture:uint64_t timestamp;uint64_t timestamp_utc;uint32_t seq;double lat;"
                                       "double lon;float alt;float ground_distance;float[4] q;int8_t result;"
                                       "uint8_t[3] _padding0;")
                          : QByteArray("camera_capture:uint64_t timestamp;uint32_t seq;double lat;double lon;float alt;"));
    }

    struct CameraCapture
    {
        quint64 timestampUs = 0;
        quint64 timestampUtcUs = 0;
        quint32 seq = 0;
        double lat = 0.0;
        double lon = 0.0;
        float alt = 0.0f;
        float groundDistance = 0.0f;
        float q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        qint8 result = 1;
    };

    // One camera_capture data message laid out as cameraCaptureFormat() declared it.
    ULogWriter &cameraCapture(uint16_t msgId, const CameraCapture &c, bool withOptionalFields = true)
    {
        QByteArray payload = le<quint64>(c.timestampUs);
        if (withOptionalFields) {
            payload += le<quint64>(c.timestampUtcUs);
        }
        payload += le<quint32>(c.seq) + le<double>(c.lat) + le<double>(c.lon) + le<float>(c.alt);
        if (withOptionalFields) {
            payload += le<float>(c.groundDistance);
            for (float v : c.q) {
                payload += le<float>(v);
            }
            payload += QByteArray(1, char(c.result)) + QByteArray(3, '\0');
        }
        return data(msgId, payload);
    }

    ULogWriter &raw(const QByteArray &bytes)
    {
        _bytes.append(bytes);
        return *this;
    }

    QByteArray bytes() const { return _bytes; }
    qsizetype size() const { return _bytes.size(); }

    bool save(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(_bytes) == _bytes.size();
    }

    template<typename T>
    static QByteArray le(T value)
    {
        QByteArray bytes(sizeof(T), '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

private:
    static QByteArray keyed(const QByteArray &key) { return QByteArray(1, char(key.size())) + key; }

    QByteArray _bytes;
};
