#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>
#include <initializer_list>

// Builds small ArduPilot DataFlash logs from the FMT and data records a test names.
// Values are encoded by the same format characters the log declares.
class DataFlashLogWriter
{
public:
    struct Format
    {
        QByteArray name;
        QByteArray format;
        QByteArray columns;
        int length = 0;
    };

    // Writes an FMT record; a negative length means the width of the format plus the header.
    DataFlashLogWriter &fmt(uint8_t type, const QByteArray &name, const QByteArray &format,
                            const QByteArray &columns, int length = -1)
    {
        const int recordLength = length >= 0 ? length : 3 + width(format);
        QByteArray record = header(128);
        record.append(char(type));
        record.append(char(recordLength));
        record.append(fixed(name, 4));
        record.append(fixed(format, 16));
        record.append(fixed(columns, 64));
        _bytes.append(record);
        _formats.insert(type, Format{name, format, columns, recordLength});
        return *this;
    }

    // The FMT record describing itself, then the text, mode, error, event and parameter records
    // as types 1 to 5 (MSG, MODE, ERR, EV, PARM).
    DataFlashLogWriter &standardFormats()
    {
        fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
        fmt(1, "MSG", "QZ", "TimeUS,Message");
        fmt(2, "MODE", "QMB", "TimeUS,Mode,ModeNum");
        fmt(3, "ERR", "QBB", "TimeUS,Subsys,ECode");
        fmt(4, "EV", "QB", "TimeUS,Id");
        return fmt(5, "PARM", "QNf", "TimeUS,Name,Value");
    }

    // The records of an old copter log, whose only time is the GPS time of week in its GPS
    // records: 1 MSG, 2 MODE, 3 ATT, 4 GPS, 5 PARM, none with a time of its own.
    DataFlashLogWriter &gpsTimedFormats()
    {
        fmt(128, "FMT", "BBnNZ", "Type,Length,Name,Format,Columns");
        fmt(1, "MSG", "Z", "Message");
        fmt(2, "MODE", "Mh", "Mode,ThrCrs");
        fmt(3, "ATT", "cccccCC", "RollIn,Roll,PitchIn,Pitch,YawIn,Yaw,NavYaw");
        fmt(4, "GPS", "BIBcLLeeEe", "Status,Time,NSats,HDop,Lat,Lng,RelAlt,Alt,Spd,GCrs");
        return fmt(5, "PARM", "Nf", "Name,Value");
    }

    // The camera trigger record as ArduPilot declares it: positions in 1e-7 degrees, altitudes
    // in centimetres, angles in centidegrees.
    DataFlashLogWriter &cameraFormat(uint8_t type = 9)
    {
        return fmt(type, "CAM", "QBHIHLLeeeccC", "TimeUS,I,Img,GPSTime,GPSWeek,Lat,Lng,Alt,RelAlt,GPSAlt,R,P,Y");
    }

    // One CAM record of cameraFormat(), from degrees and metres.
    DataFlashLogWriter &camera(quint64 timeUs, int image, double lat, double lng, double alt, double roll = 0.0,
                               double pitch = 0.0, double yaw = 0.0, uint8_t type = 9)
    {
        const auto scaled = [](double value, double scale) { return qlonglong(std::llround(value * scale)); };
        return record(type, {qulonglong(timeUs), 0, image, 0, 0, scaled(lat, 1e7), scaled(lng, 1e7), scaled(alt, 100),
                             scaled(alt, 100), scaled(alt, 100), scaled(roll, 100), scaled(pitch, 100),
                             scaled(yaw < 0 ? yaw + 360.0 : yaw, 100)});
    }

    // Writes a data record of a type declared before, one value per format character.
    DataFlashLogWriter &record(uint8_t type, std::initializer_list<QVariant> values)
    {
        const Format f = _formats.value(type);
        QByteArray record = header(type);
        int i = 0;
        for (const QVariant &value : values) {
            record.append(encode(f.format.at(i++), value));
        }
        if (f.length > record.size()) {
            record.append(QByteArray(f.length - record.size(), '\0'));
        }
        _bytes.append(record);
        return *this;
    }

    DataFlashLogWriter &raw(const QByteArray &bytes)
    {
        _bytes.append(bytes);
        return *this;
    }

    QByteArray bytes() const { return _bytes; }

    bool save(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(_bytes) == _bytes.size();
    }

    static int width(const QByteArray &format)
    {
        int total = 0;
        for (char c : format) {
            total += charWidth(c);
        }
        return total;
    }

    static int charWidth(char c)
    {
        switch (c) {
        case 'b': case 'B': case 'M': return 1;
        case 'h': case 'H': case 'g': case 'c': case 'C': return 2;
        case 'i': case 'I': case 'f': case 'e': case 'E': case 'L': case 'n': return 4;
        case 'q': case 'Q': case 'd': return 8;
        case 'N': return 16;
        case 'Z': case 'a': return 64;
        default: return 0;
        }
    }

    // Encodes one value; scaled kinds take the stored integer, text kinds the text.
    static QByteArray encode(char c, const QVariant &value)
    {
        switch (c) {
        case 'b': case 'B': case 'M': return le<uint8_t>(uint8_t(value.toLongLong()));
        case 'h': case 'H': case 'c': case 'C': case 'g': return le<uint16_t>(uint16_t(value.toLongLong()));
        case 'i': case 'I': case 'e': case 'E': case 'L': return le<uint32_t>(uint32_t(value.toLongLong()));
        case 'q': return le<qint64>(value.toLongLong());
        case 'Q': return le<quint64>(value.toULongLong());
        case 'f': return le<float>(value.toFloat());
        case 'd': return le<double>(value.toDouble());
        case 'n': case 'N': case 'Z': case 'a': return fixed(value.toByteArray(), charWidth(c));
        default: return QByteArray();
        }
    }

private:
    template<typename T>
    static QByteArray le(T value)
    {
        QByteArray bytes(sizeof(T), '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    }

    static QByteArray header(uint8_t type)
    {
        QByteArray bytes;
        bytes.append(char(0xA3));
        bytes.append(char(0x95));
        bytes.append(char(type));
        return bytes;
    }

    static QByteArray fixed(const QByteArray &text, int size)
    {
        QByteArray bytes = text.left(size);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        return bytes;
    }

    QByteArray _bytes;
    QHash<uint8_t, Format> _formats;
};
