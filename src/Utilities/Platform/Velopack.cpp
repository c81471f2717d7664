#include "Velopack.h"

// This build carries no installer framework, so there are no hook invocations
// to handle: a normal start always continues.
extern "C" void vpkc_app_run(void *userData)
{
    (void)userData;
}
