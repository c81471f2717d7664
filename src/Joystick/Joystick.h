#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class JoystickSettings;

Q_MOC_INCLUDE("JoystickSettings.h")

// One joystick or gamepad: what it offers and its stored settings, and the signals its
// camera button actions emit (the int is the step direction). The SDL polling that fills it
// arrives with joystick input; until then its description is set by its creator.
class Joystick : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int axisCount READ axisCount CONSTANT)
    Q_PROPERTY(int buttonCount READ buttonCount CONSTANT)
    Q_PROPERTY(bool requiresCalibration READ requiresCalibration CONSTANT)
    Q_PROPERTY(bool isGamepad READ isGamepad CONSTANT)
    Q_PROPERTY(int batteryPercent READ batteryPercent NOTIFY batteryStateChanged)
    Q_PROPERTY(bool hasRumble READ hasRumble CONSTANT)
    Q_PROPERTY(bool hasRumbleTriggers READ hasRumbleTriggers CONSTANT)
    Q_PROPERTY(bool hasLED READ hasLED CONSTANT)
    Q_PROPERTY(JoystickSettings *settings READ settings CONSTANT)

public:
    struct Description
    {
        QString name;
        int axisCount = 0;
        int buttonCount = 0;
        bool gamepad = false;
        bool rumble = false;
        bool rumbleTriggers = false;
        bool led = false;
        bool gyroscope = false;
        bool accelerometer = false;
        int touchpadCount = 0;
    };

    explicit Joystick(const Description &description, QObject *parent = nullptr);
    ~Joystick() override;

    QString name() const { return _description.name; }
    int axisCount() const { return _description.axisCount; }
    int buttonCount() const { return _description.buttonCount; }
    // Gamepads report centred, calibrated axes.
    bool requiresCalibration() const { return !_description.gamepad; }
    bool isGamepad() const { return _description.gamepad; }
    bool hasRumble() const { return _description.rumble; }
    bool hasRumbleTriggers() const { return _description.rumbleTriggers; }
    bool hasLED() const { return _description.led; }
    bool hasGyroscope() const { return _description.gyroscope; }
    bool hasAccelerometer() const { return _description.accelerometer; }
    int touchpadCount() const { return _description.touchpadCount; }
    // Negative while unknown.
    int batteryPercent() const { return _batteryPercent; }
    void setBatteryPercent(int percent);

    JoystickSettings *settings() const { return _settings; }

signals:
    void batteryStateChanged();

    void stepZoom(int direction);
    void startContinuousZoom(int direction);
    void stopContinuousZoom();
    void stepFocus(int direction);
    void startContinuousFocus(int direction);
    void stopContinuousFocus();
    void stepCamera(int direction);
    void stepStream(int direction);
    void triggerCamera();
    void startVideoRecord();
    void stopVideoRecord();
    void toggleVideoRecord();

private:
    const Description _description;
    int _batteryPercent = -1;
    JoystickSettings *_settings = nullptr;
};
