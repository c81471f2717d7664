// The link's meta-object compiles here, with the tests' precompiled headers: a library of a
// header alone compiles its moc output without them.
#include "TestLink.h"

#include "moc_TestLink.cpp"
