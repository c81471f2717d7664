#include "JoystickSDL.h"

#include "JoystickManager.h"
#include "SDLJoystick.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <SDL2/SDL.h>

#include <cmath>

ZVR_LOGGING_CATEGORY(JoystickSDLLog, "Joystick.JoystickSDL")

namespace {

// Objects of the previous discovery by name; they survive from one discovery to the next.
QMap<QString, QPointer<JoystickSDL>> s_registry;

constexpr int kGamepadButtonSlots = 26;

// Device index of an instance id, taken under SDL's joystick lock.
int lockedDeviceIndex(int instanceId)
{
    SDL_LockJoysticks();
    const int index = SDLJoystick::deviceIndexForInstanceId(instanceId);
    SDL_UnlockJoysticks();
    return index;
}

QString guidText(SDL_JoystickGUID guid)
{
    char text[64] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof(text));
    return QString::fromLatin1(text);
}

} // namespace

JoystickSDL::JoystickSDL(const QString &name, const QList<int> &gamepadAxes, const QList<int> &nonGamepadAxes,
                         int buttonCount, int hatCount, int instanceId, QObject *parent)
    : Joystick(name, static_cast<int>(gamepadAxes.size() + nonGamepadAxes.size()), buttonCount, hatCount, parent)
    , _gamepadAxes(gamepadAxes)
    , _nonGamepadAxes(nonGamepadAxes)
    , _instanceId(instanceId)
{
}

JoystickSDL::~JoystickSDL()
{
    // The polling thread's last act is the virtual _close: it must end while this is complete.
    stop();
    qCDebug(JoystickSDLLog) << this;
}

bool JoystickSDL::discover(QMap<QString, Joystick *> &joysticks)
{
    qCDebug(JoystickSDLLog) << "Discovering joysticks";
    SDL_PumpEvents();
    SDL_JoystickUpdate();
    SDL_LockJoysticks();
    const int count = SDL_NumJoysticks();
    if (count < 0) {
        qCWarning(JoystickSDLLog) << "SDL_NumJoysticks failed:" << SDL_GetError();
        SDL_UnlockJoysticks();
        return false;
    }
    qCDebug(JoystickSDLLog) << "SDL_NumJoysticks returned" << count << "joysticks";

    QMap<QString, JoystickSDL *> result;
    QList<JoystickSDL *> dropped;
    QMap<QString, QPointer<JoystickSDL>> registry = s_registry;
    for (auto it = registry.begin(); it != registry.end();) {
        it = it.value().isNull() ? registry.erase(it) : std::next(it);
    }
    for (int index = 0; index < count; ++index) {
        const int id = SDL_JoystickGetDeviceInstanceID(index);
        QString baseName = SDLJoystick::getNameForDeviceIndex(index);
        if (baseName.isEmpty()) {
            baseName = QStringLiteral("Joystick %1").arg(id);
        }
        qCDebug(JoystickSDLLog) << "  [" << index << "] ID:" << id << "Name:" << baseName
                                << "IsGamepad:" << (SDL_IsGameController(index) ? "true" : "false");

        // The same device: same instance id. It keeps its name, suffix included.
        bool kept = false;
        for (auto it = registry.begin(); it != registry.end(); ++it) {
            if (it.value()->instanceId() != id) {
                continue;
            }
            const QString keptName = it.key();
            const QString keptBase = keptName.section(QStringLiteral(" #"), 0, 0);
            if (keptName == baseName || keptBase == baseName) {
                result.insert(keptName, it.value());
                registry.erase(it);
                kept = true;
            } else {
                dropped.append(it.value());
                registry.erase(it);
            }
            break;
        }
        if (kept) {
            continue;
        }
        // Re-plugged: a known name that no present device has taken yet.
        if (registry.contains(baseName) && !result.contains(baseName)) {
            JoystickSDL *replugged = registry.take(baseName);
            replugged->_setInstanceId(id);
            result.insert(baseName, replugged);
            continue;
        }
        QString key = baseName;
        for (int n = 2; result.contains(key) || registry.contains(key); ++n) {
            key = QStringLiteral("%1 #%2").arg(baseName).arg(n);
        }

        QList<int> gamepadAxes;
        QSet<int> drivenAxes;
        if (SDL_IsGameController(index)) {
            SDL_GameController *gamepad = SDL_GameControllerOpen(index);
            if (!gamepad) {
                qCWarning(JoystickSDLLog) << "Failed to open gamepad" << id << SDL_GetError();
                continue;
            }
            for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
                if (SDL_GameControllerHasAxis(gamepad, static_cast<SDL_GameControllerAxis>(axis))) {
                    gamepadAxes.append(axis);
                    const SDL_GameControllerButtonBind bind =
                        SDL_GameControllerGetBindForAxis(gamepad, static_cast<SDL_GameControllerAxis>(axis));
                    if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS) {
                        drivenAxes.insert(bind.value.axis);
                    }
                }
            }
            SDL_GameControllerClose(gamepad);
        }
        SDL_Joystick *joystick = SDL_JoystickOpen(index);
        if (!joystick) {
            qCWarning(JoystickSDLLog) << "Failed to open joystick" << id << SDL_GetError();
            continue;
        }
        QList<int> nonGamepadAxes;
        const int rawAxes = SDL_JoystickNumAxes(joystick);
        for (int axis = 0; axis < rawAxes; ++axis) {
            if (!drivenAxes.contains(axis)) {
                nonGamepadAxes.append(axis);
            }
        }
        const int buttons = std::max(SDL_JoystickNumButtons(joystick), 0);
        const int hats = std::max(SDL_JoystickNumHats(joystick), 0);
        SDL_JoystickClose(joystick);

        qCDebug(JoystickSDLLog) << "Creating JoystickSDL for" << key << "jid:" << id;
        result.insert(key, new JoystickSDL(key, gamepadAxes, nonGamepadAxes, buttons, hats, id));
    }

    qCDebug(JoystickSDLLog) << "Discovered" << result.size() << "joysticks:";
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        qCDebug(JoystickSDLLog) << "  " << it.key() << "instanceId:" << it.value()->instanceId();
    }
    for (const QPointer<JoystickSDL> &gone : std::as_const(registry)) {
        dropped.append(gone);
    }
    s_registry.clear();
    joysticks.clear();
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        s_registry.insert(it.key(), it.value());
        joysticks.insert(it.key(), it.value());
    }
    SDL_UnlockJoysticks();
    // Stopped before deletion, since the thread's last act calls into the complete object; and
    // only after SDL's lock is released, which that last act (closing the device) needs.
    for (JoystickSDL *gone : std::as_const(dropped)) {
        gone->stop();
        gone->deleteLater();
    }
    return true;
}

