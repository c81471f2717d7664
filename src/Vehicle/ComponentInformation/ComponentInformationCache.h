#pragma once

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

// A least-recently-used file cache for component metadata files with a CRC, kept across
// program runs: each entry is "<tag>.cache" with its "<tag>.meta" use record. Main thread only.
class ComponentInformationCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultMaxEntries = 50;
    static constexpr int kMetaRecordSize = 16;

    ComponentInformationCache(const QDir &directory, int maxEntries = kDefaultMaxEntries, QObject *parent = nullptr);

    // The process-wide cache under the user's cache location.
    static ComponentInformationCache *defaultInstance();

    // The cached file of the tag, empty on a miss; a hit makes it the most recently used.
    QString access(const QString &fileTag);
    // Moves fileName into the cache; the cached path, or empty when it cannot be stored.
    QString insert(const QString &fileTag, const QString &fileName);

    QString path() const { return _cacheDir.path(); }

    // The use counter of a meta record; false when the record is short or not ours.
    static bool parseMetaRecord(const QByteArray &record, quint64 *counter);
    static QByteArray metaRecord(quint64 counter);

private:
    void _initializeDirectory();
    void _removeOldEntries();
    QString _metaFileName(const QString &fileTag) const;
    QString _dataFileName(const QString &fileTag) const;

    QDir _cacheDir;
    int _maxEntries = kDefaultMaxEntries;
    quint64 _nextCounter = 0;
    int _entryCount = 0;
    QMap<quint64, QString> _tagByCounter;
};
