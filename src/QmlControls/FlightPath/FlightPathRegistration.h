#pragma once

namespace FlightPath {

// Registers the flight path segment in the QML module "ZVR"; call before loading QML.
void registerQmlTypes();

} // namespace FlightPath
