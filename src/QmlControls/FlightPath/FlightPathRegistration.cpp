#include "FlightPathRegistration.h"

#include "FlightPathSegment.h"

#include <QtQml/qqml.h>

namespace FlightPath {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    // Made by plan items only; QML reads them and their segment types.
    qmlRegisterTypesAndRevisions<FlightPathSegment>("ZVR", 1);
}

} // namespace FlightPath
