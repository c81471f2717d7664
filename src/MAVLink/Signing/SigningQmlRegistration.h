#pragma once

namespace Signing {

// Registers the signing types in the runtime module "ZVR"; before any QML loads.
void registerQmlTypes();

} // namespace Signing
