#pragma once

// The 3D view's scene types, made with Qt Quick 3D: the city's buildings, the ground mesh and
// its map texture, and the instanced mission and path markers.
namespace Viewer3DScene {

inline constexpr char kModuleUri[] = "Zelvaro.Viewer3D.Scene";

// Makes them known to QML in the module above: from the module's plugin, which the engine
// loads when the 3D view first imports it, and from tests that link the types.
void registerQmlTypes();

} // namespace Viewer3DScene
