#include "ParameterCache.h"

#include "CompInfoParam.h"
#include "FactMetaData.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>
#include <QtCore/QtEndian>

#include <array>
#include <cstring>

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerLog)

namespace {

// Reflected IEEE 802.3 table; the vehicle starts at 0 and does not invert at the end.
const std::array<quint32, 256> &crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1U) ? (0xEDB88320U ^ (c >> 1)) : (c >> 1);
            }
            t[i] = c;
        }
        return t;
    }();
    return table;
}

quint32 crcAccumulate(quint32 crc, const char *data, qsizetype size)
{
    const std::array<quint32, 256> &table = crcTable();
    for (qsizetype i = 0; i < size; ++i) {
        crc = table[(crc ^ static_cast<uint8_t>(data[i])) & 0xFFU] ^ (crc >> 8);
    }
    return crc;
}

// One thread, so that two writes of the same file land in the order they were asked.
QThreadPool *writerPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        // One thread for the whole run: none is started again for each vehicle's write.
        created->setExpiryTimeout(-1);
        created->setObjectName(QStringLiteral("ParameterCacheWriter"));
        // A write asked just before the application quits still reaches the disk.
        qAddPostRoutine([] { ParameterCache::waitForWrites(); });
        return created;
    }();
    return pool;
}

} // namespace

QDir ParameterCache::directory()
{
    const QFileInfo settingsFile(QSettings().fileName());
    return QDir(settingsFile.absoluteDir().filePath(settingsFile.completeBaseName() + QStringLiteral("/ParamCache")));
}

QString ParameterCache::filePath(int vehicleId, int componentId)
{
    return directory().filePath(QStringLiteral("%1_%2.v2").arg(vehicleId).arg(componentId));
}

QByteArray ParameterCache::valueBytes(const QVariant &value, size_t size)
{
    QByteArray bytes(8, '\0');
    switch (value.metaType().id()) {
    case QMetaType::Float: {
        const float f = value.toFloat();
        std::memcpy(bytes.data(), &f, sizeof(f));
        break;
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        std::memcpy(bytes.data(), &d, sizeof(d));
        break;
    }
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        qToLittleEndian(v, bytes.data());
        break;
    }
    default: {
        const quint32 v = value.toUInt();
        qToLittleEndian(v, bytes.data());
        break;
    }
    }
    bytes.resize(static_cast<qsizetype>(qMin<size_t>(size, 8)));
    return bytes;
}

quint32 ParameterCache::crc(const ParamMap &cache, CompInfoParam *metaData)
{
    quint32 crc = 0;
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
        const auto type = static_cast<FactMetaData::ValueType_t>(it.value().first);
        if (metaData && metaData->factMetaDataForName(it.key(), type)->volatileValue()) {
            qCDebug(ParameterManagerLog) << "Volatile parameter" << it.key();
            continue;
        }
        const QByteArray name = it.key().toLocal8Bit();
        crc = crcAccumulate(crc, name.constData(), name.size());
        const QByteArray bytes = valueBytes(it.value().second, FactMetaData::typeToSize(type));
        crc = crcAccumulate(crc, bytes.constData(), bytes.size());
    }
    return crc;
}

ParameterCache::ParamMap ParameterCache::read(const QString &path)
{
    waitForWrites();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QDataStream stream(&file);
    ParamMap cache;
    stream >> cache;
    if (stream.status() != QDataStream::Ok) {
        return {};
    }
    return cache;
}

bool ParameterCache::write(const QString &path, const ParamMap &cache, QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (errorString) {
            *errorString = file.errorString();
        }
        return false;
    }
    QDataStream stream(&file);
    stream << cache;
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        if (errorString) {
            *errorString = file.errorString();
        }
        return false;
    }
    return ZVRFileHelper::commitSaveFile(file, errorString);
}

void ParameterCache::writeLater(const QString &path, const ParamMap &cache)
{
    writerPool()->start([path, cache] {
        QString error;
        if (!write(path, cache, &error)) {
            qCWarning(ParameterManagerLog) << "Failed to open cache file for writing" << path << error;
        }
    });
}

void ParameterCache::waitForWrites()
{
    writerPool()->waitForDone();
}
