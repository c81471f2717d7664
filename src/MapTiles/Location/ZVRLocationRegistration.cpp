#include "ZVRLocationRegistration.h"

#include "ZVRGeoServicePlugin.h"
#include "ZVRMap.h"
#include "ZVRMapItemGroup.h"
#include "ZVRMapQuickItem.h"
#include "ZVRMapShapes.h"

#include <QtQml/qqml.h>

namespace ZVRLocation {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    constexpr const char *uri = "ZVR.Location";
    qRegisterMetaType<ZVRMapType>("ZVRMapType");
    qRegisterMetaType<ZVRCameraCapabilities>("ZVRCameraCapabilities");
    qmlRegisterType<ZVRGeoServicePlugin>(uri, 1, 0, "Plugin");
    qmlRegisterType<ZVRMap>(uri, 1, 0, "Map");
    qmlRegisterType<ZVRMapQuickItem>(uri, 1, 0, "MapQuickItem");
    qmlRegisterType<ZVRMapPolylineItem>(uri, 1, 0, "MapPolyline");
    qmlRegisterType<ZVRMapPolygonItem>(uri, 1, 0, "MapPolygon");
    qmlRegisterType<ZVRMapCircleItem>(uri, 1, 0, "MapCircle");
    qmlRegisterType<ZVRMapRectangleItem>(uri, 1, 0, "MapRectangle");
    qmlRegisterType<ZVRMapItemGroup>(uri, 1, 0, "MapItemGroup");
    qmlRegisterType<ZVRMapItemView>(uri, 1, 0, "MapItemView");
    qmlRegisterUncreatableType<ZVRMapLineProperties>(uri, 1, 0, "MapLineProperties",
                                                     QStringLiteral("Reached through line or border"));
    qmlRegisterUncreatableType<ZVRMapItemBase>(uri, 1, 0, "MapItemBase", QStringLiteral("A base of the map items"));
}

} // namespace ZVRLocation
