#include "CameraDefinition.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

ZVR_LOGGING_CATEGORY(CameraDefinitionLog, "Camera.CameraDefinition")

namespace {

// The element tree of a definition file, kept in document order in one array: the
// descendants of an element are the entries up to its end. Reading into this instead of a
// DOM document costs a fraction of the allocations, which dominated loading a large file.
class ElementTree
{
public:
    struct Element
    {
        QString name;
        QXmlStreamAttributes attributes;
        QString text; // every text below the element, in document order
        qsizetype end = 0; // one past the last descendant
    };

    bool read(const QByteArray &data, QString &error, qint64 &line)
    {
        QXmlStreamReader reader(data);
        reader.setNamespaceProcessing(false);
        QList<qsizetype> open;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                open.append(_elements.size());
                _elements.append({reader.qualifiedName().toString(), reader.attributes(), QString(), 0});
                break;
            case QXmlStreamReader::EndElement:
                _elements[open.takeLast()].end = _elements.size();
                break;
            case QXmlStreamReader::Characters:
                for (qsizetype index : std::as_const(open)) {
                    _elements[index].text += reader.text();
                }
                break;
            default:
                break;
            }
        }
        if (reader.hasError()) {
            error = reader.errorString();
            line = reader.lineNumber();
            return false;
        }
        return true;
    }

    const Element &at(qsizetype index) const { return _elements.at(index); }
    bool hasAttribute(qsizetype index, const QString &name) const
    {
        return index >= 0 && _elements.at(index).attributes.hasAttribute(name);
    }
    QString attribute(qsizetype index, const QString &name) const
    {
        return index >= 0 ? _elements.at(index).attributes.value(name).toString() : QString();
    }
    QString text(qsizetype index) const { return index >= 0 ? _elements.at(index).text : QString(); }

    // The first element of the tag below index (-1: the whole document), in document order.
    qsizetype firstDescendant(qsizetype index, const QString &tag) const
    {
        const qsizetype last = index < 0 ? _elements.size() : _elements.at(index).end;
        for (qsizetype i = index + 1; i < last; ++i) {
            if (_elements.at(i).name == tag) {
                return i;
            }
        }
        return -1;
    }

    qsizetype firstChild(qsizetype index, const QString &tag) const
    {
        if (index < 0) {
            return -1;
        }
        for (qsizetype i = index + 1; i < _elements.at(index).end; i = _elements.at(i).end) {
            if (_elements.at(i).name == tag) {
                return i;
            }
        }
        return -1;
    }

    // Every element of the tag below index, in document order, until visit answers false.
    template<typename Visit>
    void forEachDescendant(qsizetype index, const QString &tag, Visit visit) const
    {
        if (index < 0) {
            return;
        }
        for (qsizetype i = index + 1; i < _elements.at(index).end; ++i) {
            if (_elements.at(i).name == tag && !visit(i)) {
                return;
            }
        }
    }

private:
    QList<Element> _elements;
};

// Only the exact text "0" is false; the word false counts as true.
bool boolAttribute(const ElementTree &tree, qsizetype element, const QString &name, bool defaultValue)
{
    return tree.hasAttribute(element, name) ? tree.attribute(element, name) != QLatin1String("0") : defaultValue;
}

std::optional<QString> optionalAttribute(const ElementTree &tree, qsizetype element, const QString &name)
{
    return tree.hasAttribute(element, name) ? std::optional<QString>(tree.attribute(element, name)) : std::nullopt;
}

QStringList nonEmptyTexts(const ElementTree &tree, qsizetype container, const QString &tag)
{
    QStringList texts;
    tree.forEachDescendant(container, tag, [&](qsizetype element) {
        const QString text = tree.text(element);
        if (!text.isEmpty()) {
            texts.append(text);
        }
        return true;
    });
    return texts;
}

bool parseOption(const ElementTree &tree, qsizetype element, const QString &parameterName,
                 CameraDefinition::Option &option, QString &error)
{
    if (!tree.hasAttribute(element, QStringLiteral("name"))) {
        error = QStringLiteral("Malformed option for parameter %1").arg(parameterName);
        return false;
    }
    if (!tree.hasAttribute(element, QStringLiteral("value"))) {
        error = QStringLiteral("Malformed value for parameter %1").arg(parameterName);
        return false;
    }
    option.name = tree.attribute(element, QStringLiteral("name"));
    option.valueText = tree.attribute(element, QStringLiteral("value"));
    option.excludes = nonEmptyTexts(tree, tree.firstDescendant(element, QStringLiteral("exclusions")),
                                    QStringLiteral("exclude"));

    bool ok = true;
    tree.forEachDescendant(tree.firstDescendant(element, QStringLiteral("parameterranges")),
                           QStringLiteral("parameterrange"), [&](qsizetype rangeElement) {
        if (!tree.hasAttribute(rangeElement, QStringLiteral("parameter"))) {
            error = QStringLiteral("Malformed option range for parameter %1").arg(parameterName);
            return ok = false;
        }
        CameraDefinition::RangeLimit range;
        range.target = tree.attribute(rangeElement, QStringLiteral("parameter"));
        range.condition = tree.attribute(rangeElement, QStringLiteral("condition"));
        tree.forEachDescendant(rangeElement, QStringLiteral("roption"), [&](qsizetype roption) {
            if (!tree.hasAttribute(roption, QStringLiteral("name"))) {
                error = QStringLiteral("Malformed roption for parameter %1").arg(parameterName);
                return ok = false;
            }
            if (!tree.hasAttribute(roption, QStringLiteral("value"))) {
                error = QStringLiteral("Malformed rvalue for parameter %1").arg(parameterName);
                return ok = false;
            }
            range.optionNames.append(tree.attribute(roption, QStringLiteral("name")));
            range.optionValueTexts.append(tree.attribute(roption, QStringLiteral("value")));
            return true;
        });
        if (ok && !range.optionNames.isEmpty()) {
            option.ranges.append(range);
        }
        return ok;
    });
    return ok;
}