void JoystickSDL::clearRegistry()
{
    s_registry.clear();
}

int JoystickSDL::_deviceIndex() const
{
    return lockedDeviceIndex(_instanceId.load());
}

// ---- Polling thread ----

bool JoystickSDL::_open()
{
    const int index = _deviceIndex();
    QMutexLocker lock(&_handleMutex);
    if (index < 0) {
        qCWarning(JoystickSDLLog) << "SDL_JoystickOpen failed:" << "device gone";
        return false;
    }
    if (SDL_IsGameController(index)) {
        _sdlGamepad = SDL_GameControllerOpen(index);
        if (!_sdlGamepad) {
            qCWarning(JoystickSDLLog) << "SDL_OpenGamepad failed:" << SDL_GetError();
            return false;
        }
        _sdlJoystick = SDL_GameControllerGetJoystick(_sdlGamepad);
    } else {
        _sdlJoystick = SDL_JoystickOpen(index);
    }
    if (!_sdlJoystick) {
        qCWarning(JoystickSDLLog) << "SDL_JoystickOpen failed:" << SDL_GetError();
        if (_sdlGamepad) {
            SDL_GameControllerClose(_sdlGamepad);
            _sdlGamepad = nullptr;
        }
        return false;
    }
    qCDebug(JoystickSDLLog) << "Opened" << SDL_JoystickName(_sdlJoystick) << "joystick at" << _sdlJoystick;
    return true;
}

