#include "SDLJoystick.h"

#include "JoystickManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>

#include <SDL2/SDL.h>

#include <atomic>

ZVR_LOGGING_CATEGORY(SDLJoystickLog, "zvr.utilities.sdl.joystick")
ZVR_DECLARE_LOGGING_CATEGORY(JoystickSDLLog)

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
std::atomic<JoystickManager *> s_watchedManager{nullptr};

// SDL may call this on any thread; it only queues calls to the manager.
int eventWatcher(void *, SDL_Event *event)
{
    JoystickManager *manager = s_watchedManager.load();
    if (!manager || !event) {
        return 1;
    }
    const auto queue = [manager](auto &&call) { QMetaObject::invokeMethod(manager, call, Qt::QueuedConnection); };
    switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        qCDebug(JoystickSDLLog) << "Device event" << event->type;
        queue([manager] { manager->_checkForAddedOrRemovedJoysticks(); });
        break;
    case SDL_JOYBATTERYUPDATED: {
        const int id = event->jbattery.which;
        queue([manager, id] { manager->_handleBatteryUpdated(id); });
        break;
    }
    case SDL_CONTROLLERDEVICEREMAPPED: {
        const int id = event->cdevice.which;
        queue([manager, id] { manager->_handleGamepadRemapped(id); });
        break;
    }
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP: {
        const SDL_ControllerTouchpadEvent touch = event->ctouchpad;
        const bool down = event->type != SDL_CONTROLLERTOUCHPADUP;
        queue([manager, touch, down] {
            manager->_handleTouchpadEvent(touch.which, touch.touchpad, touch.finger, down, touch.x, touch.y, touch.pressure);
        });
        break;
    }
    case SDL_CONTROLLERSENSORUPDATE: {
        const SDL_ControllerSensorEvent sensor = event->csensor;
        queue([manager, sensor] {
            manager->_handleSensorUpdate(sensor.which, sensor.sensor, sensor.data[0], sensor.data[1], sensor.data[2]);
        });
        break;
    }
    default:
        break;
    }
    return 1;
}

} // namespace

namespace SDLJoystick {

bool init()
{
    qCDebug(SDLJoystickLog) << "Initializing SDL joystick subsystem";
    // SDL2 names of the hints this program relies on; unknown names are ignored by SDL.
    static const char *const hints[] = {
        "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "SDL_JOYSTICK_HIDAPI_STEAM", "SDL_JOYSTICK_HIDAPI_STEAMDECK",
        "SDL_JOYSTICK_HIDAPI", "SDL_JOYSTICK_HIDAPI_PS4", "SDL_JOYSTICK_HIDAPI_PS5",
        "SDL_JOYSTICK_HIDAPI_PS5_PLAYER_LED", "SDL_JOYSTICK_HIDAPI_XBOX", "SDL_JOYSTICK_HIDAPI_XBOX_360",
        "SDL_JOYSTICK_HIDAPI_XBOX_360_WIRELESS", "SDL_JOYSTICK_HIDAPI_JOY_CONS", "SDL_JOYSTICK_HIDAPI_SWITCH",
        "SDL_JOYSTICK_HIDAPI_SWITCH_HOME_LED", "SDL_JOYSTICK_HIDAPI_WII", "SDL_JOYSTICK_HIDAPI_WII_PLAYER_LED",
        "SDL_JOYSTICK_HIDAPI_GAMECUBE", "SDL_JOYSTICK_HIDAPI_8BITDO", "SDL_JOYSTICK_HIDAPI_FLYDIGI",
        "SDL_JOYSTICK_HIDAPI_LUNA", "SDL_JOYSTICK_HIDAPI_STADIA", "SDL_GAMECONTROLLER_SENSOR_FUSION",
        "SDL_JOYSTICK_THREAD", "SDL_JOYSTICK_ENHANCED_REPORTS"};
    for (const char *hint : hints) {
        SDL_SetHint(hint, "1");
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        qCWarning(SDLJoystickLog) << "Failed to initialize SDL:" << SDL_GetError();
        return false;
    }
    // Input is read from the devices, never from events: without this every stick movement
    // would build an event on the polling thread and queue it, unread, until the queue is full.
    for (const Uint32 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN,
                              SDL_JOYBUTTONUP, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN,
                              SDL_CONTROLLERBUTTONUP}) {
        SDL_EventState(type, SDL_IGNORE);
    }
    if (!loadMappingFile(QStringLiteral(":/gamecontrollerdb.txt"), "bundled database")) {
        qCWarning(SDLJoystickLog) << "Couldn't load bundled gamepad mapping database";
    }
    const QString userFile =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/gamecontrollerdb.txt");
    if (loadMappingFile(userFile, "user config")) {
        qCInfo(SDLJoystickLog) << "Loaded user gamepad mappings from" << userFile;
    }
    qCDebug(SDLJoystickLog) << "SDL joystick subsystem initialized successfully";
    return true;
}

