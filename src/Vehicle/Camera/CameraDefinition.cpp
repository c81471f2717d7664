#include "CameraDefinition.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>

ZVR_LOGGING_CATEGORY(CameraDefinitionLog, "Camera.CameraDefinition")

namespace {

QDomElement firstDescendant(const QDomNode &node, const QString &tag)
{
    // elementsByTagName walks the whole subtree; the first match in document order is
    // all that is wanted, so walk until it is found.
    QDomNode current = node.firstChild();
    while (!current.isNull()) {
        if (current.isElement() && current.nodeName() == tag) {
            return current.toElement();
        }
        if (current.hasChildNodes()) {
            current = current.firstChild();
            continue;
        }
        while (!current.isNull() && current.nextSibling().isNull()) {
            current = current.parentNode();
            if (current == node) {
                return QDomElement();
            }
        }
        if (!current.isNull()) {
            current = current.nextSibling();
        }
    }
    return QDomElement();
}

template<typename Visit>
void forEachDescendant(const QDomElement &element, const QString &tag, Visit visit)
{
    if (element.isNull()) {
        return;
    }
    const QDomNodeList nodes = element.elementsByTagName(tag);
    for (int i = 0; i < nodes.count(); ++i) {
        if (!visit(nodes.item(i).toElement())) {
            return;
        }
    }
}

// Only the exact text "0" is false; the word false counts as true.
bool boolAttribute(const QDomElement &element, const QString &name, bool defaultValue)
{
    return element.hasAttribute(name) ? element.attribute(name) != QLatin1String("0") : defaultValue;
}

std::optional<QString> optionalAttribute(const QDomElement &element, const QString &name)
{
    return element.hasAttribute(name) ? std::optional<QString>(element.attribute(name)) : std::nullopt;
}

QStringList nonEmptyTexts(const QDomElement &container, const QString &tag)
{
    QStringList texts;
    forEachDescendant(container, tag, [&texts](const QDomElement &element) {
        const QString text = element.text();
        if (!text.isEmpty()) {
            texts.append(text);
        }
        return true;
    });
    return texts;
}

bool parseOption(const QDomElement &element, const QString &parameterName, CameraDefinition::Option &option,
                 QString &error)
{
    if (!element.hasAttribute(QStringLiteral("name"))) {
        error = QStringLiteral("Malformed option for parameter %1").arg(parameterName);
        return false;
    }
    if (!element.hasAttribute(QStringLiteral("value"))) {
        error = QStringLiteral("Malformed value for parameter %1").arg(parameterName);
        return false;
    }
    option.name = element.attribute(QStringLiteral("name"));
    option.valueText = element.attribute(QStringLiteral("value"));
    option.excludes = nonEmptyTexts(firstDescendant(element, QStringLiteral("exclusions")), QStringLiteral("exclude"));

    bool ok = true;
    forEachDescendant(firstDescendant(element, QStringLiteral("parameterranges")), QStringLiteral("parameterrange"),
                      [&](const QDomElement &rangeElement) {
        if (!rangeElement.hasAttribute(QStringLiteral("parameter"))) {
            error = QStringLiteral("Malformed option range for parameter %1").arg(parameterName);
            return ok = false;
        }
        CameraDefinition::RangeLimit range;
        range.target = rangeElement.attribute(QStringLiteral("parameter"));
        range.condition = rangeElement.attribute(QStringLiteral("condition"));
        forEachDescendant(rangeElement, QStringLiteral("roption"), [&](const QDomElement &roption) {
            if (!roption.hasAttribute(QStringLiteral("name"))) {
                error = QStringLiteral("Malformed roption for parameter %1").arg(parameterName);
                return ok = false;
            }
            if (!roption.hasAttribute(QStringLiteral("value"))) {
                error = QStringLiteral("Malformed rvalue for parameter %1").arg(parameterName);
                return ok = false;
            }
            range.optionNames.append(roption.attribute(QStringLiteral("name")));
            range.optionValueTexts.append(roption.attribute(QStringLiteral("value")));
            return true;
        });
        if (ok && !range.optionNames.isEmpty()) {
            option.ranges.append(range);
        }
        return ok;
    });
    return ok;
}

bool parseParameter(const QDomElement &element, CameraDefinition::Parameter &parameter, QString &error)
{
    parameter.name = element.attribute(QStringLiteral("name"));
    if (!element.hasAttribute(QStringLiteral("type"))) {
        error = QStringLiteral("Parameter %1 missing parameter type").arg(parameter.name);
        return false;
    }
    parameter.control = boolAttribute(element, QStringLiteral("control"), true);
    parameter.readOnly = boolAttribute(element, QStringLiteral("readonly"), false);
    parameter.writeOnly = boolAttribute(element, QStringLiteral("writeonly"), false);
    if (parameter.readOnly && parameter.writeOnly) {
        qCWarning(CameraDefinitionLog) << "Parameter" << parameter.name << "cannot be both read only and write only";
    }
    bool unknownType = false;
    parameter.type = FactMetaData::stringToType(element.attribute(QStringLiteral("type")), unknownType);
    if (unknownType) {
        error = QStringLiteral("Unknown type for parameter %1").arg(parameter.name);
        return false;
    }
    if (parameter.type == FactMetaData::valueTypeCustom) {
        parameter.control = false;
    }
    const QDomElement description = element.firstChildElement(QStringLiteral("description"));
    if (description.isNull()) {
        error = QStringLiteral("Parameter %1 missing parameter description").arg(parameter.name);
        return false;
    }
    parameter.description = description.text();
    parameter.updates = nonEmptyTexts(firstDescendant(element, QStringLiteral("updates")), QStringLiteral("update"));

    bool ok = true;
    forEachDescendant(firstDescendant(element, QStringLiteral("options")), QStringLiteral("option"),
                      [&](const QDomElement &optionElement) {
        CameraDefinition::Option option;
        ok = parseOption(optionElement, parameter.name, option, error);
        if (ok) {
            parameter.options.append(option);
        }
        return ok;
    });
    if (!ok) {
        return false;
    }
    parameter.defaultText = optionalAttribute(element, QStringLiteral("default"));
    parameter.minText = optionalAttribute(element, QStringLiteral("min"));
    parameter.maxText = optionalAttribute(element, QStringLiteral("max"));
    parameter.stepText = optionalAttribute(element, QStringLiteral("step"));
    parameter.decimalPlacesText = optionalAttribute(element, QStringLiteral("decimalPlaces"));
    parameter.unit = element.attribute(QStringLiteral("unit"));
    return true;
}

// All or nothing: a section that fails part-way gives no settings at all.
bool parseParameters(const QDomElement &section, CameraDefinition &out, QString &error)
{
    QList<QDomElement> elements;
    forEachDescendant(section, QStringLiteral("parameter"), [&](const QDomElement &element) {
        elements.append(element);
        return true;
    });
    QSet<QString> names;
    for (const QDomElement &element : std::as_const(elements)) {
        if (!element.hasAttribute(QStringLiteral("name"))) {
            error = QStringLiteral("Parameter entry missing parameter name");
            return false;
        }
        CameraDefinition::Parameter parameter;
        if (!parseParameter(element, parameter, error)) {
            return false;
        }
        if (names.contains(parameter.name)) {
            qCWarning(CameraDefinitionLog) << "Duplicate fact name:" << parameter.name;
            continue;
        }
        names.insert(parameter.name);
        // A Custom setting has no control of its own but is still listed as one.
        if (boolAttribute(element, QStringLiteral("control"), true)) {
            out.controlSettings.append(parameter.name);
        }
        out.parameters.append(parameter);
    }
    if (out.parameters.isEmpty()) {
        error = QStringLiteral("No parameter in the parameters section");
        return false;
    }
    return true;
}

QString normalizedLocaleName(const QString &name)
{
    QString normalized = name.toLower();
    normalized.replace(QLatin1Char('-'), QLatin1Char('_'));
    return normalized;
}

} // namespace

