// Settings override files ("*.settings" in the save path's Settings folder): read the
// way start-up reads them, each override applied to the shipped metadata of a setting of
// that name (or to a fresh one when no shipped setting has it).
#include "FactMetaData.h"
#include "FuzzEnvironment.h"
#include "SettingsManager.h"

#include <QtCore/QDir>
#include <QtCore/QHash>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Every shipped setting's metadata by name, loaded once.
QHash<QString, FactMetaData *> s_shipped;

constexpr FactMetaData::ValueType_t kTypes[] = {
    FactMetaData::valueTypeUint8, FactMetaData::valueTypeInt8,   FactMetaData::valueTypeUint16,
    FactMetaData::valueTypeInt16, FactMetaData::valueTypeUint32, FactMetaData::valueTypeInt32,
    FactMetaData::valueTypeUint64, FactMetaData::valueTypeInt64, FactMetaData::valueTypeFloat,
    FactMetaData::valueTypeDouble, FactMetaData::valueTypeString, FactMetaData::valueTypeBool,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SettingsOverride");
    FuzzEnvironment::useArchiveMimeTypes();
    static QObject owner;
    const QStringList groupFiles = QDir(QStringLiteral(":/json")).entryList({ QStringLiteral("*.SettingsGroup.json") });
    for (const QString &file : groupFiles) {
        const auto map = FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/") + file, &owner);
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            s_shipped.insert(it.key(), it.value());
        }
    }
    if (s_shipped.isEmpty()) {
        fprintf(stderr, "no settings metadata in the resources\n");
        abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("fuzz.settings"));
    SettingsManager::Overrides overrides;
    QString errorString;
    if (!SettingsManager::readSettingsFile(path, overrides, errorString)) {
        return 0;
    }
    for (auto group = overrides.cbegin(); group != overrides.cend(); ++group) {
        for (auto setting = group->cbegin(); setting != group->cend(); ++setting) {
            std::unique_ptr<FactMetaData> metaData;
            if (const FactMetaData *shipped = s_shipped.value(setting.key())) {
                metaData = std::make_unique<FactMetaData>(*shipped);
            } else {
                const auto type = kTypes[qHash(setting.key()) % std::size(kTypes)];
                metaData = std::make_unique<FactMetaData>(type, setting.key());
            }
            bool visible = true;
            SettingsManager::applyOverride(group.key(), setting.value(), *metaData, visible);
            // What the setting's fact then does with its default and range.
            QVariant typed;
            QString error;
            (void)metaData->convertAndValidateRaw(metaData->rawDefaultValue(), false, typed, error);
            (void)metaData->cookedDefaultValue();
            (void)metaData->cookedMin();
            (void)metaData->cookedMax();
            (void)metaData->enumStrings();
        }
    }
    return 0;
}
