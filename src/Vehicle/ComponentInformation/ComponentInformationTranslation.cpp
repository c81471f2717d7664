#include "ComponentInformationTranslation.h"

#include "JsonParsing.h"
#include "JsonSchemaValidator.h"
#include "ZVRCachedFileDownload.h"
#include "ZVRCompression.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLocale>
#include <QtCore/QXmlStreamReader>

ZVR_LOGGING_CATEGORY(ComponentInformationTranslationLog, "ComponentInformation.ComponentInformationTranslation")

namespace {

const QString kRefPrefix = QStringLiteral("#/$defs/");
// Rules nest no deeper than the documents they describe; this bounds hostile ones.
constexpr int kMaxRuleDepth = 64;

// One application of the rules to a document.
class RuleApplier
{
public:
    RuleApplier(const QJsonObject &defs, const QHash<QString, QString> &translations)
        : _defs(defs)
        , _translations(translations)
    {
    }

    QJsonObject applyItems(const QString &path, const QJsonObject &items, QJsonObject object, int depth)
    {
        for (auto rule = items.constBegin(); rule != items.constEnd(); ++rule) {
            const QStringList names = rule.key() == QLatin1String("*") ? object.keys() : QStringList{rule.key()};
            for (const QString &name : names) {
                if (object.contains(name)) {
                    object[name] = applyValue(path + QLatin1Char('/') + name, rule.value().toObject(), object.value(name),
                                              depth + 1);
                }
            }
        }
        return object;
    }

    QJsonValue applyRef(const QString &path, const QString &ref, const QJsonValue &value, int depth)
    {
        const QString name = ref.mid(kRefPrefix.size());
        // A rule already being applied at this path would never end.
        const QString activeKey = path + QLatin1Char('\n') + name;
        if (_activeRefs.contains(activeKey)) {
            qCWarning(ComponentInformationTranslationLog) << "Translation rule refers back to itself:" << ref << "at" << path;
            return value;
        }
        _activeRefs.insert(activeKey);
        const QJsonValue result = applyValue(path, _defs.value(name).toObject(), value, depth + 1);
        _activeRefs.remove(activeKey);
        return result;
    }

    QJsonValue applyValue(const QString &path, const QJsonObject &rule, QJsonValue value, int depth)
    {
        if (depth > kMaxRuleDepth) {
            qCWarning(ComponentInformationTranslationLog) << "Translation rules nest too deep at" << path;
            return value;
        }
        if (rule.contains(QLatin1String("list")) && value.isArray()) {
            const QJsonObject list = rule.value(QLatin1String("list")).toObject();
            const QString keyName = list.value(QLatin1String("key")).toString();
            QJsonArray array = value.toArray();
            for (qsizetype i = 0; i < array.size(); ++i) {
                QString segment = QString::number(i);
                const QJsonValue key = array.at(i).toObject().value(keyName);
                if (!keyName.isEmpty() && key.isString()) {
                    segment = key.toString();
                } else if (!keyName.isEmpty() && key.isDouble()) {
                    segment = QString::number(key.toDouble(), 'g', 17);
                }
                array[i] = applyValue(path + QLatin1Char('/') + segment, list, array.at(i), depth + 1);
            }
            value = array;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            translateAttributes(object, rule.value(QLatin1String("translate")).toArray(),
                                [&path](const QString &attribute, const QString &) { return path + QLatin1Char('/') + attribute; },
                                true);
            translateAttributes(object, rule.value(QLatin1String("translate-global")).toArray(),
                                [](const QString &attribute, const QString &text) {
                                    return QStringLiteral("$globals/%1/%2").arg(attribute, text);
                                },
                                false);
            if (rule.contains(QLatin1String("items"))) {
                object = applyItems(path, rule.value(QLatin1String("items")).toObject(), object, depth);
            }
            value = object;
        }
        if (rule.contains(QLatin1String("$ref"))) {
            value = applyRef(path, rule.value(QLatin1String("$ref")).toString(), value, depth);
        }
        return value;
    }

private:
    // keyOf(attribute, text): the key of one text; path keys of array elements add "/<index>".
    template<typename KeyOf>
    void translateAttributes(QJsonObject &object, const QJsonArray &attributes, const KeyOf &keyOf, bool indexArrays)
    {
        for (const QJsonValue &attributeValue : attributes) {
            const QString attribute = attributeValue.toString();
            if (attribute.isEmpty() || !object.contains(attribute)) {
                continue;
            }
            const QJsonValue current = object.value(attribute);
            if (current.isString()) {
                object[attribute] = lookup(keyOf(attribute, current.toString()), current.toString());
            } else if (current.isArray()) {
                QJsonArray array = current.toArray();
                for (qsizetype j = 0; j < array.size(); ++j) {
                    if (!array.at(j).isString()) {
                        continue;
                    }
                    const QString text = array.at(j).toString();
                    const QString key = indexArrays ? keyOf(attribute, text) + QLatin1Char('/') + QString::number(j)
                                                    : keyOf(attribute, text);
                    array[j] = lookup(key, text);
                }
                object[attribute] = array;
            }
        }
    }