bool parseParameter(const ElementTree &tree, qsizetype element, CameraDefinition::Parameter &parameter, QString &error)
{
    parameter.name = tree.attribute(element, QStringLiteral("name"));
    if (!tree.hasAttribute(element, QStringLiteral("type"))) {
        error = QStringLiteral("Parameter %1 missing parameter type").arg(parameter.name);
        return false;
    }
    parameter.control = boolAttribute(tree, element, QStringLiteral("control"), true);
    parameter.readOnly = boolAttribute(tree, element, QStringLiteral("readonly"), false);
    parameter.writeOnly = boolAttribute(tree, element, QStringLiteral("writeonly"), false);
    if (parameter.readOnly && parameter.writeOnly) {
        qCWarning(CameraDefinitionLog) << "Parameter" << parameter.name << "cannot be both read only and write only";
    }
    bool unknownType = false;
    parameter.type = FactMetaData::stringToType(tree.attribute(element, QStringLiteral("type")), unknownType);
    if (unknownType) {
        error = QStringLiteral("Unknown type for parameter %1").arg(parameter.name);
        return false;
    }
    if (parameter.type == FactMetaData::valueTypeCustom) {
        parameter.control = false;
    }
    const qsizetype description = tree.firstChild(element, QStringLiteral("description"));
    if (description < 0) {
        error = QStringLiteral("Parameter %1 missing parameter description").arg(parameter.name);
        return false;
    }
    parameter.description = tree.text(description);
    parameter.updates = nonEmptyTexts(tree, tree.firstDescendant(element, QStringLiteral("updates")),
                                      QStringLiteral("update"));

    bool ok = true;
    tree.forEachDescendant(tree.firstDescendant(element, QStringLiteral("options")), QStringLiteral("option"),
                           [&](qsizetype optionElement) {
        CameraDefinition::Option option;
        ok = parseOption(tree, optionElement, parameter.name, option, error);
        if (ok) {
            parameter.options.append(option);
        }
        return ok;
    });
    if (!ok) {
        return false;
    }
    parameter.defaultText = optionalAttribute(tree, element, QStringLiteral("default"));
    parameter.minText = optionalAttribute(tree, element, QStringLiteral("min"));
    parameter.maxText = optionalAttribute(tree, element, QStringLiteral("max"));
    parameter.stepText = optionalAttribute(tree, element, QStringLiteral("step"));
    parameter.decimalPlacesText = optionalAttribute(tree, element, QStringLiteral("decimalPlaces"));
    parameter.unit = tree.attribute(element, QStringLiteral("unit"));
    return true;
}

// All or nothing: a section that fails part-way gives no settings at all.
bool parseParameters(const ElementTree &tree, qsizetype section, CameraDefinition &out, QString &error)
{
    QList<qsizetype> elements;
    tree.forEachDescendant(section, QStringLiteral("parameter"), [&](qsizetype element) {
        elements.append(element);
        return true;
    });
    QSet<QString> names;
    for (qsizetype element : std::as_const(elements)) {
        if (!tree.hasAttribute(element, QStringLiteral("name"))) {
            error = QStringLiteral("Parameter entry missing parameter name");
            return false;
        }
        CameraDefinition::Parameter parameter;
        if (!parseParameter(tree, element, parameter, error)) {
            return false;
        }
        if (names.contains(parameter.name)) {
            qCWarning(CameraDefinitionLog) << "Duplicate fact name:" << parameter.name;
            continue;
        }
        names.insert(parameter.name);
        // A Custom setting has no control of its own but is still listed as one.
        if (boolAttribute(tree, element, QStringLiteral("control"), true)) {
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
    ElementTree tree;
    QString parseError;
    qint64 line = 0;
    if (!tree.read(data, parseError, line)) {
        if (error) {
            *error = QStringLiteral("Unable to parse camera definition file on line: %1 %2").arg(line).arg(parseError);
        }
        return false;
    }
    const qsizetype definition = tree.firstDescendant(-1, QStringLiteral("definition"));
    const qsizetype model = tree.firstChild(definition, QStringLiteral("model"));
    const qsizetype vendor = tree.firstChild(definition, QStringLiteral("vendor"));
    if (definition < 0 || !tree.hasAttribute(definition, QStringLiteral("version")) || model < 0 || vendor < 0) {
        if (error) {
            *error = QStringLiteral("Unable to load camera constants from camera definition");
        }
        return false;
    }
    out.version = tree.attribute(definition, QStringLiteral("version")).toInt();
    out.model = tree.text(model);
    out.vendor = tree.text(vendor);

    const qsizetype parameters = tree.firstDescendant(-1, QStringLiteral("parameters"));
    out.hasParameters = parameters >= 0;
    if (out.hasParameters && !parseParameters(tree, parameters, out, out.parametersError)) {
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
