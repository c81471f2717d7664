// PX4 parameter metadata files (compiled in, or a cached copy from a vehicle's component
// information), read through the parser the PX4 plugin uses, and each entry looked up.
#include "FuzzEnvironment.h"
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
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("Fuzz.PX4ParameterMetaData.json"));
    {
        PX4ParameterMetaData metaData;
        metaData.loadParameterFactMetaDataFile(path);
        const QJsonObject root = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), int(size))).object();
        for (const QJsonValue &parameter : root.value(QStringLiteral("parameters")).toArray()) {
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
