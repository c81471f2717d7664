// A cached PX4 airframe metadata file as a firmware download may leave it: the catalogue
// either holds what a whole load gave or falls back to the compiled-in copy, and every
// picture it names is one of the program's own.
#include "AirframeComponentAirframes.h"
#include "FuzzEnvironment.h"
#include "PX4AirframeLoader.h"

#include <QtCore/QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "AirframeMetaData");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression ownPicture(QStringLiteral("^qrc:/qmlimages/Airframe/[A-Za-z0-9_-]+\\.svg$"));
    PX4AirframeLoader::resetForTest(FuzzEnvironment::writeInput(data, size, QStringLiteral("PX4AirframeFactMetaData.xml")));
    PX4AirframeLoader::loadAirframeMetaData();
    for (const AirframeComponentAirframes::TypeEntry *type : AirframeComponentAirframes::sortedTypes()) {
        if (!ownPicture.match(type->imageResource).hasMatch() || type->rgAirframeInfo.isEmpty()) {
            std::abort();
        }
    }
    // The catalogue is the program's for its lifetime; here each input gets a fresh one.
    AirframeComponentAirframes::clear();
    return 0;
}
