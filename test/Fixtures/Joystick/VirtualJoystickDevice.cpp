#include "VirtualJoystickDevice.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>

#include <SDL2/SDL.h>

bool VirtualJoystickDevice::initSdl()
{
    static const bool started = [] {
        // Headless: no window system, joystick and controller subsystems only.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    }();
    return started;
}

VirtualJoystickDevice::VirtualJoystickDevice(Kind kind, const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.name = utf8.constData();
    if (kind == Gamepad) {
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << 15) - 1;
    } else {
        desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
        desc.naxes = 4;
        desc.nbuttons = 10;
        desc.nhats = 2;
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        qWarning() << "SDL_JoystickAttachVirtualEx failed:" << SDL_GetError();
        return;
    }
    _instanceId = SDL_JoystickGetDeviceInstanceID(index);
    _joystick = SDL_JoystickOpen(index);
    if (!_joystick) {
        qWarning() << "SDL_JoystickOpen of the virtual device failed:" << SDL_GetError();
    }
}

VirtualJoystickDevice::~VirtualJoystickDevice()
{
    detach();
}

void VirtualJoystickDevice::setAxis(int axis, int value)
{
    if (_joystick) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, static_cast<Sint16>(value));
    }
}

void VirtualJoystickDevice::setButton(int button, bool down)
{
    if (_joystick) {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
}

void VirtualJoystickDevice::setHat(int hat, int value)
{
    if (_joystick) {
        SDL_JoystickSetVirtualHat(_joystick, hat, static_cast<Uint8>(value));
    }
}

void VirtualJoystickDevice::detach()
{
    if (!_joystick) {
        return;
    }
    SDL_LockJoysticks();
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == _instanceId) {
            index = i;
        }
    }
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    if (index >= 0) {
        SDL_JoystickDetachVirtual(index);
    }
    SDL_UnlockJoysticks();
}
