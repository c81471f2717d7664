#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>

class JoystickManager;
struct _SDL_GameController;

// The once-per-process layer between the joystick subsystem and SDL: hints, start and stop,
// gamepad mappings, device names, binding descriptions and the event watch.
namespace SDLJoystick {

// Main thread, once. False when SDL's joystick subsystems did not start.
bool init();
void shutdown();
// Reads one mapping file; false when it could not be opened.
bool loadMappingFile(const QString &path, const char *label);
// Gamepad name, else joystick name, else empty, for a device index.
QString getNameForDeviceIndex(int deviceIndex);
// Device index of an instance id, -1 when the device is gone. Caller holds SDL_LockJoysticks.
int deviceIndexForInstanceId(int instanceId);

// SDL events become queued calls on the manager while the watch is installed.
void addEventWatch(JoystickManager *manager);
void removeEventWatch();
void pumpEvents();

// The binding description of a gamepad axis or button: {"valid": false} when there is none.
QVariantMap axisBinding(_SDL_GameController *gamepad, int gamepadAxis);
QVariantMap buttonBinding(_SDL_GameController *gamepad, int gamepadButton);
// The half of a raw axis that a mapping string binds ("+a2" upper, "-a2" lower, else full),
// for the element named `element`; {min, max}.
std::pair<int, int> mappedAxisRange(const QString &mapping, const QString &element);

} // namespace SDLJoystick
