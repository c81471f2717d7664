#include "ParameterMetaData.h"

#include "JsonParsing.h"
#include "ZVRCompression.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <limits>

ZVR_LOGGING_CATEGORY(ParameterMetaDataLog, "FirmwarePlugin.ParameterMetaData")

const QMap<QString, QString> ParameterMetaData::kEmptyDefines;

ParameterMetaData::ParameterMetaData(QObject *parent)
    : QObject(parent)
{
}

ParameterMetaData::~ParameterMetaData() = default;

bool ParameterMetaData::_readMetaDataFile(const QString &metaDataFile, QJsonDocument &document, QString &errorString)
{
    // Every vehicle of a firmware reads the same file: it is parsed once, and again only when
    // it changes (a cached file replaced by a newer one).
    struct Parsed
    {
        QDateTime modified;
        qint64 size = -1;
        QJsonDocument document;
    };
    static QBasicMutex mutex;
    static QHash<QString, Parsed> parsed;
    const QFileInfo info(metaDataFile);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        QMutexLocker locker(&mutex);
        const auto known = parsed.constFind(metaDataFile);
        if (known != parsed.constEnd() && known->modified == modified && known->size == size) {
            document = known->document;
            return true;
        }
    }
    if (!JsonParsing::isJsonFile(metaDataFile, document, errorString)) {
        return false;
    }
    QMutexLocker locker(&mutex);
    parsed.insert(metaDataFile, {modified, size, document});
    return true;
}

void ParameterMetaData::loadParameterFactMetaDataFile(const QString &metaDataFile)
{
    if (QThread::currentThread() != thread()) {
        qCCritical(ParameterMetaDataLog) << "loadParameterFactMetaDataFile called from wrong thread";
        return;
    }
    if (_loaded) {
        return;
    }
    qCDebug(ParameterMetaDataLog) << "Loading parameter meta data:" << metaDataFile;

    QJsonDocument document;
    QString errorString;
    if (!_readMetaDataFile(metaDataFile, document, errorString)) {
        qCWarning(ParameterMetaDataLog) << "Unable to open parameter meta data file:" << metaDataFile << errorString;
        return;
    }
    if (!document.isObject()) {
        qCWarning(ParameterMetaDataLog) << "JSON root is not an object:" << metaDataFile;
        return;
    }
    loadParameterFactMetaData(document);
}

void ParameterMetaData::loadParameterFactMetaData(const QJsonDocument &document)
{
    if (QThread::currentThread() != thread()) {
        qCCritical(ParameterMetaDataLog) << "loadParameterFactMetaData called from wrong thread";
        return;
    }
    if (_loaded || !document.isObject()) {
        return;
    }
    // Set first: a file the subclass cannot use still counts as loaded.
    _loaded = true;
    parseParameterJson(document.object());
}

FactMetaData *ParameterMetaData::getMetaDataForFact(const QString &name, FactMetaData::ValueType_t type)
{
    if (QThread::currentThread() != thread()) {
        qCCritical(ParameterMetaDataLog) << "getMetaDataForFact called from wrong thread";
        return nullptr;
    }
    return _cachedEntry(name, type).metaData;
}

ParameterMetaData::CachedEntry ParameterMetaData::_cachedEntry(const QString &name, FactMetaData::ValueType_t type)
{
    const auto cached = _cachedMetaData.constFind(name);
    if (cached != _cachedMetaData.constEnd()) {
        return *cached;
    }
    CachedEntry entry{_lookupMetaData(name, type), true};
    if (!entry.metaData) {
        entry = {_createDefaultMetaData(name, type), false};
    }
    _postProcessMetaData(name, entry.metaData);
    _cachedMetaData.insert(name, entry);
    return entry;
}

FactMetaData *ParameterMetaData::describedMetaDataForFact(const QString &name, FactMetaData::ValueType_t type)
{
    if (QThread::currentThread() != thread()) {
        qCCritical(ParameterMetaDataLog) << "getMetaDataForFact called from wrong thread";
        return nullptr;
    }
    const CachedEntry entry = _cachedEntry(name, type);
    return entry.described ? entry.metaData : nullptr;
}

FactMetaData *ParameterMetaData::_lookupMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    Q_UNUSED(name);
    Q_UNUSED(type);
    return nullptr;
}

FactMetaData *ParameterMetaData::_createDefaultMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    Q_UNUSED(name);
    return new FactMetaData(type, this);
}

void ParameterMetaData::_postProcessMetaData(const QString &name, FactMetaData *metaData)
{
    Q_UNUSED(name);
    Q_UNUSED(metaData);
}

// ---- Versions

QVersionNumber ParameterMetaData::versionFromJsonData(const QByteArray &jsonData, bool *parsed)
{
    QJsonDocument document;
    QString errorString;
    const bool ok = JsonParsing::isJsonFile(jsonData, document, errorString);
    if (parsed) {
        *parsed = ok;
    }
    if (!ok) {
        qCDebug(ParameterMetaDataLog) << "JSON parse error extracting version:" << errorString;
        return QVersionNumber();
    }
    return _versionFromDocument(document);
}