bool JoystickSDL::_update()
{
    if (_sdlJoystick && SDL_JoystickGetAttached(_sdlJoystick)) {
        if (_sdlGamepad) {
            SDL_GameControllerUpdate();
        } else {
            SDL_JoystickUpdate();
        }
        // SDL2 has no update-complete event: report each good update instead.
        // One report in flight at a time: a busy main thread is not flooded at the polling rate.
        // Only for a listener: each report wakes the main thread, at the polling rate.
        JoystickManager *manager = JoystickManager::existingInstance();
        static const QMetaMethod updateCompleteSignal = QMetaMethod::fromSignal(&Joystick::updateComplete);
        if (manager && isSignalConnected(updateCompleteSignal) && !_updateCompletePending.exchange(true)) {
            const int id = _instanceId.load();
            QMetaObject::invokeMethod(
                manager,
                [self = QPointer<JoystickSDL>(this), manager, id] {
                    if (self) {
                        self->_updateCompletePending.store(false);
                    }
                    manager->_handleUpdateComplete(id);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    qCWarning(JoystickSDLLog) << "Joystick disconnected during update:" << name();
    return false;
}

void JoystickSDL::_close()
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlJoystick) {
        qCWarning(JoystickSDLLog) << "Attempt to close null joystick!";
        return;
    }
    qCDebug(JoystickSDLLog) << "Closing joystick" << name() << "at" << _sdlJoystick;
    _closeHapticLocked();
    if (_sdlGamepad) {
        SDL_GameControllerClose(_sdlGamepad);
    } else {
        SDL_JoystickClose(_sdlJoystick);
    }
    _sdlGamepad = nullptr;
    _sdlJoystick = nullptr;
}

bool JoystickSDL::_getButton(int button) const
{
    if (button >= 0 && button < kGamepadButtonSlots && _sdlGamepad) {
        // SDL2 knows fewer gamepad buttons than the 26 slots; the rest read released.
        return button < SDL_CONTROLLER_BUTTON_MAX
               && SDL_GameControllerGetButton(_sdlGamepad, static_cast<SDL_GameControllerButton>(button));
    }
    if (button >= 0 && _sdlJoystick && button < SDL_JoystickNumButtons(_sdlJoystick)) {
        return SDL_JoystickGetButton(_sdlJoystick, button);
    }
    return false;
}

int JoystickSDL::_getAxisValue(int axis) const
{
    if (axis < 0) {
        return 0;
    }
    if (_sdlGamepad) {
        if (axis < _gamepadAxes.size()) {
            return SDL_GameControllerGetAxis(_sdlGamepad, static_cast<SDL_GameControllerAxis>(_gamepadAxes.at(axis)));
        }
        const qsizetype j = axis - _gamepadAxes.size();
        return j < _nonGamepadAxes.size() ? SDL_JoystickGetAxis(_sdlJoystick, _nonGamepadAxes.at(j)) : 0;
    }
    return _sdlJoystick ? SDL_JoystickGetAxis(_sdlJoystick, axis) : 0;
}

bool JoystickSDL::_getHat(int hat, int direction) const
{
    static const Uint8 masks[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
    if (direction < 0 || direction > 3 || !_sdlJoystick) {
        return false;
    }
    return (SDL_JoystickGetHat(_sdlJoystick, hat) & masks[direction]) != 0;
}

// ---- Device queries (main thread) ----

QVariantList JoystickSDL::detectAxisDrift(int threshold) const
{
    QList<int> values;
    {
        QMutexLocker lock(&_handleMutex);
        for (int i = 0; i < axisCount(); ++i) {
            values.append(_getAxisValue(i));
        }
    }
    QVariantList drifting;
    for (int i = 0; i < values.size(); ++i) {
        const int value = values.at(i);
        if (std::abs(value) > threshold) {
            drifting.append(QVariantMap{{QStringLiteral("axis"), i},
                                        {QStringLiteral("label"), axisLabel(i)},
                                        {QStringLiteral("value"), value},
                                        {QStringLiteral("percentage"), static_cast<int>(std::abs(value) * 100.0 / 32767.0 + 0.5)}});
        }
    }
    return drifting;
}

void JoystickSDL::cacheGyroscope(const QVector3D &data)
{
    _gyroCache = data;
    _gyroCached.store(true, std::memory_order_release);
}

void JoystickSDL::cacheAccelerometer(const QVector3D &data)
{
    _accelCache = data;
    _accelCached.store(true, std::memory_order_release);
}

bool JoystickSDL::hasRumble() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick && SDL_JoystickHasRumble(_sdlJoystick);
}

bool JoystickSDL::hasRumbleTriggers() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick && SDL_JoystickHasRumbleTriggers(_sdlJoystick);
}

bool JoystickSDL::hasLED() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick && SDL_JoystickHasLED(_sdlJoystick);
}

QString JoystickSDL::guid() const
{
    const int index = _deviceIndex();
    return index < 0 ? QString() : guidText(SDL_JoystickGetDeviceGUID(index));
}

quint16 JoystickSDL::vendorId() const
{
    const int index = _deviceIndex();
    return index < 0 ? 0 : SDL_JoystickGetDeviceVendor(index);
}

