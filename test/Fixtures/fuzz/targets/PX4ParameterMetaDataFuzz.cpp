// PX4 parameter metadata files (compiled in, or a cached copy from a vehicle's component
// information), read through the parser the PX4 plugin uses, and each entry looked up.
#include "FuzzEnvironment.h"
#include "JsonParsing.h"
#include "PX4ParameterMetaData.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "PX4ParameterMetaData");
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
        PX4ParameterMetaData metaData;
        metaData.loadParameterFactMetaData(document);
        for (const QJsonValue &parameter : document.object().value(QStringLiteral("parameters")).toArray()) {
            const QString name = parameter.toObject().value(QStringLiteral("name")).toString();
            if (FactMetaData *fact = metaData.getMetaDataForFact(name, FactMetaData::valueTypeDouble)) {
                (void)fact->enumStrings();
                (void)fact->category();
            }
        }
    }
    // Release what duplicates left for deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