QVersionNumber ParameterMetaData::_versionFromDocument(const QJsonDocument &document)
{
    const QJsonObject root = document.object();
    const int major = root.value(QStringLiteral("parameter_version_major")).toInt(-1);
    const int minor = root.value(QStringLiteral("parameter_version_minor")).toInt(0);
    return major >= 0 ? QVersionNumber(major, minor) : QVersionNumber();
}

QVersionNumber ParameterMetaData::versionFromMetaDataFile(const QString &metaDataFile)
{
    // Asked for each vehicle that connects: the file parsed once serves them all.
    QJsonDocument document;
    QString errorString;
    if (_readMetaDataFile(metaDataFile, document, errorString)) {
        return _versionFromDocument(document);
    }
    // A file that does not parse is read again only to say why.
    errorString.clear();
    const QByteArray bytes = ZVRCompression::readFile(metaDataFile, &errorString);
    if (bytes.isEmpty()) {
        qCWarning(ParameterMetaDataLog) << "Failed to read parameter meta data file:" << metaDataFile << errorString;
        return QVersionNumber();
    }
    return versionFromJsonData(bytes);
}

QVersionNumber ParameterMetaData::versionFromFileName(const QString &fileName)
{
    static const QRegularExpression versionExpression(QStringLiteral("\\.(\\d+)\\.(\\d+)\\.json$"));
    const QRegularExpressionMatch match = versionExpression.match(fileName);
    if (!match.hasMatch()) {
        return QVersionNumber();
    }
    // A number beyond the 32-bit range converts to 0.
    return QVersionNumber(match.captured(1).toInt(), match.captured(2).toInt());
}

// ---- Typed values from texts

bool ParameterMetaData::setRawConvertedValue(FactMetaData *metaData, const QString &rawValue, RawValueSetter setter)
{
    QVariant typedValue;
    QString errorString;
    if (!metaData->convertAndValidateRaw(QVariant(rawValue), false, typedValue, errorString)) {
        qCDebug(ParameterMetaDataLog) << "Invalid value for" << metaData->name() << "raw:" << rawValue
                                      << "error:" << errorString;
        return false;
    }
    (metaData->*setter)(typedValue);
    return true;
}

void ParameterMetaData::setEnumFromPairs(FactMetaData *metaData, const ValueDescPairs &pairs)
{
    QStringList strings;
    QVariantList values;
    for (const auto &[valueText, description] : pairs) {
        QVariant typedValue;
        QString errorString;
        if (metaData->convertAndValidateRaw(QVariant(valueText), false, typedValue, errorString)) {
            values.append(typedValue);
            strings.append(description);
        } else {
            qCWarning(ParameterMetaDataLog) << "Skipping invalid enum value for" << metaData->name()
                                            << "code:" << valueText << "error:" << errorString;
        }
    }
    if (!strings.isEmpty()) {
        metaData->setEnumInfo(strings, values);
    }
}

void ParameterMetaData::setBitmaskFromPairs(FactMetaData *metaData, const ValueDescPairs &pairs)
{
    QStringList strings;
    QVariantList values;
    for (const auto &[indexText, description] : pairs) {
        bool ok = false;
        const uint bitIndex = indexText.toUInt(&ok);
        if (!ok) {
            qCWarning(ParameterMetaDataLog) << "Skipping invalid bitmask index for" << metaData->name()
                                            << "value:" << indexText;
            continue;
        }
        if (bitIndex >= 64) {
            qCWarning(ParameterMetaDataLog) << "Skipping out-of-range bitmask index for" << metaData->name()
                                            << "bit:" << bitIndex;
            continue;
        }
        const quint64 bitValue = quint64(1) << bitIndex;
        QVariant typedValue;
        QString errorString;
        bool converted = metaData->convertAndValidateRaw(QVariant(bitValue), false, typedValue, errorString);
        if (!converted) {
            // The top bit of a signed type is its most negative value.
            QVariant signedBit;
            switch (metaData->type()) {
            case FactMetaData::valueTypeInt8:
                signedBit = bitIndex == 7 ? QVariant(static_cast<int>(std::numeric_limits<int8_t>::min())) : QVariant();
                break;
            case FactMetaData::valueTypeInt16:
                signedBit = bitIndex == 15 ? QVariant(static_cast<int>(std::numeric_limits<int16_t>::min())) : QVariant();
                break;
            case FactMetaData::valueTypeInt32:
                signedBit = bitIndex == 31 ? QVariant(std::numeric_limits<int32_t>::min()) : QVariant();
                break;
            case FactMetaData::valueTypeInt64:
                signedBit = bitIndex == 63 ? QVariant(std::numeric_limits<qint64>::min()) : QVariant();
                break;
            default:
                break;
            }
            if (signedBit.isValid()) {
                converted = metaData->convertAndValidateRaw(signedBit, false, typedValue, errorString);
            }
        }
        if (!converted) {
            qCWarning(ParameterMetaDataLog) << "Skipping invalid bitmask value for" << metaData->name()
                                            << "bit:" << bitIndex << "error:" << errorString;
            continue;
        }
        values.append(typedValue);
        strings.append(description);
    }
    if (!strings.isEmpty()) {
        metaData->setBitmaskInfo(strings, values);
    }
}

#include "moc_ParameterMetaData.cpp"
