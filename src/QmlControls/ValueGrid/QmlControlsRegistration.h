#pragma once

class QQmlEngine;

namespace QmlControls {

// Registers the native types of this component in the QML module "ZVR". Other
// components register theirs into the same module; call before loading QML.
void registerQmlTypes();

// Hands the two image providers to the engine, which owns them:
// "ZVRImages" first, then "coloredsvg".
void addImageProviders(QQmlEngine *engine);

} // namespace QmlControls
