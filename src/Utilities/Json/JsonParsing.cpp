#include "JsonParsing.h"

#include "ZVRCompression.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QGlobalStatic>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QTranslator>

#include <algorithm>
#include <limits>

ZVR_LOGGING_CATEGORY(JsonParsingLog, "Utilities.Parsing.Json")

namespace JsonParsing {

namespace {

constexpr const char *kDisambiguationMarker = "#loc.disambiguation#";

struct TranslatorHolder
{
    QMutex mutex;
    QTranslator *translator = nullptr;

    ~TranslatorHolder() { delete translator; }
};

Q_GLOBAL_STATIC(TranslatorHolder, s_translatorHolder)

// The program's own JSON files as parsed, by resource path. Every survey, camera or pattern
// item opens its metadata files when it is made; reading, decompressing and parsing them
// each time cost more than the rest of making the item. Resources never change while the
// program runs; the translation is still applied per open, as the language may change.
struct ResourceDocuments
{
    QMutex mutex;
    QHash<QString, QJsonDocument> documents;
};

Q_GLOBAL_STATIC(ResourceDocuments, s_resourceDocuments)

bool readInternalJsonFile(const QString &jsonFilename, QJsonDocument &doc, QString &errorString)
{
    const bool resource = jsonFilename.startsWith(QLatin1String(":/"));
    if (resource) {
        const QMutexLocker locker(&s_resourceDocuments->mutex);
        const auto found = s_resourceDocuments->documents.constFind(jsonFilename);
        if (found != s_resourceDocuments->documents.cend()) {
            doc = *found;
            return true;
        }
    }
    if (!isJsonFile(jsonFilename, doc, errorString)) {
        return false;
    }
    if (resource) {
        const QMutexLocker locker(&s_resourceDocuments->mutex);
        s_resourceDocuments->documents.insert(jsonFilename, doc);
    }
    return true;
}

QString jsonValueTypeToString(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null: return QStringLiteral("NULL");
    case QJsonValue::Bool: return QStringLiteral("Bool");
    case QJsonValue::Double: return QStringLiteral("Double");
    case QJsonValue::String: return QStringLiteral("String");
    case QJsonValue::Array: return QStringLiteral("Array");
    case QJsonValue::Object: return QStringLiteral("Object");
    case QJsonValue::Undefined: return QStringLiteral("Undefined");
    }
    return QObject::tr("Unknown type: %1").arg(static_cast<int>(type));
}

const QList<KeyValidateInfo> &internalHeaderKeys()
{
    static const QList<KeyValidateInfo> keys = {
        {jsonFileTypeKey, QJsonValue::String, true},
        {jsonVersionKey, QJsonValue::Double, true},
    };
    return keys;
}

const QList<KeyValidateInfo> &externalHeaderKeys()
{
    static const QList<KeyValidateInfo> keys = {
        {jsonGroundStationKey, QJsonValue::String, true},
    };
    return keys;
}

QString translateText(const QString &context, const QString &stored)
{
    QString source = stored;
    QString disambiguation;
    if (source.startsWith(QLatin1String(kDisambiguationMarker))) {
        source.remove(0, static_cast<qsizetype>(qstrlen(kDisambiguationMarker)));
        const qsizetype hash = source.indexOf(QLatin1Char('#'));
        if (hash >= 0) {
            disambiguation = source.left(hash);
            source = source.mid(hash + 1);
        }
    }

    QTranslator *t = translator();
    if (!t) {
        return stored;
    }
    const QByteArray contextUtf8 = context.toUtf8();
    const QByteArray sourceUtf8 = source.toUtf8();
    const QByteArray disambiguationUtf8 = disambiguation.toUtf8();
    const QString translated = t->translate(contextUtf8.constData(), sourceUtf8.constData(),
                                            disambiguation.isEmpty() ? nullptr : disambiguationUtf8.constData());
    return translated.isEmpty() ? stored : translated;
}

QJsonObject translateObject(QJsonObject jsonObject, const QString &context, const QStringList &keys)
{
    for (auto it = jsonObject.begin(); it != jsonObject.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isString()) {
            if (keys.contains(it.key())) {
                it.value() = translateText(context, value.toString());
            }
        } else if (value.isArray()) {
            QJsonArray array = value.toArray();
            for (qsizetype i = 0; i < array.size(); ++i) {
                // Only objects carry translatable keys; other elements stay as they are.
                if (array.at(i).isObject()) {
                    array.replace(i, translateObject(array.at(i).toObject(), context, keys));
                }
            }
            it.value() = array;
        } else if (value.isObject()) {
            it.value() = translateObject(value.toObject(), context, keys);
        }
    }
    return jsonObject;
}

} // namespace

