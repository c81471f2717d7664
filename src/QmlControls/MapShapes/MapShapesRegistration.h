#pragma once

namespace MapShapes {

// Registers the map shapes and the bounding cube in the QML module "ZVR"; call before
// loading QML.
void registerQmlTypes();

} // namespace MapShapes
