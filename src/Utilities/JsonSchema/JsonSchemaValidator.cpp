#include "JsonSchemaValidator.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <valijson/adapters/qtjson_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include <exception>
#include <memory>

ZVR_LOGGING_CATEGORY(JsonSchemaValidatorLog, "Utilities.Parsing.Json.Schema")

namespace {

// Schema resources cannot change while the program runs, so entries live until exit.
QHash<QString, std::shared_ptr<valijson::Schema>> &schemaCache()
{
    static QHash<QString, std::shared_ptr<valijson::Schema>> cache;
    return cache;
}

// Callers compare versions themselves, so the schema's version bounds are dropped.
QJsonObject withoutVersionBounds(QJsonObject root)
{
    if (!root.contains(QStringLiteral("properties"))) {
        return root;
    }
    QJsonObject properties = root.value(QStringLiteral("properties")).toObject();
    if (!properties.contains(QStringLiteral("version"))) {
        return root;
    }
    QJsonObject version = properties.value(QStringLiteral("version")).toObject();
    version.remove(QStringLiteral("minimum"));
    version.remove(QStringLiteral("maximum"));
    properties.insert(QStringLiteral("version"), version);
    root.insert(QStringLiteral("properties"), properties);
    return root;
}

// valijson names locations as "<root>", "[name]", "[index]"; turn them into RFC 6901.
QString jsonPointer(const std::vector<std::string> &context)
{
    QString pointer;
    for (const std::string &part : context) {
        QString token = QString::fromStdString(part);
        if (token == QLatin1String("<root>")) {
            continue;
        }
        if (token.startsWith(QLatin1Char('[')) && token.endsWith(QLatin1Char(']')) && token.size() >= 2) {
            token = token.mid(1, token.size() - 2);
        }
        token.replace(QLatin1Char('~'), QLatin1String("~0"));
        token.replace(QLatin1Char('/'), QLatin1String("~1"));
        pointer += QLatin1Char('/') + token;
    }
    return pointer;
}

std::shared_ptr<valijson::Schema> loadSchema(const QString &schemaPath, QString &errorString)
{
    QFile file(schemaPath);
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = QStringLiteral("Failed to open schema resource: %1").arg(schemaPath);
        return nullptr;
    }

    QJsonParseError parseError;
    const QJsonDocument schemaDoc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        errorString = QStringLiteral("Failed to parse schema %1: %2").arg(schemaPath, parseError.errorString());
        return nullptr;
    }
    if (!schemaDoc.isObject()) {
        errorString = QStringLiteral("Failed to load schema %1: %2")
                          .arg(schemaPath, QStringLiteral("the schema root is not an object"));
        return nullptr;
    }

    const QJsonValue adapted(withoutVersionBounds(schemaDoc.object()));
    auto schema = std::make_shared<valijson::Schema>();
    try {
        valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
        const valijson::adapters::QtJsonAdapter schemaAdapter(adapted);
        parser.populateSchema(schemaAdapter, *schema);
    } catch (const std::exception &e) {
        errorString = QStringLiteral("Failed to load schema %1: %2").arg(schemaPath, QString::fromUtf8(e.what()));
        return nullptr;
    }
    return schema;
}

} // namespace

namespace JsonSchemaValidator {

bool validate(const QJsonDocument &document, const QString &schemaPath, QString &errorString)
{
    errorString.clear();

    std::shared_ptr<valijson::Schema> schema = schemaCache().value(schemaPath);
    if (!schema) {
        schema = loadSchema(schemaPath, errorString);
        if (!schema) {
            return false;
        }
        schemaCache().insert(schemaPath, schema);
    }

    const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    valijson::ValidationResults results;
    bool valid = false;
    try {
        valijson::Validator validator(valijson::Validator::kStrongTypes);
        const valijson::adapters::QtJsonAdapter target(root);
        valid = validator.validate(*schema, target, &results);
    } catch (const std::exception &e) {
        // A pattern the regex engine rejects, for example, surfaces only here.
        errorString = QStringLiteral("Failed to validate against schema %1: %2")
                          .arg(schemaPath, QString::fromUtf8(e.what()));
        return false;
    }
    if (valid) {
        return true;
    }

    QStringList messages;
    valijson::ValidationResults::Error error;
    while (results.popError(error)) {
        messages.append(QStringLiteral("%1: %2").arg(jsonPointer(error.context), QString::fromStdString(error.description)));
    }
    errorString = messages.join(QStringLiteral("; "));
    return false;
}

} // namespace JsonSchemaValidator
