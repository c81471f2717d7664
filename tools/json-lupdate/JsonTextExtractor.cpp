#include "JsonTextExtractor.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace JsonTextExtractor {

namespace {

const QLatin1String kDisambiguationMarker("#loc.disambiguation#");
// Values of these keys that name an entry of the file's defines are looked up there.
const QLatin1String kDefineReference("ZVR.MetaData.Defines.");

struct Translation
{
    QString text;
    QString type; // empty when finished, else "unfinished"
};

using MessageKey = QString;

MessageKey keyOf(const QString &context, const QString &source, const QString &disambiguation)
{
    return context + QChar(0) + source + QChar(0) + disambiguation;
}

void addText(const QString &context, const QString &key, const QString &stored, QList<Message> &messages,
             QSet<MessageKey> &seen)
{
    if (stored.isEmpty() || stored.startsWith(kDefineReference)) {
        return;
    }
    Message message{context, stored, QString(), key};
    if (stored.startsWith(kDisambiguationMarker)) {
        const QString rest = stored.mid(kDisambiguationMarker.size());
        const qsizetype hash = rest.indexOf(QLatin1Char('#'));
        if (hash >= 0) {
            message.disambiguation = rest.left(hash);
            message.source = rest.mid(hash + 1);
        } else {
            message.source = rest;
        }
    }
    if (message.source.isEmpty()) {
        return;
    }
    const MessageKey id = keyOf(context, message.source, message.disambiguation);
    if (!seen.contains(id)) {
        seen.insert(id);
        messages.append(message);
    }
}

// Walks the tree as the translation pass does. Arrays of plain texts under a listed key
// (the spoken-message tables) are translated entry by entry by their reader.
void walk(const QJsonObject &object, const QString &context, const QStringList &keys, QList<Message> &messages,
          QSet<MessageKey> &seen)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (value.isString()) {
            if (keys.contains(it.key())) {
                addText(context, it.key(), value.toString(), messages, seen);
            }
        } else if (value.isArray()) {
            for (const QJsonValue element : value.toArray()) {
                if (element.isObject()) {
                    walk(element.toObject(), context, keys, messages, seen);
                } else if (element.isString() && keys.contains(it.key())) {
                    addText(context, it.key(), element.toString(), messages, seen);
                }
            }
        } else if (value.isObject()) {
            walk(value.toObject(), context, keys, messages, seen);
        }
    }
}