quint16 JoystickSDL::productId() const
{
    const int index = _deviceIndex();
    return index < 0 ? 0 : SDL_JoystickGetDeviceProduct(index);
}

QString JoystickSDL::serial() const
{
    QMutexLocker lock(&_handleMutex);
    const char *text = _sdlJoystick ? SDL_JoystickGetSerial(_sdlJoystick) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

QString JoystickSDL::deviceType() const
{
    const int index = _deviceIndex();
    if (index < 0) {
        return {};
    }
    switch (SDL_JoystickGetDeviceType(index)) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER: return QStringLiteral("Gamepad");
    case SDL_JOYSTICK_TYPE_WHEEL: return QStringLiteral("Wheel");
    case SDL_JOYSTICK_TYPE_ARCADE_STICK: return QStringLiteral("Arcade Stick");
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK: return QStringLiteral("Flight Stick");
    case SDL_JOYSTICK_TYPE_DANCE_PAD: return QStringLiteral("Dance Pad");
    case SDL_JOYSTICK_TYPE_GUITAR: return QStringLiteral("Guitar");
    case SDL_JOYSTICK_TYPE_DRUM_KIT: return QStringLiteral("Drum Kit");
    case SDL_JOYSTICK_TYPE_ARCADE_PAD: return QStringLiteral("Arcade Pad");
    case SDL_JOYSTICK_TYPE_THROTTLE: return QStringLiteral("Throttle");
    default: return QStringLiteral("Unknown");
    }
}

int JoystickSDL::playerIndex() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick ? SDL_JoystickGetPlayerIndex(_sdlJoystick) : -1;
}

void JoystickSDL::setPlayerIndex(int index)
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlJoystick) {
        qCDebug(JoystickSDLLog) << "Failed to set player index:" << "no open device";
        return;
    }
    SDL_JoystickSetPlayerIndex(_sdlJoystick, index);
    lock.unlock();
    emit playerIndexChanged();
}

int JoystickSDL::batteryPercent() const
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlJoystick) {
        return -1;
    }
    switch (SDL_JoystickCurrentPowerLevel(_sdlJoystick)) {
    case SDL_JOYSTICK_POWER_EMPTY: return 5;
    case SDL_JOYSTICK_POWER_LOW: return 20;
    case SDL_JOYSTICK_POWER_MEDIUM: return 70;
    case SDL_JOYSTICK_POWER_FULL: return 100;
    default: return -1;
    }
}

QString JoystickSDL::powerState() const
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlJoystick) {
        return {};
    }
    switch (SDL_JoystickCurrentPowerLevel(_sdlJoystick)) {
    case SDL_JOYSTICK_POWER_WIRED: return QStringLiteral("Wired");
    case SDL_JOYSTICK_POWER_EMPTY:
    case SDL_JOYSTICK_POWER_LOW:
    case SDL_JOYSTICK_POWER_MEDIUM:
    case SDL_JOYSTICK_POWER_FULL: return QStringLiteral("On Battery");
    default: return QStringLiteral("Unknown");
    }
}

bool JoystickSDL::isGamepad() const
{
    const int index = _deviceIndex();
    return index >= 0 && SDL_IsGameController(index);
}

QString JoystickSDL::gamepadType() const
{
    const int index = _deviceIndex();
    if (index < 0 || !SDL_IsGameController(index)) {
        return {};
    }
    switch (SDL_GameControllerTypeForIndex(index)) {
    case SDL_CONTROLLER_TYPE_XBOX360: return QStringLiteral("Xbox 360");
    case SDL_CONTROLLER_TYPE_XBOXONE: return QStringLiteral("Xbox One");
    case SDL_CONTROLLER_TYPE_PS3: return QStringLiteral("PS3");
    case SDL_CONTROLLER_TYPE_PS4: return QStringLiteral("PS4");
    case SDL_CONTROLLER_TYPE_PS5: return QStringLiteral("PS5");
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return QStringLiteral("Switch Pro");
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT: return QStringLiteral("Joy-Con (L)");
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT: return QStringLiteral("Joy-Con (R)");
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return QStringLiteral("Joy-Con Pair");
    case SDL_CONTROLLER_TYPE_VIRTUAL: return QStringLiteral("Virtual");
    case SDL_CONTROLLER_TYPE_AMAZON_LUNA: return QStringLiteral("Amazon Luna");
    case SDL_CONTROLLER_TYPE_GOOGLE_STADIA: return QStringLiteral("Google Stadia");
    case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD: return QStringLiteral("NVIDIA Shield");
    default: return QStringLiteral("Standard");
    }
}