    QString lookup(const QString &key, const QString &text) const
    {
        const auto found = _translations.constFind(key);
        return found == _translations.constEnd() ? text : found.value();
    }

    const QJsonObject _defs;
    const QHash<QString, QString> &_translations;
    QSet<QString> _activeRefs;
};

} // namespace

ComponentInformationTranslation::ComponentInformationTranslation(QObject *parent, ZVRCachedFileDownload *downloader,
                                                                 std::function<QString()> workDir)
    : QObject(parent)
    , _downloader(downloader)
    , _workDir(std::move(workDir))
    , _localeName(QLocale::system().name())
{
}

bool ComponentInformationTranslation::downloadAndTranslate(const QString &summaryJsonFile,
                                                           const QString &jsonFileToTranslate, int maxCacheAgeSec,
                                                           const QString &label)
{
    if (_localeName.startsWith(QLatin1String("en"))) {
        qCDebug(ComponentInformationTranslationLog) << "Skipping translation for English locale" << _localeName << "for" << label;
        return false;
    }
    _jsonFileToTranslate = jsonFileToTranslate;
    const QString url = getUrlFromSummaryJson(summaryJsonFile, _localeName, label);
    if (url.isEmpty()) {
        return false;
    }
    disconnect(_downloadConnection);
    _downloadConnection = connect(_downloader, &ZVRCachedFileDownload::finished, this,
                                  &ComponentInformationTranslation::onDownloadCompleted);
    if (!_downloader->download(url, maxCacheAgeSec)) {
        qCWarning(ComponentInformationTranslationLog) << "Metadata translation download failed";
        disconnect(_downloadConnection);
        return false;
    }
    return true;
}

void ComponentInformationTranslation::cancel()
{
    if (!_downloadConnection) {
        return;
    }
    disconnect(_downloadConnection);
    _downloader->cancel();
}

QString ComponentInformationTranslation::getUrlFromSummaryJson(const QString &summaryJsonFile, const QString &locale,
                                                               const QString &label)
{
    QJsonDocument document;
    QString errorString;
    if (!JsonParsing::isJsonFile(summaryJsonFile, document, errorString)) {
        qCWarning(ComponentInformationTranslationLog) << "Metadata translation summary json file open failed for"
                                                      << label << ":" << errorString;
        return {};
    }
    const QJsonObject entry = document.object().value(locale).toObject();
    if (entry.isEmpty()) {
        qCWarning(ComponentInformationTranslationLog) << "Locale" << locale << "not found in translation json for" << label;
        return {};
    }
    const QString url = entry.value(QLatin1String("url")).toString();
    if (url.isEmpty()) {
        qCWarning(ComponentInformationTranslationLog) << "Locale" << locale << "has no url in translation json for" << label;
    }
    return url;
}

void ComponentInformationTranslation::onDownloadCompleted(bool success, const QString &localFile,
                                                          const QString &errorMsg, bool fromCache)
{
    Q_UNUSED(fromCache);
    disconnect(_downloadConnection);

    QString error = errorMsg;
    QString tsFile = localFile;
    bool deleteDownload = false;
    if (success) {
        const QString decompressed = ZVRCompression::decompressIfNeeded(
            localFile, QDir(_workDir()).filePath(QStringLiteral("translation_decompressed.ts")), false,
            JsonParsing::maxJsonBytes);
        if (decompressed.isEmpty()) {
            error = QStringLiteral("Decompression of translation file failed: ") + _downloader->url().toString();
        } else {
            tsFile = decompressed;
            deleteDownload = decompressed != localFile;
        }
    }
    QString translated;
    if (error.isEmpty()) {
        translated = translateJsonUsingTS(_jsonFileToTranslate, tsFile);
        if (translated.isEmpty()) {
            error = QStringLiteral("Failed to translate json file");
        }
    }
    if (deleteDownload) {
        QFile::remove(localFile);
        QFile::remove(tsFile);
    }
    emit downloadComplete(translated, error);
}

