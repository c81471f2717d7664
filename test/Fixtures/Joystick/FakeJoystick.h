#pragma once

#include <QtCore/QMap>

#include <array>
#include <atomic>

#include "Joystick.h"
#include "JoystickManager.h"
#include "../TestWait.h"

// A joystick whose inputs a test sets from the main thread while the polling thread reads
// them; it can refuse to open or go away mid-run.
class FakeJoystick : public Joystick
{
    Q_OBJECT

public:
    static constexpr int kMaxInputs = 48;

    struct Features
    {
        bool gamepad = false;
        bool rumble = false;
        bool led = false;
        int touchpads = 0;
    };

    FakeJoystick(const QString &name, int axisCount, int buttonCount, int hatCount = 0, QObject *parent = nullptr)
        : Joystick(name, axisCount, buttonCount, hatCount, parent)
    {
        for (auto &value : _axes) {
            value.store(0);
        }
        for (auto &value : _buttons) {
            value.store(false);
        }
        for (auto &value : _hats) {
            value.store(0);
        }
    }
    ~FakeJoystick() override { stop(); }

    void setFeatures(const Features &features) { _features = features; }
    bool requiresCalibration() const override { return !_features.gamepad; }
    bool isGamepad() const override { return _features.gamepad; }
    bool hasRumble() const override { return _features.rumble; }
    bool hasLED() const override { return _features.led; }
    int touchpadCount() const override { return _features.touchpads; }
    int batteryPercent() const override { return _battery; }
    void setBatteryPercent(int percent)
    {
        _battery = percent;
        emit batteryStateChanged();
    }

    void setAxis(int axis, int value) { _axes.at(static_cast<size_t>(axis)).store(value); }
    void setButton(int button, bool down) { _buttons.at(static_cast<size_t>(button)).store(down); }
    // Bits 0 up, 1 down, 2 left, 3 right.
    void setHat(int hat, int directions) { _hats.at(static_cast<size_t>(hat)).store(directions); }
    void setOpenFails(bool fails) { _openFails.store(fails); }
    void setGone(bool gone) { _gone.store(gone); }
    int openCount() const { return _openCount.load(); }
    int updateCount() const { return _updateCount.load(); }

    // Waits until the polling loop has read the inputs at least `cycles` more times.
    bool waitCycles(int cycles, int timeoutMs = TestWait::kHangGuardMs);

protected:
    bool _open() override
    {
        _openCount.fetch_add(1);
        return !_openFails.load();
    }
    void _close() override {}
    bool _update() override
    {
        _updateCount.fetch_add(1);
        return !_gone.load();
    }
    bool _getButton(int button) const override { return _buttons.at(static_cast<size_t>(button)).load(); }
    int _getAxisValue(int axis) const override { return _axes.at(static_cast<size_t>(axis)).load(); }
    bool _getHat(int hat, int direction) const override
    {
        return (_hats.at(static_cast<size_t>(hat)).load() >> direction) & 1;
    }

private:
    Features _features;
    int _battery = -1;
    std::array<std::atomic<int>, kMaxInputs> _axes;
    std::array<std::atomic<bool>, kMaxInputs> _buttons;
    std::array<std::atomic<int>, kMaxInputs> _hats;
    std::atomic<bool> _openFails{false};
    std::atomic<bool> _gone{false};
    std::atomic<int> _openCount{0};
    std::atomic<int> _updateCount{0};
};

namespace JoystickTestSupport {

// Settings in a temporary folder and the settings manager started; once per test process.
bool initSettings();

// The manager without SDL, discovering the joysticks a test hands it (the manager owns them
// once they have been discovered; returning them again keeps them).
class FakeDiscovery
{
public:
    FakeDiscovery();
    ~FakeDiscovery();
    void setJoysticks(const QList<Joystick *> &joysticks);
    void setFails(bool fails) { _fails = fails; }
    // Sets the joysticks and rescans.
    void plug(const QList<Joystick *> &joysticks);

private:
    QMap<QString, Joystick *> _joysticks;
    bool _fails = false;
};

// A calibrated mode-2 layout over the first four axes: roll 0, pitch 1, yaw 2, throttle 3.
void calibrateFourAxes(Joystick *joystick);

} // namespace JoystickTestSupport
