#include "MapShapesRegistration.h"

#include "ZVRFenceCircle.h"
#include "ZVRFencePolygon.h"
#include "ZVRGeoBoundingCube.h"
#include "ZVRMapCircle.h"
#include "ZVRMapPolygon.h"
#include "ZVRMapPolyline.h"

#include <QtQml/qqml.h>

namespace MapShapes {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    // The polygon and the cube are reached through their owners, the circle may be made in QML.
    qmlRegisterTypesAndRevisions<ZVRMapPolygon, ZVRMapCircle, ZVRGeoBoundingCube>("ZVR", 1);
    // No elements of their own: QML reaches them through the properties of plan items.
    qRegisterMetaType<ZVRMapPolyline *>("ZVRMapPolyline*");
    qRegisterMetaType<ZVRFencePolygon *>("ZVRFencePolygon*");
    qRegisterMetaType<ZVRFenceCircle *>("ZVRFenceCircle*");
    qRegisterMetaType<ZVRQGeoCoordinate *>("ZVRQGeoCoordinate*");
}

} // namespace MapShapes
