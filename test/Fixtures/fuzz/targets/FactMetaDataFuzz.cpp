// Fact metadata files (the settings groups' and a vehicle's), read through the loader
// the program uses, and the metadata they produce put to use.
#include "FactMetaData.h"
#include "FuzzEnvironment.h"

#include <QtCore/QObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FactMetaData");
    FuzzEnvironment::useArchiveMimeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("Fuzz.FactMetaData.json"));
    QObject parent;
    const QMap<QString, FactMetaData *> map = FactMetaData::createMapFromJsonFile(path, &parent);
    for (FactMetaData *metaData : map) {
        // What a fact asks of its metadata when it shows or takes a value.
        QVariant typed;
        QString error;
        (void)metaData->convertAndValidateRaw(metaData->rawDefaultValue(), false, typed, error);
        (void)metaData->convertAndValidateCooked(metaData->cookedMin(), false, typed, error);
        (void)metaData->convertAndValidateCooked(metaData->cookedMax(), true, typed, error);
        (void)metaData->rawTranslator()(metaData->rawMax());
        (void)metaData->cookedTranslator()(metaData->rawMin());
        (void)metaData->enumStrings();
        (void)metaData->bitmaskStrings();
        (void)metaData->decimalPlaces();
        (void)metaData->cookedUnits();
    }
    return 0;
}
