#pragma once

namespace RCControllers {

// Registers the monitor and RC-to-parameter controllers in the QML module "ZVR"; call
// before loading QML that opens the parameter editor's dialogs.
void registerQmlTypes();

} // namespace RCControllers
