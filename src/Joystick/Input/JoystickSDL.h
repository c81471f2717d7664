#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QVariantList>

#include <atomic>

#include "Joystick.h"

struct _SDL_Joystick;
struct _SDL_GameController;
struct _SDL_Haptic;

// A joystick or gamepad that SDL reports. A gamepad shows its gamepad axes first, then the raw
// axes no gamepad axis is bound to; its buttons 0 to 25 are gamepad buttons, later ones raw.
class JoystickSDL : public Joystick
{
    Q_OBJECT

public:
    JoystickSDL(const QString &name, const QList<int> &gamepadAxes, const QList<int> &nonGamepadAxes, int buttonCount,
                int hatCount, int instanceId, QObject *parent = nullptr);
    ~JoystickSDL() override;

    // Main thread: the connected devices by unique name. Objects dropped or replaced since the
    // previous call are deleted later by this; false (and nothing changed) when SDL failed.
    static bool discover(QMap<QString, Joystick *> &joysticks);
    // Forgets every previously discovered object (the manager deleted them).
    static void clearRegistry();

    int instanceId() const { return _instanceId.load(); }
    Q_INVOKABLE QVariantList detectAxisDrift(int threshold = 8000) const;
    void cacheGyroscope(const QVector3D &data);
    void cacheAccelerometer(const QVector3D &data);

    bool requiresCalibration() const override { return !isGamepad(); }
    bool hasRumble() const override;
    bool hasRumbleTriggers() const override;
    bool hasLED() const override;
    QString guid() const override;
    quint16 vendorId() const override;
    quint16 productId() const override;
    QString serial() const override;
    QString deviceType() const override;
    int playerIndex() const override;
    void setPlayerIndex(int index) override;
    int batteryPercent() const override;
    QString powerState() const override;
    bool isGamepad() const override;
    QString gamepadType() const override;
    QString path() const override;
    bool isVirtual() const override;
    quint16 firmwareVersion() const override;
    QString connectionType() const override;
    int ballCount() const override;
    void rumble(quint16 lowFreq, quint16 highFreq, quint32 durationMs) override;
    void rumbleTriggers(quint16 left, quint16 right, quint32 durationMs) override;
    void setLED(quint8 red, quint8 green, quint8 blue) override;
    QString axisLabel(int axis) const override;
    QString buttonLabel(int button) const override;
    QString getMapping() const override;
    bool addMapping(const QString &mapping) override;
    bool hasGyroscope() const override;
    bool hasAccelerometer() const override;
    QVector3D gyroscopeData() const override;
    QVector3D accelerometerData() const override;
    int touchpadCount() const override;
    int touchpadFingerCount(int touchpad) const override;
    QVariantMap getTouchpadFinger(int touchpad, int finger) const override;
    QVariantMap getBall(int ball) const override;
    bool setGyroscopeEnabled(bool enabled) override;
    bool setAccelerometerEnabled(bool enabled) override;
    float gyroscopeDataRate() const override;
    float accelerometerDataRate() const override;
    bool sendEffect(const QByteArray &data) override;
    bool hasHaptic() const override;
    int hapticEffectsCount() const override;
    bool hapticRumbleSupported() const override;
    bool hapticRumbleInit() override;
    bool hapticRumblePlay(float strength, quint32 durationMs) override;
    void hapticRumbleStop() override;
    QVariantMap getAxisBinding(int axis) const override;
    QVariantMap getButtonBinding(int button) const override;
    bool hasButton(int button) const override;
    bool hasAxis(int axis) const override;
    QString realGamepadType() const override { return gamepadType(); }
    QString buttonLabelForType(int button) const override;
    QString getMappingForGUID(const QString &guid) const override;
    bool setVirtualAxis(int axis, int value) override;
    bool setVirtualButton(int button, bool down) override;
    bool setVirtualHat(int hat, quint8 value) override;
    bool setVirtualBall(int ball, int dx, int dy) override;
    bool setVirtualTouchpad(int touchpad, int finger, bool down, float x, float y, float pressure) override;
    bool sendVirtualSensorData(int sensorType, float x, float y, float z) override;
    bool hasRGBLED() const override { return hasLED(); }
    QString connectionState() const override { return connectionType(); }
    QVariantMap getAxisInitialState(int axis) const override;
    bool setMapping(const QString &mapping) override;

protected:
    bool _open() override;
    void _close() override;
    bool _update() override;
    bool _getButton(int button) const override;
    int _getAxisValue(int axis) const override;
    bool _getHat(int hat, int direction) const override;

private:
    void _setInstanceId(int id) { _instanceId.store(id); }
    // Device index of this device now, -1 when gone.
    int _deviceIndex() const;
    bool _checkVirtualJoystick(const char *operation) const;
    // Caller holds _handleMutex.
    bool _setSensorEnabled(int sensor, bool enabled, const char *what);
    bool _hapticRumbleInitLocked();
    void _closeHapticLocked();

    const QList<int> _gamepadAxes;
    const QList<int> _nonGamepadAxes;
    std::atomic<int> _instanceId;
    // Guards the handles: the polling thread opens and closes them while the main thread queries.
    mutable QMutex _handleMutex;
    _SDL_Joystick *_sdlJoystick = nullptr;
    _SDL_GameController *_sdlGamepad = nullptr;
    // Opened on first use of the haptic rumble, closed with the device.
    _SDL_Haptic *_sdlHaptic = nullptr;
    QVector3D _gyroCache;
    QVector3D _accelCache;
    std::atomic<bool> _gyroCached{false};
    std::atomic<bool> _accelCached{false};
    std::atomic<bool> _updateCompletePending{false};
};
