#pragma once

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstddef>

class CompInfoParam;

// The parameter cache on disk (PX4): one file per vehicle and component, and the CRC the
// vehicle's "_HASH_CHECK" compares it against.
class ParameterCache
{
public:
    // Parameter name -> (value type, raw value): a component's parameters as cached.
    using ParamMap = QMap<QString, QPair<int, QVariant>>;

    // "ParamCache" inside a folder named after the settings file, next to it.
    static QDir directory();
    static QString filePath(int vehicleId, int componentId);

    // CRC-32 over names and value bytes in name order, volatile parameters (metadata from
    // metaData, may be null) left out.
    static quint32 crc(const ParamMap &cache, CompInfoParam *metaData);
    // An unreadable, truncated or corrupt file reads as an empty map; a pending write of it is
    // waited for.
    static ParamMap read(const QString &path);
    // Replaces the file only once the whole map is written.
    static bool write(const QString &path, const ParamMap &cache, QString *errorString = nullptr);
    // The same on a thread of its own, writes in the order asked; a failure is logged there.
    static void writeLater(const QString &path, const ParamMap &cache);
    // Returns once every write asked so far is on disk (or failed).
    static void waitForWrites();

    // The value's little-endian bytes as the vehicle hashes them, cut or zero-padded to size.
    static QByteArray valueBytes(const QVariant &value, size_t size);
};