QString JoystickSDL::path() const
{
    const int index = _deviceIndex();
    const char *text = index < 0 ? nullptr : SDL_JoystickPathForIndex(index);
    return text ? QString::fromUtf8(text) : QString();
}

bool JoystickSDL::isVirtual() const
{
    const int index = _deviceIndex();
    return index >= 0 && SDL_JoystickIsVirtual(index);
}

quint16 JoystickSDL::firmwareVersion() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick ? SDL_JoystickGetFirmwareVersion(_sdlJoystick) : 0;
}

QString JoystickSDL::connectionType() const
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlJoystick) {
        return {};
    }
    // SDL2 tells the connection only through the power level.
    return SDL_JoystickCurrentPowerLevel(_sdlJoystick) == SDL_JOYSTICK_POWER_WIRED ? QStringLiteral("Wired")
                                                                                  : QStringLiteral("Unknown");
}

int JoystickSDL::ballCount() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick ? std::max(SDL_JoystickNumBalls(_sdlJoystick), 0) : 0;
}

void JoystickSDL::rumble(quint16 lowFreq, quint16 highFreq, quint32 durationMs)
{
    QMutexLocker lock(&_handleMutex);
    int result = 0;
    if (_sdlGamepad) {
        result = SDL_GameControllerRumble(_sdlGamepad, lowFreq, highFreq, durationMs);
    } else if (_sdlJoystick) {
        result = SDL_JoystickRumble(_sdlJoystick, lowFreq, highFreq, durationMs);
    }
    if (result != 0) {
        qCDebug(JoystickSDLLog) << "Rumble failed:" << SDL_GetError();
    }
}

void JoystickSDL::rumbleTriggers(quint16 left, quint16 right, quint32 durationMs)
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlGamepad && SDL_GameControllerRumbleTriggers(_sdlGamepad, left, right, durationMs) != 0) {
        qCDebug(JoystickSDLLog) << "Trigger rumble failed:" << SDL_GetError();
    }
}

void JoystickSDL::setLED(quint8 red, quint8 green, quint8 blue)
{
    QMutexLocker lock(&_handleMutex);
    int result = 0;
    if (_sdlGamepad) {
        result = SDL_GameControllerSetLED(_sdlGamepad, red, green, blue);
    } else if (_sdlJoystick) {
        result = SDL_JoystickSetLED(_sdlJoystick, red, green, blue);
    }
    if (result != 0) {
        qCDebug(JoystickSDLLog) << "Set LED failed:" << SDL_GetError();
    }
}

QString JoystickSDL::axisLabel(int axis) const
{
    {
        QMutexLocker lock(&_handleMutex);
        if (_sdlGamepad && axis >= 0 && axis < _gamepadAxes.size()) {
            const char *text = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(_gamepadAxes.at(axis)));
            if (text) {
                return QString::fromLatin1(text);
            }
        }
    }
    const qsizetype j = axis - _gamepadAxes.size();
    if (axis >= 0 && j >= 0 && j < _nonGamepadAxes.size()) {
        return tr("Axis %1").arg(_nonGamepadAxes.at(j));
    }
    return tr("Axis %1").arg(axis);
}

QString JoystickSDL::buttonLabel(int button) const
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlGamepad && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX) {
        const char *text = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
        if (text) {
            return QString::fromLatin1(text);
        }
    }
    return tr("Button %1").arg(button);
}

QString JoystickSDL::buttonLabelForType(int button) const
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlGamepad || button < 0 || button > 3) {
        lock.unlock();
        return buttonLabel(button);
    }
    // SDL2 has no label query: the face buttons of the known families.
    static const char *const playStation[] = {"Cross", "Circle", "Square", "Triangle"};
    static const char *const nintendo[] = {"B", "A", "Y", "X"};
    static const char *const standard[] = {"A", "B", "X", "Y"};
    switch (SDL_GameControllerGetType(_sdlGamepad)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return tr(playStation[button]);
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return tr(nintendo[button]);
    default:
        return tr(standard[button]);
    }
}

QString JoystickSDL::getMapping() const
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlGamepad) {
        return {};
    }
    char *mapping = SDL_GameControllerMapping(_sdlGamepad);
    const QString text = mapping ? QString::fromUtf8(mapping) : QString();
    SDL_free(mapping);
    return text;
}