QString localeOfCatalogue(const QString &tsPath)
{
    static const QRegularExpression locale(QStringLiteral("_([a-z]{2,3}_[A-Z]{2})\\.ts$"));
    const QRegularExpressionMatch match = locale.match(tsPath);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool readCatalogue(const QString &tsPath, QString &language, QList<CatalogueEntry> &entries, QString &errorString)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = QStringLiteral("Cannot read %1: %2").arg(tsPath, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("translation") && entry.numerus) {
            entries.append(entry);
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = CatalogueEntry();
            entry.context = context;
            entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.disambiguation = xml.readElementText();
        } else if (name == QLatin1String("extracomment")) {
            entry.note = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!entry.numerus) {
                entry.translations.append(xml.readElementText());
                entries.append(entry);
            }
        } else if (name == QLatin1String("numerusform")) {
            entry.translations.append(xml.readElementText());
        }
    }
    if (xml.hasError()) {
        errorString = QStringLiteral("%1:%2: %3").arg(tsPath).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

QStringList defaultTranslateKeys(const QString &fileType)
{
    if (fileType == QLatin1String("FactMetaData")) {
        return {QStringLiteral("label"), QStringLiteral("shortDesc"), QStringLiteral("longDesc"),
                QStringLiteral("enumStrings")};
    }
    if (fileType == QLatin1String("MavCmdInfo")) {
        return {QStringLiteral("label"), QStringLiteral("enumStrings"), QStringLiteral("friendlyName"),
                QStringLiteral("description"), QStringLiteral("category")};
    }
    return {};
}

// The settings pages' searchable section terms: JSON lists held in QML as
// translatableTerms: '[{"section": 0, "context": "General.SettingsUI.json", "terms": [...]}]',
// looked up in their own context.
bool extractSettingsTerms(const QString &path, const QByteArray &qml, QList<Message> &messages, QString &errorString)
{
    static const QRegularExpression terms(QStringLiteral("translatableTerms:\\s*'(\\[.*?\\])'"));
    QSet<MessageKey> seen;
    for (const Message &message : std::as_const(messages)) {
        seen.insert(keyOf(message.context, message.source, message.disambiguation));
    }
    auto it = terms.globalMatch(QString::fromUtf8(qml));
    while (it.hasNext()) {
        QJsonParseError parseError;
        const QJsonDocument list = QJsonDocument::fromJson(it.next().captured(1).toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !list.isArray()) {
            errorString = QStringLiteral("%1: translatableTerms is no JSON list: %2").arg(path, parseError.errorString());
            return false;
        }
        for (const QJsonValue entry : list.array()) {
            const QString context = entry.toObject().value(QLatin1String("context")).toString();
            for (const QJsonValue term : entry.toObject().value(QLatin1String("terms")).toArray()) {
                addText(context, QStringLiteral("terms"), term.toString(), messages, seen);
            }
        }
    }
    return true;
}

bool extractFile(const QString &path, QList<Message> &messages, QString &errorString)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (path.endsWith(QLatin1String(".qml"))) {
        return extractSettingsTerms(path, file.readAll(), messages, errorString);
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        errorString = QStringLiteral("%1: %2 (offset %3)").arg(path, parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        return true;
    }
    const QJsonObject root = document.object();
    // A file's own list replaces the reader's, entries split exactly as the program splits them.
    QStringList keys;
    if (root.contains(QLatin1String("translateKeys"))) {
        const QString own = root.value(QLatin1String("translateKeys")).toString();
        if (!own.isEmpty()) {
            keys = own.split(QLatin1Char(','));
        }
    } else {
        keys = defaultTranslateKeys(root.value(QLatin1String("fileType")).toString());
    }
    if (keys.isEmpty()) {
        return true;
    }
    QSet<MessageKey> seen;
    for (const Message &message : std::as_const(messages)) {
        seen.insert(keyOf(message.context, message.source, message.disambiguation));
    }
    walk(root, QFileInfo(path).fileName(), keys, messages, seen);
    return true;
}

bool updateCatalogue(const QString &tsPath, const QList<Message> &messages, QString &errorString)
{
    QString language;
    QList<CatalogueEntry> entries;
    if (QFile::exists(tsPath) && !readCatalogue(tsPath, language, entries, errorString)) {
        return false;
    }
    QHash<MessageKey, Translation> translations;
    for (const CatalogueEntry &entry : std::as_const(entries)) {
        // A text that comes back keeps its old translation, to be checked again.
        const bool gone = entry.type == QLatin1String("vanished") || entry.type == QLatin1String("obsolete");
        translations.insert(keyOf(entry.context, entry.source, entry.disambiguation),
                            Translation{entry.translations.value(0), gone ? QStringLiteral("unfinished") : entry.type});
    }
    if (language.isEmpty()) {
        language = localeOfCatalogue(tsPath);
    }

    QMap<QString, QList<Message>> byContext;
    for (const Message &message : messages) {
        byContext[message.context].append(message);
    }

    QSaveFile file(tsPath);
    if (!file.open(QIODevice::WriteOnly)) {
        errorString = QStringLiteral("Cannot write %1: %2").arg(tsPath, file.errorString());
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    if (!language.isEmpty()) {
        xml.writeAttribute(QStringLiteral("language"), language);
    }
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en_US"));
    for (auto it = byContext.constBegin(); it != byContext.constEnd(); ++it) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), it.key());
        for (const Message &message : it.value()) {
            xml.writeStartElement(QStringLiteral("message"));
            xml.writeTextElement(QStringLiteral("source"), message.source);
            if (!message.disambiguation.isEmpty()) {
                xml.writeTextElement(QStringLiteral("comment"), message.disambiguation);
            }
            if (message.key == QLatin1String("enumStrings") || message.key.endsWith(QLatin1String("EnumStrings"))) {
                xml.writeTextElement(QStringLiteral("extracomment"),
                                     QStringLiteral("%1: keep the comma-separated entries").arg(message.key));
            } else {
                xml.writeTextElement(QStringLiteral("extracomment"), message.key);
            }
            const Translation translation = translations.value(keyOf(message.context, message.source,
                                                                     message.disambiguation),
                                                               Translation{QString(), QStringLiteral("unfinished")});
            xml.writeStartElement(QStringLiteral("translation"));
            if (!translation.type.isEmpty()) {
                xml.writeAttribute(QStringLiteral("type"), translation.type);
            }
            xml.writeCharacters(translation.text);
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit()) {
        errorString = QStringLiteral("Cannot write %1: %2").arg(tsPath, file.errorString());
        return false;
    }
    return true;
}

} // namespace JsonTextExtractor
