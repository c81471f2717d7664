// A camera definition file as a camera or a server sends it: read, localised and loaded
// into a camera's settings, then every setting changed to each of its options so the
// exclusions, range limits and conditions run. Nothing crashes and the camera is either
// basic or has an active list drawn from its settings.
#include "BrantelModCorePlugin.h"
#include "CameraDefinition.h"
#include "Fact.h"
#include "FuzzEnvironment.h"
#include "SettingsManager.h"
#include "VehicleCameraControl.h"

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CameraDefinition");
    SettingsManager::instance()->init();
    // The core plugin the camera asks for its options lives for the whole run.
    __lsan_disable();
    (void) BrantelModCorePlugin::instance();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = FuzzEnvironment::bytes(data, size);
    for (const char *locale : {"de_DE", "pt_BR"}) {
        QByteArray localized = text;
        (void) CameraDefinition::localize(localized, QString::fromLatin1(locale), nullptr, nullptr, 64 * 1024);
    }
    CameraDefinition definition;
    if (CameraDefinition::parse(text, definition, nullptr)) {
        for (const CameraDefinition::Parameter &parameter : definition.parameters) {
            for (const CameraDefinition::Option &option : parameter.options) {
                for (const CameraDefinition::RangeLimit &range : option.ranges) {
                    (void) CameraDefinition::evaluateCondition(range.condition, [](const QString &name) {
                        return name.size() % 2 ? std::optional<QString>(name) : std::nullopt;
                    });
                }
            }
        }
    }

    VehicleCameraControl camera(nullptr, nullptr, 100);
    emit camera.dataReady(text);
    const QStringList active = camera.activeSettings();
    for (const QString &name : active) {
        if (!camera.paramIO(name)) {
            std::abort();
        }
    }
    for (const QString &name : camera.factNames()) {
        Fact *fact = camera.getFact(name);
        const QVariantList values = fact->enumValues();
        for (const QVariant &value : values) {
            fact->containerSetRawValue(value);
            camera.factChanged(fact);
        }
    }
    return 0;
}
