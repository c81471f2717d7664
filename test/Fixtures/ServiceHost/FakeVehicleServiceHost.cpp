// The host's meta-object compiles here, with the tests' precompiled headers: a library of a
// header alone compiles its moc output without them.
#include "FakeVehicleServiceHost.h"

#include "moc_FakeVehicleServiceHost.cpp"