bool CameraDefinition::parse(const QByteArray &data, CameraDefinition &out, QString *error)
{
    out = CameraDefinition();
    QDomDocument document;
    QString parseError;
    int line = 0;
    if (!document.setContent(data, false, &parseError, &line)) {
        if (error) {
            *error = QStringLiteral("Unable to parse camera definition file on line: %1 %2").arg(line).arg(parseError);
        }
        return false;
    }
    const QDomElement definition = firstDescendant(document, QStringLiteral("definition"));
    const QDomElement model = definition.firstChildElement(QStringLiteral("model"));
    const QDomElement vendor = definition.firstChildElement(QStringLiteral("vendor"));
    if (definition.isNull() || !definition.hasAttribute(QStringLiteral("version")) || model.isNull() || vendor.isNull()) {
        if (error) {
            *error = QStringLiteral("Unable to load camera constants from camera definition");
        }
        return false;
    }
    out.version = definition.attribute(QStringLiteral("version")).toInt();
    out.model = model.text();
    out.vendor = vendor.text();

    const QDomElement parameters = firstDescendant(document, QStringLiteral("parameters"));
    out.hasParameters = !parameters.isNull();
    if (out.hasParameters && !parseParameters(parameters, out, out.parametersError)) {
        out.controlSettings.clear();
        out.parameters.clear();
    }
    return true;
}

