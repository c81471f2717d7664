#include "Viewer3DScene.h"

#include "CityMapGeometry.h"
#include "Viewer3DInstancing.h"
#include "Viewer3DTerrainGeometry.h"
#include "Viewer3DTerrainTexture.h"

#include <QtQml/qqml.h>

namespace Viewer3DScene {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterType<CityMapGeometry>(kModuleUri, 1, 0, "CityMapGeometry");
    qmlRegisterType<Viewer3DInstancing>(kModuleUri, 1, 0, "Viewer3DInstancing");
    qmlRegisterType<Viewer3DTerrainTexture>(kModuleUri, 1, 0, "Viewer3DTerrainTexture");
    qmlRegisterType<Viewer3DTerrainGeometry>(kModuleUri, 1, 0, "Viewer3DTerrainGeometry");
}

} // namespace Viewer3DScene
