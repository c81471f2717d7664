#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QString>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(JsonSchemaValidatorLog)

namespace JsonSchemaValidator {

// Checks document against the JSON Schema (draft 7) at schemaPath, normally a
// resource. On failure errorString holds "<JSON pointer>: <reason>" items joined
// by "; ". Schemas are parsed once and cached; not safe for concurrent calls.
bool validate(const QJsonDocument &document, const QString &schemaPath, QString &errorString);

} // namespace JsonSchemaValidator
