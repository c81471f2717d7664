// Parameter metadata files from a vehicle, with "{n}" patterns, and the lookups the
// parameter manager makes: every listed name and indexed names through the patterns.
#include "CompInfoParam.h"
#include "FuzzEnvironment.h"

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
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("Fuzz.parameter.json"));
    {
        CompInfoParam param(1, nullptr);
        param.setJson(path);
        const QJsonObject root = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size)).object();
        for (const QJsonValue &parameter : root.value(QStringLiteral("parameters")).toArray()) {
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
