#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

// Firmware files as the build tools write them, made by the tests.
namespace FirmwareTestFiles {

inline QByteArray pattern(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((i * 7 + seed * 13 + (i >> 8)) & 0xFF);
    }
    return bytes;
}

// The zlib stream of bytes, base64-encoded, as a ".px4"/".apj" section holds it.
inline QByteArray section(const QByteArray &bytes)
{
    return qCompress(bytes).mid(4).toBase64();
}

struct JsonImage {
    int boardId = 50;
    QByteArray image;
    qint64 declaredSize = -1; // -1: the image's own size
    QByteArray separator = ": ";
    QByteArray parameterXml;
    bool withParameterSize = true;
};

inline QByteArray jsonImage(const JsonImage &spec)
{
    const qint64 size = spec.declaredSize == -1 ? spec.image.size() : spec.declaredSize;
    QByteArray doc = "{\n";
    doc += "  \"board_id\": " + QByteArray::number(spec.boardId) + ",\n";
    doc += "  \"magic\": \"PX4FWv1\",\n";
    if (!spec.parameterXml.isEmpty()) {
        if (spec.withParameterSize) {
            doc += "  \"parameter_xml_size\": " + QByteArray::number(spec.parameterXml.size()) + ",\n";
        }
        doc += "  \"parameter_xml\": \"" + section(spec.parameterXml) + "\",\n";
    }
    doc += "  \"image_size\": " + QByteArray::number(size) + ",\n";
    doc += "  \"image\"" + spec.separator + "\"" + section(spec.image) + "\"\n";
    doc += "}\n";
    return doc;
}

// One Intel HEX record line (the checksum is computed, the loader never checks it).
inline QByteArray ihxRecord(uint16_t address, uint8_t type, const QByteArray &data)
{
    QByteArray record;
    record.append(char(data.size())).append(char(address >> 8)).append(char(address & 0xFF)).append(char(type));
    record.append(data);
    uint8_t sum = 0;
    for (const char c : record) {
        sum = uint8_t(sum + uint8_t(c));
    }
    record.append(char(uint8_t(-sum)));
    return ":" + record.toHex().toUpper() + "\r\n";
}

inline QByteArray ihxEnd()
{
    return ":00000001FF\r\n";
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace FirmwareTestFiles