bool CameraDefinition::localize(QByteArray &data, const QString &localeName, QString *error, QString *warning,
                                qsizetype maxBytes)
{
    // Streamed rather than built as a document: only the first localization section is
    // wanted, and the whole text is read once to check that it is well-formed.
    struct LocaleEntry
    {
        std::optional<QString> name;
        QList<QPair<QString, QString>> strings;
    };
    QList<LocaleEntry> entries;
    QList<qsizetype> openLocales;
    int localizationDepth = 0;
    bool localizationDone = false;
    QXmlStreamReader reader(data);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (localizationDepth > 0) {
                ++localizationDepth;
                const QXmlStreamAttributes attributes = reader.attributes();
                if (name == QLatin1String("locale")) {
                    LocaleEntry entry;
                    if (attributes.hasAttribute(QLatin1String("name"))) {
                        entry.name = attributes.value(QLatin1String("name")).toString();
                    }
                    openLocales.append(entries.size());
                    entries.append(entry);
                } else if (name == QLatin1String("strings") && attributes.hasAttribute(QLatin1String("original"))
                           && attributes.hasAttribute(QLatin1String("translated"))) {
                    const QPair<QString, QString> pair(attributes.value(QLatin1String("original")).toString(),
                                                       attributes.value(QLatin1String("translated")).toString());
                    for (const qsizetype index : std::as_const(openLocales)) {
                        entries[index].strings.append(pair);
                    }
                }
            } else if (!localizationDone && name == QLatin1String("localization")) {
                localizationDepth = 1;
            }
        } else if (token == QXmlStreamReader::EndElement && localizationDepth > 0) {
            if (reader.name() == QLatin1String("locale") && !openLocales.isEmpty()) {
                openLocales.removeLast();
            }
            if (--localizationDepth == 0) {
                localizationDone = true;
            }
        }
    }
    if (reader.hasError()) {
        if (error) {
            *error = QStringLiteral("Unable to parse camera definition file on line: %1 %2")
                         .arg(reader.lineNumber())
                         .arg(reader.errorString());
        }
        return false;
    }
    const QString locale = normalizedLocaleName(localeName);
    if (locale == QLatin1String("en_us") || !localizationDone) {
        return true;
    }

    const LocaleEntry *chosen = nullptr;
    for (const LocaleEntry &entry : std::as_const(entries)) {
        if (!entry.name) {
            qCWarning(CameraDefinitionLog) << "Localization entry is missing its name attribute";
            continue;
        }
        if (normalizedLocaleName(*entry.name) == locale) {
            chosen = &entry;
            break;
        }
    }
    if (!chosen) {
        const QString language = locale.left(3);
        for (const LocaleEntry &entry : std::as_const(entries)) {
            if (entry.name && entry.name->toLower().startsWith(language)) {
                chosen = &entry;
                break;
            }
        }
    }
    if (!chosen) {
        qCWarning(CameraDefinitionLog) << "No match for" << localeName << "in camera definition file";
        return true;
    }

    QByteArray translated = data;
    for (const auto &[originalText, translatedText] : chosen->strings) {
        const QByteArray original = originalText.toUtf8();
        const QByteArray replacement = translatedText.toUtf8();
        translated.replace('"' + original + '"', '"' + replacement + '"');
        translated.replace('>' + original + '<', '>' + replacement + '<');
    }
    if (translated.size() > maxBytes) {
        if (warning) {
            *warning = QStringLiteral("Translated camera definition exceeds %1 bytes; left untranslated").arg(maxBytes);
        }
        return true;
    }
    data = translated;
    return true;
}

bool CameraDefinition::evaluateCondition(const QString &condition, const ValueLookup &valueOf)
{
    const QStringList pieces = condition.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool result = true;
    bool andNext = true;
    for (qsizetype i = 0; i < pieces.size(); i += 2) {
        // A term that cannot change the result is not looked at.
        if (andNext ? result : !result) {
            const bool term = evaluateConditionTerm(pieces.at(i), valueOf);
            result = andNext ? (result && term) : (result || term);
        }
        if (i + 1 < pieces.size()) {
            andNext = pieces.at(i + 1).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
        }
    }
    return result;
}

bool CameraDefinition::evaluateConditionTerm(const QString &term, const ValueLookup &valueOf)
{
    enum class Op { None, NotEqual, Equal, Greater, Less };
    static const QList<QPair<QString, Op>> operators = {
        {QStringLiteral("!="), Op::NotEqual},
        {QStringLiteral("="), Op::Equal},
        {QStringLiteral(">"), Op::Greater},
        {QStringLiteral("<"), Op::Less},
    };
    Op op = Op::None;
    QStringList pieces;
    for (const auto &[text, candidate] : operators) {
        if (term.contains(text)) {
            op = candidate;
            pieces = term.split(text, Qt::SkipEmptyParts);
            break;
        }
    }
    if (op == Op::None || pieces.size() != 2) {
        qCWarning(CameraDefinitionLog) << "Invalid condition" << term;
        return false;
    }
    const std::optional<QString> value = valueOf(pieces.at(0));
    if (!value) {
        qCWarning(CameraDefinitionLog) << "Invalid condition parameter:" << pieces.at(0) << "in" << term;
        return false;
    }
    // Text comparisons, as the definition files are written for: "10" < "9".
    switch (op) {
    case Op::NotEqual:
        return *value != pieces.at(1);
    case Op::Equal:
        return *value == pieces.at(1);
    case Op::Greater:
        return *value > pieces.at(1);
    case Op::Less:
        return *value < pieces.at(1);
    case Op::None:
        break;
    }
    return false;
}