bool ComponentInformationTranslation::readTs(const QByteArray &tsData, QHash<QString, QString> &translations,
                                             QString &errorString)
{
    QXmlStreamReader xml(tsData);
    bool insideTs = false;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("TS")) {
            insideTs = true;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("TS")) {
            insideTs = false;
        } else if (token == QXmlStreamReader::StartElement && insideTs && xml.name() == QLatin1String("context")) {
            QString name;
            QString translation;
            bool inMessage = false;
            while (!xml.atEnd() && !xml.hasError()) {
                const QXmlStreamReader::TokenType inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("context")) {
                    break;
                }
                if (inner == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("message")) {
                        inMessage = true;
                    } else if (xml.name() == QLatin1String("name") && !inMessage) {
                        name = xml.readElementText();
                    } else if (xml.name() == QLatin1String("translation") && inMessage) {
                        translation = xml.readElementText();
                    }
                } else if (inner == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) {
                    inMessage = false;
                }
            }
            if (!xml.hasError() && !name.isEmpty() && !translation.isEmpty()) {
                translations[name] = translation;
            }
        }
    }
    if (xml.hasError()) {
        errorString = xml.errorString();
        return false;
    }
    return true;
}

QJsonObject ComponentInformationTranslation::translate(const QJsonObject &root, const QJsonObject &rules,
                                                       const QHash<QString, QString> &translations)
{
    RuleApplier applier(rules.value(QLatin1String("$defs")).toObject(), translations);
    QJsonObject result = root;
    if (rules.contains(QLatin1String("items"))) {
        result = applier.applyItems(QString(), rules.value(QLatin1String("items")).toObject(), result, 0);
    }
    if (rules.contains(QLatin1String("$ref"))) {
        result = applier.applyRef(QString(), rules.value(QLatin1String("$ref")).toString(), result, 0).toObject();
    }
    return result;
}

QString ComponentInformationTranslation::translateJsonUsingTS(const QString &jsonFile, const QString &tsFile)
{
    qCDebug(ComponentInformationTranslationLog) << "Translating" << jsonFile << "using" << tsFile;
    QJsonDocument document;
    QString errorString;
    if (!JsonParsing::isJsonFile(jsonFile, document, errorString)) {
        qCWarning(ComponentInformationTranslationLog) << "Metadata json file to translate open failed:" << errorString;
        return {};
    }
    if (!JsonSchemaValidator::validate(document, QStringLiteral(":/json/component_metadata/translation.schema.json"),
                                       errorString)) {
        qCWarning(ComponentInformationTranslationLog) << "Translation json schema validation failed:" << errorString;
    }
    const QJsonObject rules = document.object().value(QLatin1String("translation")).toObject();
    if (rules.isEmpty()) {
        qCWarning(ComponentInformationTranslationLog) << "json file does not contain 'translation' object";
        return {};
    }

    QFile ts(tsFile);
    if (!ts.open(QIODevice::ReadOnly)) {
        qCWarning(ComponentInformationTranslationLog) << "Failed opening TS file";
        return {};
    }
    // The TS file was decompressed with the same cap; a plain one is held to it too.
    const QByteArray tsData = ts.read(JsonParsing::maxJsonBytes);
    ts.close();

    QHash<QString, QString> translations;
    if (!readTs(tsData, translations, errorString)) {
        qCWarning(ComponentInformationTranslationLog) << "Badly formed TS (XML)" << errorString;
        return {};
    }
    if (translations.isEmpty()) {
        qCWarning(ComponentInformationTranslationLog) << "No translations found in TS file";
        return {};
    }

    document.setObject(translate(document.object(), rules, translations));
    const QString output = QDir(_workDir()).filePath(QStringLiteral("translated_metadata.json"));
    QFile out(output);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(document.toJson()) < 0) {
        return {};
    }
    out.close();
    qCDebug(ComponentInformationTranslationLog) << "JSON file" << jsonFile << "successfully translated to" << output;
    return output;
}

#include "moc_ComponentInformationTranslation.cpp"