bool JoystickSDL::addMapping(const QString &mapping)
{
    if (mapping.isEmpty()) {
        return false;
    }
    const int result = SDL_GameControllerAddMapping(mapping.toLocal8Bit().constData());
    if (result == -1) {
        qCWarning(JoystickSDLLog) << "Failed to add gamepad mapping:" << SDL_GetError();
        return false;
    }
    qCDebug(JoystickSDLLog) << "Added gamepad mapping, result:" << result;
    return true;
}

bool JoystickSDL::setMapping(const QString &mapping)
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlGamepad || mapping.isEmpty()) {
        return false;
    }
    // SDL2 maps by GUID: a mapping for this device's GUID replaces its current one.
    if (SDL_GameControllerAddMapping(mapping.toLocal8Bit().constData()) == -1) {
        qCDebug(JoystickSDLLog) << "Failed to set gamepad mapping:" << SDL_GetError();
        return false;
    }
    return true;
}

QString JoystickSDL::getMappingForGUID(const QString &guid) const
{
    char *mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.toLatin1().constData()));
    const QString text = mapping ? QString::fromUtf8(mapping) : QString();
    SDL_free(mapping);
    return text;
}

bool JoystickSDL::hasGyroscope() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad && SDL_GameControllerHasSensor(_sdlGamepad, SDL_SENSOR_GYRO);
}

bool JoystickSDL::hasAccelerometer() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad && SDL_GameControllerHasSensor(_sdlGamepad, SDL_SENSOR_ACCEL);
}

QVector3D JoystickSDL::gyroscopeData() const
{
    if (_gyroCached.load(std::memory_order_acquire)) {
        return _gyroCache;
    }
    QMutexLocker lock(&_handleMutex);
    float data[3] = {};
    if (_sdlGamepad && SDL_GameControllerGetSensorData(_sdlGamepad, SDL_SENSOR_GYRO, data, 3) == 0) {
        return {data[0], data[1], data[2]};
    }
    return {};
}

QVector3D JoystickSDL::accelerometerData() const
{
    if (_accelCached.load(std::memory_order_acquire)) {
        return _accelCache;
    }
    QMutexLocker lock(&_handleMutex);
    float data[3] = {};
    if (_sdlGamepad && SDL_GameControllerGetSensorData(_sdlGamepad, SDL_SENSOR_ACCEL, data, 3) == 0) {
        return {data[0], data[1], data[2]};
    }
    return {};
}

int JoystickSDL::touchpadCount() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad ? SDL_GameControllerGetNumTouchpads(_sdlGamepad) : 0;
}

QVariantMap JoystickSDL::getAxisBinding(int axis) const
{
    const QVariantMap invalid{{QStringLiteral("valid"), false}};
    if (axis < 0) {
        return invalid;
    }
    {
        QMutexLocker lock(&_handleMutex);
        if (_sdlGamepad && axis < _gamepadAxes.size()) {
            return SDLJoystick::axisBinding(_sdlGamepad, _gamepadAxes.at(axis));
        }
    }
    const qsizetype j = axis - _gamepadAxes.size();
    if (j < 0 || j >= _nonGamepadAxes.size()) {
        return invalid;
    }
    return {{QStringLiteral("valid"), true},        {QStringLiteral("inputType"), 2},
            {QStringLiteral("inputAxis"), _nonGamepadAxes.at(j)}, {QStringLiteral("inputAxisMin"), -32768},
            {QStringLiteral("inputAxisMax"), 32767},  {QStringLiteral("direct"), true}};
}

QVariantMap JoystickSDL::getButtonBinding(int button) const
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlGamepad && button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX) {
        return SDLJoystick::buttonBinding(_sdlGamepad, button);
    }
    return {{QStringLiteral("valid"), false}};
}

bool JoystickSDL::hasButton(int button) const
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlGamepad) {
        return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX
               && SDL_GameControllerHasButton(_sdlGamepad, static_cast<SDL_GameControllerButton>(button));
    }
    return _sdlJoystick && button >= 0 && button < SDL_JoystickNumButtons(_sdlJoystick);
}

bool JoystickSDL::hasAxis(int axis) const
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlGamepad) {
        return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX
               && SDL_GameControllerHasAxis(_sdlGamepad, static_cast<SDL_GameControllerAxis>(axis));
    }
    return _sdlJoystick && axis >= 0 && axis < SDL_JoystickNumAxes(_sdlJoystick);
}

