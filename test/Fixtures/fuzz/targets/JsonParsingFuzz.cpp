// JSON files users and vehicles hand the program: plain or compressed bytes, the header
// checks and the translation walk of the program's own files.
#include "FuzzEnvironment.h"
#include "JsonParsing.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "JsonParsing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonDocument document;
    QString errorString;
    if (!JsonParsing::isJsonFile(FuzzEnvironment::bytes(data, size), document, errorString)) {
        return 0;
    }
    if (!document.isObject()) {
        return 0;
    }
    const QJsonObject object = document.object();
    int version = 0;
    (void)JsonParsing::validateExternalZVRJsonFile(object, QStringLiteral("Plan"), 1, 3, version, errorString);
    static const QList<JsonParsing::KeyValidateInfo> keys = {
        { "fileType", QJsonValue::String, true },
        { "version", QJsonValue::Double, true },
        { "groundStation", QJsonValue::String, false },
        { "items", QJsonValue::Array, false },
        { "value", QJsonValue::Null, false },
        { "any", QJsonValue::Undefined, false },
    };
    (void)JsonParsing::validateKeysStrict(object, keys, errorString);
    (void)JsonParsing::possibleNaNJsonValue(object.value(QStringLiteral("value")));

    // The file route of the program's own files: the header with whatever type the input
    // names, then the translation of marked texts through nested objects and arrays.
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.json"));
    const QString fileType = object.value(QStringLiteral("fileType")).toString();
    (void)JsonParsing::openInternalZVRJsonFile(path, fileType, 1, 2, version, errorString,
                                               { QStringLiteral("label"), QStringLiteral("shortDesc") },
                                               { QStringLiteral("name") });
    return 0;
}
