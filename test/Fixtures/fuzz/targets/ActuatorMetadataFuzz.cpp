// Actuator metadata files from a vehicle, parsed into the output tree and the mixer, with
// the model's update and the drawing's layout run over the result.
#include "Actuators.h"
#include "FuzzEnvironment.h"
#include "GeometryImage.h"

#include <QtCore/QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ActuatorMetadata");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Actuators actuators(nullptr, nullptr, nullptr);
    actuators.load(QStringLiteral("Fuzz.actuators.json"), QJsonDocument::fromJson(bytes));
    actuators.init();
    if (actuators.isInitialized()) {
        (void) actuators.mixer()->getFunctions(false);
        (void) GeometryImage::computeLayout(GeometryImage::VehicleGeometryImageProvider::instance()->actuators(),
                                            QSize(200, 200));
        (void) actuators.initMotorAssignment();
    }
    return 0;
}
