#pragma once

namespace ZVRLocation {
// Registers the QML module "ZVR.Location" (maps and map items); a second call does nothing.
void registerQmlTypes();
}
