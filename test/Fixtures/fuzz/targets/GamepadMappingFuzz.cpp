// A gamepad mapping line (as a user's mapping file or SDL gives it) through the lookup of
// the raw axis half that each gamepad element is bound to.
#include "FuzzEnvironment.h"
#include "SDLJoystick.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "GamepadMapping");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString mapping = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    for (const char *element : {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger", "a", ""}) {
        const auto [min, max] = SDLJoystick::mappedAxisRange(mapping, QString::fromLatin1(element));
        if (min > max || min < -32768 || max > 32767) {
            abort();
        }
    }
    return 0;
}