bool validateRequiredKeys(const QJsonObject &jsonObject, const QStringList &keys, QString &errorString)
{
    QStringList missing;
    for (const QString &key : keys) {
        if (!jsonObject.contains(key)) {
            missing.append(key);
        }
    }
    if (!missing.isEmpty()) {
        errorString = QObject::tr("The following required keys are missing: %1").arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

namespace {

// What a declared type accepts; the same rule for both key lists.
bool typeAccepted(QJsonValue::Type expected, QJsonValue::Type actual)
{
    return expected == QJsonValue::Undefined || actual == expected
           || (expected == QJsonValue::Null && actual == QJsonValue::Double);
}

QString wrongTypeText(const QString &key, QJsonValue::Type actual, QJsonValue::Type expected)
{
    return QObject::tr("Incorrect value type - key:type:expected %1:%2:%3")
        .arg(key, jsonValueTypeToString(actual), jsonValueTypeToString(expected));
}

bool isAscii(const char *text)
{
    for (; *text; ++text) {
        if (static_cast<unsigned char>(*text) > 0x7f) {
            return false;
        }
    }
    return true;
}

// Declared keys are mostly ASCII names: those are looked up without building a QString, as
// every metadata entry of every vehicle goes through here.
QJsonValue declaredValue(const QJsonObject &jsonObject, const char *key)
{
    return isAscii(key) ? jsonObject.value(QLatin1StringView(key)) : jsonObject.value(QString::fromUtf8(key));
}

bool isDeclared(const QList<KeyValidateInfo> &keyInfo, const QString &key)
{
    return std::any_of(keyInfo.cbegin(), keyInfo.cend(), [&key](const KeyValidateInfo &info) {
        return isAscii(info.key) ? key == QLatin1StringView(info.key) : key == QString::fromUtf8(info.key);
    });
}

} // namespace

bool validateKeyTypes(const QJsonObject &jsonObject, const QStringList &keys, const QList<QJsonValue::Type> &types,
                      QString &errorString)
{
    if (keys.size() != types.size()) {
        errorString = QObject::tr("Mismatched key and type list sizes: keys=%1 types=%2").arg(keys.size()).arg(types.size());
        return false;
    }

    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        if (!jsonObject.contains(key)) {
            continue;
        }
        const QJsonValue::Type actual = jsonObject.value(key).type();
        if (!typeAccepted(types.at(i), actual)) {
            errorString = wrongTypeText(key, actual, types.at(i));
            return false;
        }
    }
    return true;
}

bool validateKeys(const QJsonObject &jsonObject, const QList<KeyValidateInfo> &keyInfo, QString &errorString)
{
    QStringList missing;
    for (const KeyValidateInfo &info : keyInfo) {
        if (info.required && declaredValue(jsonObject, info.key).isUndefined()) {
            missing.append(QString::fromUtf8(info.key));
        }
    }
    if (!missing.isEmpty()) {
        return validateRequiredKeys(jsonObject, missing, errorString);
    }
    for (const KeyValidateInfo &info : keyInfo) {
        const QJsonValue value = declaredValue(jsonObject, info.key);
        if (!value.isUndefined() && !typeAccepted(info.type, value.type())) {
            errorString = wrongTypeText(QString::fromUtf8(info.key), value.type(), info.type);
            return false;
        }
    }
    return true;
}

bool validateKeysStrict(const QJsonObject &jsonObject, const QList<KeyValidateInfo> &keyInfo, QString &errorString)
{
    if (!validateKeys(jsonObject, keyInfo, errorString)) {
        return false;
    }
    for (auto it = jsonObject.constBegin(); it != jsonObject.constEnd(); ++it) {
        if (!isDeclared(keyInfo, it.key())) {
            errorString = QObject::tr("Unknown key: %1").arg(it.key());
            return false;
        }
    }
    return true;
}

bool isJsonFile(const QByteArray &bytes, QJsonDocument &jsonDoc, QString &errorString)
{
    QJsonParseError parseError{};
    QString decompressError;
    const QJsonDocument doc = ZVRCompression::parseCompressedJson(bytes, &parseError, maxJsonBytes, &decompressError);

    if (parseError.error == QJsonParseError::NoError) {
        jsonDoc = doc;
        return true;
    }

    if (!decompressError.isEmpty()) {
        qCDebug(JsonParsingLog) << "Json decompression failed:" << decompressError;
        errorString = QObject::tr("Unable to decompress JSON data: %1").arg(decompressError);
        return false;
    }

    if (ZVRCompression::isCompressionFormat(ZVRCompression::detectFormatFromData(bytes))) {
        qCDebug(JsonParsingLog) << "Json read error (compressed input) offset" << parseError.offset;
    } else {
        const qsizetype start = (parseError.offset > 100) ? parseError.offset - 100 : 0;
        qCDebug(JsonParsingLog) << "Json read error" << QString::fromUtf8(bytes.mid(start, 200));
    }

    errorString = QObject::tr("%1 (offset %2)").arg(parseError.errorString()).arg(parseError.offset);
    return false;
}

bool isJsonFile(const QString &fileName, QJsonDocument &jsonDoc, QString &errorString)
{
    // One byte past the limit tells an oversized file from one that fits exactly.
    QString readError;
    const QByteArray bytes = ZVRCompression::readFile(fileName, &readError, maxJsonBytes + 1);
    if (bytes.isEmpty() && !readError.isEmpty()) {
        jsonDoc = QJsonDocument();
        errorString = readError;
        return false;
    }
    if (bytes.size() > maxJsonBytes) {
        jsonDoc = QJsonDocument();
        errorString = QObject::tr("JSON file %1 is larger than the limit of %2 bytes").arg(fileName).arg(maxJsonBytes);
        return false;
    }
    return isJsonFile(bytes, jsonDoc, errorString);
}

double possibleNaNJsonValue(const QJsonValue &value)
{
    if (value.isNull()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value.toDouble();
}

void saveZVRJsonFileHeader(QJsonObject &jsonObject, const QString &fileType, int version)
{
    jsonObject[QLatin1String(jsonGroundStationKey)] = QLatin1String(jsonGroundStationValue);
    jsonObject[QLatin1String(jsonFileTypeKey)] = fileType;
    jsonObject[QLatin1String(jsonVersionKey)] = version;
}

bool validateInternalZVRJsonFile(const QJsonObject &jsonObject, const QString &expectedFileType,
                                 int minSupportedVersion, int maxSupportedVersion, int &version,
                                 QString &errorString)
{
    if (!validateKeys(jsonObject, internalHeaderKeys(), errorString)) {
        return false;
    }

    const QString fileType = jsonObject.value(QLatin1String(jsonFileTypeKey)).toString();
    if (fileType != expectedFileType) {
        errorString = QObject::tr("Incorrect file type key expected:%1 actual:%2").arg(expectedFileType, fileType);
        return false;
    }

    version = jsonObject.value(QLatin1String(jsonVersionKey)).toInt();
    if (version < minSupportedVersion) {
        errorString = QObject::tr("File version %1 is no longer supported").arg(version);
        return false;
    }
    if (version > maxSupportedVersion) {
        errorString =
            QObject::tr("File version %1 is newer than current supported version %2").arg(version).arg(maxSupportedVersion);
        return false;
    }
    return true;
}

bool validateExternalZVRJsonFile(const QJsonObject &jsonObject, const QString &expectedFileType,
                                 int minSupportedVersion, int maxSupportedVersion, int &version,
                                 QString &errorString)
{
    if (!validateKeys(jsonObject, externalHeaderKeys(), errorString)) {
        return false;
    }
    return validateInternalZVRJsonFile(jsonObject, expectedFileType, minSupportedVersion, maxSupportedVersion, version,
                                       errorString);
}

QJsonObject openInternalZVRJsonFile(const QString &jsonFilename, const QString &expectedFileType,
                                    int minSupportedVersion, int maxSupportedVersion, int &version,
                                    QString &errorString, const QStringList &translateKeys,
                                    const QStringList &arrayIDKeys)
{
    QJsonDocument doc;
    QString readError;
    if (!readInternalJsonFile(jsonFilename, doc, readError)) {
        errorString = QObject::tr("Unable to parse json file: %1 error: %2").arg(jsonFilename, readError);
        return QJsonObject();
    }

    if (!doc.isObject()) {
        errorString = QObject::tr("Root of json file is not object: %1").arg(jsonFilename);
        return QJsonObject();
    }

    QJsonObject jsonObject = doc.object();
    QString headerError;
    if (!validateInternalZVRJsonFile(jsonObject, expectedFileType, minSupportedVersion, maxSupportedVersion, version,
                                     headerError)) {
        errorString = QObject::tr("Json file: '%1'. %2").arg(jsonFilename, headerError);
        return QJsonObject();
    }

    const QString translateKeysKey = QLatin1String(jsonTranslateKeysKey);
    QString translateKeysText;
    if (jsonObject.contains(translateKeysKey)) {
        translateKeysText = jsonObject.value(translateKeysKey).toString();
    } else if (!translateKeys.isEmpty()) {
        translateKeysText = translateKeys.join(QLatin1Char(','));
        jsonObject[translateKeysKey] = translateKeysText;
    }

    const QString arrayIDKeysKey = QLatin1String(jsonArrayIDKeysKey);
    if (!jsonObject.contains(arrayIDKeysKey) && !arrayIDKeys.isEmpty()) {
        jsonObject[arrayIDKeysKey] = arrayIDKeys.join(QLatin1Char(','));
    }

    const QStringList keys = translateKeysText.isEmpty() ? QStringList() : translateKeysText.split(QLatin1Char(','));
    const QString context = QFileInfo(jsonFilename).fileName();
    return translateObject(jsonObject, context, keys);
}

QTranslator *translator()
{
    if (s_translatorHolder.isDestroyed()) {
        return nullptr;
    }

    TranslatorHolder *holder = s_translatorHolder();
    QMutexLocker locker(&holder->mutex);
    if (!holder->translator) {
        holder->translator = new QTranslator();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            holder->translator->moveToThread(app->thread());
            // A catalogue belongs to one application object; the next one starts empty.
            QObject::connect(app, &QObject::destroyed, [] {
                if (s_translatorHolder.isDestroyed()) {
                    return;
                }
                TranslatorHolder *h = s_translatorHolder();
                QMutexLocker lock(&h->mutex);
                delete h->translator;
                h->translator = nullptr;
            });
        }
    }
    return holder->translator;
}

} // namespace JsonParsing
