#pragma once

namespace SetupControllers {

// Registers the setup pages' controllers of the ArduPilot and the shared pages with the
// QML module "ZVR".
void registerQmlTypes();

} // namespace SetupControllers