QVariantMap JoystickSDL::getAxisInitialState(int axis) const
{
    QMutexLocker lock(&_handleMutex);
    Sint16 state = 0;
    if (axis >= 0 && _sdlJoystick && SDL_JoystickGetAxisInitialState(_sdlJoystick, axis, &state)) {
        return {{QStringLiteral("valid"), true}, {QStringLiteral("value"), state}};
    }
    return {{QStringLiteral("valid"), false}, {QStringLiteral("value"), 0}};
}

bool JoystickSDL::_checkVirtualJoystick(const char *operation) const
{
    if (!_sdlJoystick) {
        qCWarning(JoystickSDLLog) << operation << "called with null joystick";
        return false;
    }
    if (!isVirtual()) {
        qCWarning(JoystickSDLLog) << operation << "called on non-virtual joystick:" << name();
        return false;
    }
    return true;
}

bool JoystickSDL::setVirtualAxis(int axis, int value)
{
    QMutexLocker lock(&_handleMutex);
    if (!_checkVirtualJoystick("setVirtualAxis")) {
        return false;
    }
    const bool ok = SDL_JoystickSetVirtualAxis(_sdlJoystick, axis, static_cast<Sint16>(value)) == 0;
    if (!ok) {
        qCDebug(JoystickSDLLog) << "Failed to set virtual axis" << axis << ":" << SDL_GetError();
    }
    return ok;
}

bool JoystickSDL::setVirtualButton(int button, bool down)
{
    QMutexLocker lock(&_handleMutex);
    if (!_checkVirtualJoystick("setVirtualButton")) {
        return false;
    }
    const bool ok = SDL_JoystickSetVirtualButton(_sdlJoystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
    if (!ok) {
        qCDebug(JoystickSDLLog) << "Failed to set virtual button" << button << ":" << SDL_GetError();
    }
    return ok;
}

bool JoystickSDL::setVirtualHat(int hat, quint8 value)
{
    QMutexLocker lock(&_handleMutex);
    if (!_checkVirtualJoystick("setVirtualHat")) {
        return false;
    }
    const bool ok = SDL_JoystickSetVirtualHat(_sdlJoystick, hat, value) == 0;
    if (!ok) {
        qCDebug(JoystickSDLLog) << "Failed to set virtual hat" << hat << ":" << SDL_GetError();
    }
    return ok;
}

int JoystickSDL::touchpadFingerCount(int touchpad) const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad ? std::max(SDL_GameControllerGetNumTouchpadFingers(_sdlGamepad, touchpad), 0) : 0;
}

QVariantMap JoystickSDL::getTouchpadFinger(int touchpad, int finger) const
{
    QMutexLocker lock(&_handleMutex);
    Uint8 down = 0;
    float x = 0;
    float y = 0;
    float pressure = 0;
    if (!_sdlGamepad || SDL_GameControllerGetTouchpadFinger(_sdlGamepad, touchpad, finger, &down, &x, &y, &pressure) != 0) {
        return {{QStringLiteral("valid"), false}};
    }
    return {{QStringLiteral("valid"), true}, {QStringLiteral("down"), down != 0}, {QStringLiteral("x"), x},
            {QStringLiteral("y"), y}, {QStringLiteral("pressure"), pressure}};
}

QVariantMap JoystickSDL::getBall(int ball) const
{
    QMutexLocker lock(&_handleMutex);
    int dx = 0;
    int dy = 0;
    if (!_sdlJoystick || SDL_JoystickGetBall(_sdlJoystick, ball, &dx, &dy) != 0) {
        return {{QStringLiteral("valid"), false}};
    }
    return {{QStringLiteral("valid"), true}, {QStringLiteral("dx"), dx}, {QStringLiteral("dy"), dy}};
}

bool JoystickSDL::_setSensorEnabled(int sensor, bool enabled, const char *what)
{
    const auto type = static_cast<SDL_SensorType>(sensor);
    if (!_sdlGamepad || !SDL_GameControllerHasSensor(_sdlGamepad, type)) {
        return false;
    }
    if (SDL_GameControllerSetSensorEnabled(_sdlGamepad, type, enabled ? SDL_TRUE : SDL_FALSE) != 0) {
        qCWarning(JoystickSDLLog) << "Failed to" << (enabled ? "enable" : "disable") << what << SDL_GetError();
        return false;
    }
    return true;
}

bool JoystickSDL::setGyroscopeEnabled(bool enabled)
{
    QMutexLocker lock(&_handleMutex);
    return _setSensorEnabled(SDL_SENSOR_GYRO, enabled, "gyroscope:");
}

