#include "ComponentInformationCache.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>

ZVR_LOGGING_CATEGORY(ComponentInformationCacheLog, "ComponentInformation.ComponentInformationCache")

namespace {
constexpr quint32 kMagic = 0x9A9CAD0E;
constexpr quint32 kVersion = 0;
const QString kMetaSuffix = QStringLiteral(".meta");
const QString kDataSuffix = QStringLiteral(".cache");
}

ComponentInformationCache::ComponentInformationCache(const QDir &directory, int maxEntries, QObject *parent)
    : QObject(parent)
    , _cacheDir(directory)
    , _maxEntries(maxEntries)
{
    _initializeDirectory();
}

ComponentInformationCache *ComponentInformationCache::defaultInstance()
{
    static ComponentInformationCache cache(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ZVRCompInfoCache")));
    return &cache;
}

bool ComponentInformationCache::parseMetaRecord(const QByteArray &record, quint64 *counter)
{
    if (record.size() < kMetaRecordSize) {
        return false;
    }
    const uchar *bytes = reinterpret_cast<const uchar *>(record.constData());
    if (qFromLittleEndian<quint32>(bytes) != kMagic || qFromLittleEndian<quint32>(bytes + 4) != kVersion) {
        return false;
    }
    *counter = qFromLittleEndian<quint64>(bytes + 8);
    return true;
}

QByteArray ComponentInformationCache::metaRecord(quint64 counter)
{
    QByteArray record(kMetaRecordSize, '\0');
    uchar *bytes = reinterpret_cast<uchar *>(record.data());
    qToLittleEndian<quint32>(kMagic, bytes);
    qToLittleEndian<quint32>(kVersion, bytes + 4);
    qToLittleEndian<quint64>(counter, bytes + 8);
    return record;
}

QString ComponentInformationCache::_metaFileName(const QString &fileTag) const
{
    return _cacheDir.filePath(fileTag + kMetaSuffix);
}

QString ComponentInformationCache::_dataFileName(const QString &fileTag) const
{
    return _cacheDir.filePath(fileTag + kDataSuffix);
}

void ComponentInformationCache::_initializeDirectory()
{
    if (!_cacheDir.exists() && !_cacheDir.mkpath(QStringLiteral("."))) {
        qCWarning(ComponentInformationCacheLog) << "Failed to create dir" << _cacheDir.path();
    }

    QDirIterator it(_cacheDir.path(), QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(kMetaSuffix)) {
            const QString dataFile = path.left(path.size() - kMetaSuffix.size()) + kDataSuffix;
            QFile metaFile(path);
            quint64 counter = 0;
            const bool valid = metaFile.open(QIODevice::ReadOnly)
                               && parseMetaRecord(metaFile.read(kMetaRecordSize), &counter) && QFile::exists(dataFile);
            metaFile.close();
            if (!valid) {
                qCWarning(ComponentInformationCacheLog) << "Validation failed, removing cache files" << path;
                QFile::remove(path);
                QFile::remove(dataFile);
                continue;
            }
            const QString fileTag = it.fileName().chopped(kMetaSuffix.size());
            _tagByCounter[counter] = fileTag;
            qCDebug(ComponentInformationCacheLog) << "Found cached file:counter" << path << counter;
            if (counter >= _nextCounter) {
                _nextCounter = counter + 1;
            }
        } else if (!path.endsWith(kDataSuffix)) {
            QFile::remove(path);
        }
    }
    _entryCount = _tagByCounter.size();
    _removeOldEntries();
}

QString ComponentInformationCache::access(const QString &fileTag)
{
    const QString metaName = _metaFileName(fileTag);
    const QString dataName = _dataFileName(fileTag);
    if (!QFile::exists(metaName) || !QFile::exists(dataName)) {
        qCDebug(ComponentInformationCacheLog) << "Cache miss for" << fileTag;
        return {};
    }
    qCDebug(ComponentInformationCacheLog) << "Cache hit for" << fileTag;

    bool hadCounter = false;
    quint64 previousCounter = 0;
    QFile metaFile(metaName);
    if (!metaFile.open(QIODevice::ReadWrite)) {
        qCWarning(ComponentInformationCacheLog) << "Failed to open" << metaName << metaFile.errorString();
    } else {
        const QByteArray record = metaFile.read(kMetaRecordSize);
        if (record.size() == kMetaRecordSize) {
            hadCounter = true;
            previousCounter = qFromLittleEndian<quint64>(record.constData() + 8);
            QByteArray updated = record;
            qToLittleEndian<quint64>(_nextCounter, updated.data() + 8);
            if (!metaFile.seek(0) || metaFile.write(updated) != kMetaRecordSize) {
                qCWarning(ComponentInformationCacheLog) << "Meta write failed" << metaName << metaFile.errorString();
            }
        } else {
            qCWarning(ComponentInformationCacheLog) << "Meta read failed" << metaName << metaFile.errorString();
        }
        metaFile.close();
    }

    if (hadCounter) {
        _tagByCounter.remove(previousCounter);
    }
    _tagByCounter[_nextCounter++] = fileTag;
    return dataName;
}

QString ComponentInformationCache::insert(const QString &fileTag, const QString &fileName)
{
    const QString metaName = _metaFileName(fileTag);
    const QString dataName = _dataFileName(fileTag);
    const bool indexed = std::find(_tagByCounter.cbegin(), _tagByCounter.cend(), fileTag) != _tagByCounter.cend();
    if (indexed && QFile::exists(metaName) && QFile::exists(dataName)) {
        qCDebug(ComponentInformationCacheLog) << "Not inserting, entry already exists" << fileTag;
        QFile::remove(fileName);
        return dataName;
    }
    // Files of the tag without a valid entry (a data file left without its meta file) would
    // shadow the good download for ever; they make way for it.
    QFile::remove(metaName);
    QFile::remove(dataName);

    if (!QFile::rename(fileName, dataName)) {
        QFile source(fileName);
        qCDebug(ComponentInformationCacheLog) << "File rename failed from:to" << fileName << dataName << source.errorString();
        if (!source.copy(dataName)) {
            qCWarning(ComponentInformationCacheLog) << "File copy failed from:to" << fileName << dataName << source.errorString();
            return {};
        }
        if (!source.remove()) {
            qCWarning(ComponentInformationCacheLog) << "File remove failed after copy for" << fileName << source.errorString();
        }
    }

    QFile metaFile(metaName);
    if (!metaFile.open(QIODevice::WriteOnly)) {
        qCWarning(ComponentInformationCacheLog) << "Failed to open" << metaName << metaFile.errorString();
    } else if (metaFile.write(metaRecord(_nextCounter)) != kMetaRecordSize) {
        qCWarning(ComponentInformationCacheLog) << "Meta write failed" << metaName << metaFile.errorString();
    }
    metaFile.close();

    _tagByCounter[_nextCounter++] = fileTag;
    ++_entryCount;
    _removeOldEntries();
    return dataName;
}

void ComponentInformationCache::_removeOldEntries()
{
    while (_entryCount > _maxEntries && !_tagByCounter.isEmpty()) {
        const auto oldest = _tagByCounter.begin();
        qCDebug(ComponentInformationCacheLog) << "Removing cache entry num:counter:file" << _entryCount << oldest.key()
                                               << oldest.value();
        QFile::remove(_metaFileName(oldest.value()));
        QFile::remove(_dataFileName(oldest.value()));
        _tagByCounter.erase(oldest);
        --_entryCount;
    }
}

#include "moc_ComponentInformationCache.cpp"
