#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVersionNumber>

#include "FactMetaData.h"

// A firmware family's source of parameter metadata: reads one JSON metadata file and hands
// out a FactMetaData per parameter name, built when first asked for and then cached.
// Subclasses understand their firmware's layout. Main thread only.
class ParameterMetaData : public QObject
{
    Q_OBJECT

public:
    // A value text (a number, or for bitmasks a bit index) and its description.
    using ValueDescPair = QPair<QString, QString>;
    using ValueDescPairs = QList<ValueDescPair>;

    explicit ParameterMetaData(QObject *parent = nullptr);
    ~ParameterMetaData() override;

    // The first file that reads as a JSON object wins; later calls do nothing.
    void loadParameterFactMetaDataFile(const QString &metaDataFile);
    // The same for a file's content already parsed; a root that is not an object is ignored.
    void loadParameterFactMetaData(const QJsonDocument &document);
    // Never null on the main thread; null (with a critical line) from any other.
    FactMetaData *getMetaDataForFact(const QString &name, FactMetaData::ValueType_t type);
    // The same where the file describes the parameter; null where only a default would stand.
    FactMetaData *describedMetaDataForFact(const QString &name, FactMetaData::ValueType_t type);
    bool loaded() const { return _loaded; }

    // Versions are (major, minor); the empty version means none.
    static QVersionNumber versionFromJsonData(const QByteArray &jsonData, bool *parsed = nullptr);
    static QVersionNumber versionFromMetaDataFile(const QString &metaDataFile);
    static QVersionNumber versionFromFileName(const QString &fileName);

    using RawValueSetter = void (FactMetaData::*)(const QVariant &);
    // Converts and validates the text against the metadata's type and limits so far.
    static bool setRawConvertedValue(FactMetaData *metaData, const QString &rawValue, RawValueSetter setter);
    static void setEnumFromPairs(FactMetaData *metaData, const ValueDescPairs &pairs);
    static void setBitmaskFromPairs(FactMetaData *metaData, const ValueDescPairs &pairs);

    static const QMap<QString, QString> kEmptyDefines;

protected:
    virtual void parseParameterJson(const QJsonObject &json) = 0;
    virtual FactMetaData *_lookupMetaData(const QString &name, FactMetaData::ValueType_t type);
    virtual FactMetaData *_createDefaultMetaData(const QString &name, FactMetaData::ValueType_t type);
    virtual void _postProcessMetaData(const QString &name, FactMetaData *metaData);

private:
    static bool _readMetaDataFile(const QString &metaDataFile, QJsonDocument &document, QString &errorString);
    static QVersionNumber _versionFromDocument(const QJsonDocument &document);
    struct CachedEntry
    {
        FactMetaData *metaData = nullptr;
        bool described = false; // false: only a default stands for the name
    };
    CachedEntry _cachedEntry(const QString &name, FactMetaData::ValueType_t type);

    // One lookup a parameter: every vehicle's parameters come through here.
    QHash<QString, CachedEntry> _cachedMetaData;
    bool _loaded = false;
};