bool JoystickSDL::setAccelerometerEnabled(bool enabled)
{
    QMutexLocker lock(&_handleMutex);
    return _setSensorEnabled(SDL_SENSOR_ACCEL, enabled, "accelerometer:");
}

float JoystickSDL::gyroscopeDataRate() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad ? SDL_GameControllerGetSensorDataRate(_sdlGamepad, SDL_SENSOR_GYRO) : 0.0f;
}

float JoystickSDL::accelerometerDataRate() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlGamepad ? SDL_GameControllerGetSensorDataRate(_sdlGamepad, SDL_SENSOR_ACCEL) : 0.0f;
}

bool JoystickSDL::sendEffect(const QByteArray &data)
{
    QMutexLocker lock(&_handleMutex);
    if (!_sdlGamepad || data.isEmpty()) {
        return false;
    }
    if (SDL_GameControllerSendEffect(_sdlGamepad, data.constData(), static_cast<int>(data.size())) != 0) {
        qCDebug(JoystickSDLLog) << "sendEffect failed:" << SDL_GetError();
        return false;
    }
    return true;
}

bool JoystickSDL::hasHaptic() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlJoystick && SDL_JoystickIsHaptic(_sdlJoystick) == SDL_TRUE;
}

int JoystickSDL::hapticEffectsCount() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlHaptic ? std::max(SDL_HapticNumEffects(_sdlHaptic), 0) : 0;
}

bool JoystickSDL::hapticRumbleSupported() const
{
    QMutexLocker lock(&_handleMutex);
    return _sdlHaptic && (SDL_HapticQuery(_sdlHaptic) & (SDL_HAPTIC_SINE | SDL_HAPTIC_LEFTRIGHT)) != 0;
}

bool JoystickSDL::hapticRumbleInit()
{
    QMutexLocker lock(&_handleMutex);
    return _hapticRumbleInitLocked();
}

bool JoystickSDL::_hapticRumbleInitLocked()
{
    if (_sdlHaptic) {
        return true;
    }
    if (!_sdlJoystick || SDL_JoystickIsHaptic(_sdlJoystick) != SDL_TRUE) {
        return false;
    }
    // The haptic subsystem starts on first use: most devices have none, and SDL counts the calls.
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        qCWarning(JoystickSDLLog) << "Failed to open haptic device:" << SDL_GetError();
        return false;
    }
    _sdlHaptic = SDL_HapticOpenFromJoystick(_sdlJoystick);
    if (!_sdlHaptic) {
        qCWarning(JoystickSDLLog) << "Failed to open haptic device:" << SDL_GetError();
        return false;
    }
    if (SDL_HapticRumbleInit(_sdlHaptic) != 0) {
        qCWarning(JoystickSDLLog) << "Failed to init haptic rumble:" << SDL_GetError();
        _closeHapticLocked();
        return false;
    }
    qCDebug(JoystickSDLLog) << "Haptic rumble initialized";
    return true;
}

bool JoystickSDL::hapticRumblePlay(float strength, quint32 durationMs)
{
    QMutexLocker lock(&_handleMutex);
    if (!_hapticRumbleInitLocked()) {
        return false;
    }
    if (SDL_HapticRumblePlay(_sdlHaptic, strength, durationMs) != 0) {
        qCWarning(JoystickSDLLog) << "Failed to play haptic rumble:" << SDL_GetError();
        return false;
    }
    return true;
}

void JoystickSDL::hapticRumbleStop()
{
    QMutexLocker lock(&_handleMutex);
    if (_sdlHaptic) {
        SDL_HapticRumbleStop(_sdlHaptic);
    }
}

void JoystickSDL::_closeHapticLocked()
{
    if (_sdlHaptic) {
        SDL_HapticClose(_sdlHaptic);
        _sdlHaptic = nullptr;
    }
}

// SDL2's virtual devices have no balls, touchpads or sensors.
bool JoystickSDL::setVirtualBall(int, int, int)
{
    qCWarning(JoystickSDLLog) << "setVirtualBall is not available with this SDL version";
    return false;
}

bool JoystickSDL::setVirtualTouchpad(int, int, bool, float, float, float)
{
    qCWarning(JoystickSDLLog) << "setVirtualTouchpad is not available with this SDL version";
    return false;
}

bool JoystickSDL::sendVirtualSensorData(int, float, float, float)
{
    qCWarning(JoystickSDLLog) << "sendVirtualSensorData is not available with this SDL version";
    return false;
}

#include "moc_JoystickSDL.cpp"
