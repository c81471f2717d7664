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

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CameraDefinition");
    // The camera localises what it loads to the user's language: a language other than the
    // file's own sends translated definitions through the loader.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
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
    // A locale the file may name by its language only, and a small cap on what it may grow to.
    QByteArray localized = text;
    (void) CameraDefinition::localize(localized, QStringLiteral("pt_BR"), nullptr, nullptr, 64 * 1024);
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

    {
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
    }
    // The camera's one-shot requests would wait for a loop that never runs. Left alive, every
    // input ends with more memory held than it started with, and libFuzzer then runs a leak
    // check over the whole heap: most of the run's time went there.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        const QObjectList timers = dispatcher->children();
        for (QObject *timer : timers) {
            if (qstrcmp(timer->metaObject()->className(), "QSingleShotTimer") == 0) {
                delete timer;
            }
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
