// Preloaded into the program (LD_PRELOAD=build/libvirtual-stick.so) for trying remote piloting
// by hand on a computer with no joystick: when the program starts SDL's joystick subsystem, a
// virtual flight stick "Virtual Stick" is attached whose first two axes sweep slowly, so the
// channels it drives keep changing, and whose buttons are held one at a time in turn, a second
// each, so a button monitor shows them. With ZVR_VIRTUAL_STICK_INPUT naming a file, the stick has
// six axes, twelve buttons and a hat instead, set from that file's first line ("a1 … a6 b1 … b12
// hat", integers; the hat in SDL's bits, 1 up, 2 right, 4 down, 8 left), read every 50 ms, so
// calibrating and flying can be tried by hand. Test code only. It finds SDL's functions at run
// time and links no SDL itself, so other programs started with the same environment are untouched.

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

template<typename Function>
Function sdlFunction(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::atomic_bool stopSweep{false};
// Made once and never destroyed: the process may end without SDL being shut down.
std::thread *sweeper = nullptr;

void attachStick()
{
    const auto attach = sdlFunction<int (*)(const SDL_VirtualJoystickDesc *)>("SDL_JoystickAttachVirtualEx");
    const auto open = sdlFunction<SDL_Joystick *(*)(int)>("SDL_JoystickOpen");
    const auto setAxis = sdlFunction<int (*)(SDL_Joystick *, int, Sint16)>("SDL_JoystickSetVirtualAxis");
    const auto setButton = sdlFunction<int (*)(SDL_Joystick *, int, Uint8)>("SDL_JoystickSetVirtualButton");
    const auto setHat = sdlFunction<int (*)(SDL_Joystick *, int, Uint8)>("SDL_JoystickSetVirtualHat");
    if (!attach || !open || !setAxis || !setButton || !setHat) {
        std::fprintf(stderr, "virtual-stick: SDL's virtual joystick functions are missing\n");
        return;
    }
    const char *inputFile = std::getenv("ZVR_VIRTUAL_STICK_INPUT");
    const bool fromFile = inputFile && *inputFile;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = fromFile ? 6 : 4;
    desc.nbuttons = fromFile ? 12 : 10;
    desc.nhats = fromFile ? 1 : 0;
    desc.name = "Virtual Stick";
    const int index = attach(&desc);
    SDL_Joystick *stick = index >= 0 ? open(index) : nullptr;
    if (!stick) {
        std::fprintf(stderr, "virtual-stick: the virtual joystick could not be attached\n");
        return;
    }
    if (fromFile) {
        std::fprintf(stderr, "virtual-stick: \"Virtual Stick\" attached, state read from %s\n", inputFile);
        sweeper = new std::thread([stick, setAxis, setButton, setHat, path = std::string(inputFile),
                                   axes = desc.naxes, buttons = desc.nbuttons] {
            while (!stopSweep) {
                std::ifstream file(path);
                std::string line;
                if (file && std::getline(file, line)) {
                    std::istringstream words(line);
                    std::vector<long> values;
                    long value = 0;
                    while (words >> value) {
                        values.push_back(value);
                    }
                    for (int axis = 0; axis < axes && axis < int(values.size()); ++axis) {
                        setAxis(stick, axis, static_cast<Sint16>(std::clamp(values[size_t(axis)], -32768L, 32767L)));
                    }
                    for (int button = 0; button < buttons && axes + button < int(values.size()); ++button) {
                        setButton(stick, button, values[size_t(axes + button)] != 0 ? SDL_PRESSED : SDL_RELEASED);
                    }
                    if (axes + buttons < int(values.size())) {
                        setHat(stick, 0, static_cast<Uint8>(values[size_t(axes + buttons)] & 0x0f));
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        return;
    }
    std::fprintf(stderr, "virtual-stick: \"Virtual Stick\" attached, axes 0 and 1 sweeping, buttons held in turn\n");
    sweeper = new std::thread([stick, setAxis, setButton, buttons = desc.nbuttons] {
        const auto start = std::chrono::steady_clock::now();
        while (!stopSweep) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // One sweep every eight seconds; the second axis a quarter turn behind.
            const double phase = seconds * 2.0 * M_PI / 8.0;
            setAxis(stick, 0, static_cast<Sint16>(std::lround(32767.0 * std::sin(phase))));
            setAxis(stick, 1, static_cast<Sint16>(std::lround(32767.0 * std::cos(phase))));
            const int held = static_cast<int>(seconds) % buttons;
            for (int button = 0; button < buttons; ++button) {
                setButton(stick, button, button == held ? SDL_PRESSED : SDL_RELEASED);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}

} // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags)
{
    static const auto real = sdlFunction<int (*)(Uint32)>("SDL_InitSubSystem");
    const int result = real ? real(flags) : -1;
    if (result == 0 && (flags & SDL_INIT_JOYSTICK) != 0 && !sweeper) {
        attachStick();
    }
    return result;
}

// The sweep ends before SDL closes the stick under it.
void SDL_QuitSubSystem(Uint32 flags)
{
    static const auto real = sdlFunction<void (*)(Uint32)>("SDL_QuitSubSystem");
    if ((flags & SDL_INIT_JOYSTICK) != 0 && sweeper && sweeper->joinable()) {
        stopSweep = true;
        sweeper->join();
    }
    if (real) {
        real(flags);
    }
}

} // extern "C"
