#include "KMLSchemaValidator.h"

#include <QtCore/QFile>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>
#include <QtXml/QDomNodeList>

ZVR_LOGGING_CATEGORY(KMLSchemaValidatorLog, "Utilities.KMLSchemaValidator")

KMLSchemaValidator *KMLSchemaValidator::instance()
{
    // A function-local static is constructed once, even with concurrent first callers.
    static KMLSchemaValidator validator;
    return &validator;
}

KMLSchemaValidator::KMLSchemaValidator()
{
    loadSchema();
}

void KMLSchemaValidator::loadSchema()
{
    QFile file(QString::fromLatin1(kSchemaResource));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(KMLSchemaValidatorLog) << "Failed to open KML schema resource:" << kSchemaResource;
        return;
    }
    loadSchema(file.readAll());
}

void KMLSchemaValidator::loadSchema(const QByteArray &schema)
{
    _enumValues.clear();
    _elementNames.clear();

    // No namespace processing: the schema's declarations are matched by their unprefixed tag names.
    QDomDocument document;
    QString parseError;
    if (!document.setContent(schema, false, &parseError)) {
        qCWarning(KMLSchemaValidatorLog) << "Failed to parse KML schema:" << parseError;
        return;
    }
    const QDomElement root = document.documentElement();

    const QDomNodeList simpleTypes = root.elementsByTagName(QStringLiteral("simpleType"));
    for (int i = 0; i < simpleTypes.count(); ++i) {
        const QDomElement simpleType = simpleTypes.item(i).toElement();
        const QString name = simpleType.attribute(QStringLiteral("name"));
        if (name.isEmpty()) {
            continue;
        }
        const QDomElement restriction = simpleType.firstChildElement(QStringLiteral("restriction"));
        if (restriction.isNull()) {
            continue;
        }
        QStringList values;
        for (QDomElement enumeration = restriction.firstChildElement(QStringLiteral("enumeration"));
             !enumeration.isNull(); enumeration = enumeration.nextSiblingElement(QStringLiteral("enumeration"))) {
            const QString value = enumeration.attribute(QStringLiteral("value"));
            if (!value.isEmpty()) {
                values.append(value);
            }
        }
        if (!values.isEmpty()) {
            _enumValues.insert(name, values);
            qCDebug(KMLSchemaValidatorLog) << "Extracted enum type:" << name << "with values:" << values;
        }
    }

    const QDomNodeList elements = root.elementsByTagName(QStringLiteral("element"));
    for (int i = 0; i < elements.count(); ++i) {
        const QString name = elements.item(i).toElement().attribute(QStringLiteral("name"));
        if (!name.isEmpty()) {
            _elementNames.insert(name);
        }
    }

    qCDebug(KMLSchemaValidatorLog) << "Loaded KML schema with" << _enumValues.count() << "enum types and"
                                   << _elementNames.count() << "elements";
}

QStringList KMLSchemaValidator::enumValues(const QString &enumType) const
{
    return _enumValues.value(enumType);
}

bool KMLSchemaValidator::isValidEnumValue(const QString &enumType, const QString &value) const
{
    const auto it = _enumValues.constFind(enumType);
    return it == _enumValues.cend() || it->contains(value);
}
