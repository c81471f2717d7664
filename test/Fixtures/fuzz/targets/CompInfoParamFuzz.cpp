// Parameter metadata files from a vehicle, with "{n}" patterns, and the lookups the
// parameter manager makes: every listed name and indexed names through the patterns.
#include "CompInfoParam.h"
#include "FuzzEnvironment.h"
#include "JsonParsing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CompInfoParam");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes go through the JSON reading a metadata file gets (compressed or plain),
    // without a file: the file's reading is the Compression target's.
    QJsonDocument document;
    QString errorString;
    if (!JsonParsing::isJsonFile(FuzzEnvironment::bytes(data, size), document, errorString)) {
        return 0;
    }
    {
        CompInfoParam param(1, nullptr);
        param.setJsonDocument(document);
        for (const QJsonValue &parameter : document.object().value(QStringLiteral("parameters")).toArray()) {
            QString name = parameter.toObject().value(QStringLiteral("name")).toString();
            (void)param.factMetaDataForName(name, FactMetaData::valueTypeInt32);
            name.replace(QStringLiteral("{n}"), QStringLiteral("7"));
            FactMetaData *metaData = param.factMetaDataForName(name, FactMetaData::valueTypeFloat);
            (void)metaData->shortDescription();
            (void)metaData->enumStrings();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
