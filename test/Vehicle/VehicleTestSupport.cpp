// The support's meta-objects compile here, with the tests' precompiled headers: a library of
// headers alone compiles its moc output without them.
#include "ConnectedSimulatedVehicle.h"
#include "TestFirmwarePlugin.h"

#include "moc_ConnectedSimulatedVehicle.cpp"
#include "moc_TestFirmwarePlugin.cpp"