void shutdown()
{
    qCDebug(SDLJoystickLog) << "Shutting down SDL joystick subsystem";
    if (SDL_WasInit(SDL_INIT_HAPTIC)) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    SDL_QuitSubSystem(kSubsystems);
}

bool loadMappingFile(const QString &path, const char *label)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    qCDebug(SDLJoystickLog) << "Loading gamepad mappings from" << label;
    QTextStream stream(&file);
    int count = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (SDL_GameControllerAddMapping(line.toLocal8Bit().constData()) == -1) {
            qCWarning(SDLJoystickLog) << "Couldn't add gamepad mapping:" << SDL_GetError();
            continue;
        }
        ++count;
    }
    qCDebug(SDLJoystickLog) << "Loaded" << count << "mappings from" << label;
    return true;
}

QString getNameForDeviceIndex(int deviceIndex)
{
    if (SDL_IsGameController(deviceIndex)) {
        const char *name = SDL_GameControllerNameForIndex(deviceIndex);
        if (name && *name) {
            return QString::fromUtf8(name);
        }
    }
    const char *name = SDL_JoystickNameForIndex(deviceIndex);
    return (name && *name) ? QString::fromUtf8(name) : QString();
}

int deviceIndexForInstanceId(int instanceId)
{
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) {
            return i;
        }
    }
    return -1;
}

void addEventWatch(JoystickManager *manager)
{
    s_watchedManager.store(manager);
    SDL_AddEventWatch(eventWatcher, nullptr);
}

void removeEventWatch()
{
    SDL_DelEventWatch(eventWatcher, nullptr);
    s_watchedManager.store(nullptr);
}

void pumpEvents()
{
    SDL_PumpEvents();
    SDL_JoystickUpdate();
    // The watch has seen every event as it was pushed; nothing reads the queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::pair<int, int> mappedAxisRange(const QString &mapping, const QString &element)
{
    for (const QString &pair : mapping.split(QLatin1Char(','))) {
        const int colon = pair.indexOf(QLatin1Char(':'));
        if (colon < 0 || pair.left(colon) != element) {
            continue;
        }
        const QString input = pair.mid(colon + 1);
        if (input.startsWith(QLatin1String("+a"))) {
            return {0, 32767};
        }
        if (input.startsWith(QLatin1String("-a"))) {
            return {-32768, 0};
        }
        break;
    }
    return {-32768, 32767};
}

static QVariantMap describeBind(const SDL_GameControllerButtonBind &bind, const QString &mapping, const char *element)
{
    QVariantMap result;
    switch (bind.bindType) {
    case SDL_CONTROLLER_BINDTYPE_BUTTON:
        result[QStringLiteral("valid")] = true;
        result[QStringLiteral("inputType")] = 1;
        result[QStringLiteral("inputButton")] = bind.value.button;
        break;
    case SDL_CONTROLLER_BINDTYPE_AXIS: {
        const auto [min, max] = mappedAxisRange(mapping, QString::fromLatin1(element ? element : ""));
        result[QStringLiteral("valid")] = true;
        result[QStringLiteral("inputType")] = 2;
        result[QStringLiteral("inputAxis")] = bind.value.axis;
        result[QStringLiteral("inputAxisMin")] = min;
        result[QStringLiteral("inputAxisMax")] = max;
        break;
    }
    case SDL_CONTROLLER_BINDTYPE_HAT:
        result[QStringLiteral("valid")] = true;
        result[QStringLiteral("inputType")] = 3;
        result[QStringLiteral("inputHat")] = bind.value.hat.hat;
        result[QStringLiteral("inputHatMask")] = bind.value.hat.hat_mask;
        break;
    default:
        result[QStringLiteral("valid")] = false;
        break;
    }
    return result;
}

static QString mappingOf(SDL_GameController *gamepad)
{
    char *mapping = SDL_GameControllerMapping(gamepad);
    const QString text = mapping ? QString::fromUtf8(mapping) : QString();
    SDL_free(mapping);
    return text;
}

QVariantMap axisBinding(SDL_GameController *gamepad, int gamepadAxis)
{
    if (!gamepad) {
        return {{QStringLiteral("valid"), false}};
    }
    const auto axis = static_cast<SDL_GameControllerAxis>(gamepadAxis);
    return describeBind(SDL_GameControllerGetBindForAxis(gamepad, axis), mappingOf(gamepad),
                        SDL_GameControllerGetStringForAxis(axis));
}

QVariantMap buttonBinding(SDL_GameController *gamepad, int gamepadButton)
{
    if (!gamepad) {
        return {{QStringLiteral("valid"), false}};
    }
    const auto button = static_cast<SDL_GameControllerButton>(gamepadButton);
    return describeBind(SDL_GameControllerGetBindForButton(gamepad, button), mappingOf(gamepad),
                        SDL_GameControllerGetStringForButton(button));
}

} // namespace SDLJoystick
