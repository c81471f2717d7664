#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Joystick.h"

// Which buttons of a joystick are held now, for a page to show while it is open. It counts
// itself as a raw-input client of the joystick, so the joystick keeps polling (and flying, when
// enabled) as before; the polling thread's reports reach it queued on its own thread, and it
// announces only changes.
class JoystickButtonMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Joystick *joystick READ joystick WRITE setJoystick NOTIFY joystickChanged)
    Q_PROPERTY(QList<bool> pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(int buttonCount READ buttonCount NOTIFY joystickChanged)
    // The device has been opened and read: its handle-based answers (rumble, sensors,
    // touchpads) are meaningful from here while the monitor lives.
    Q_PROPERTY(bool deviceOpen READ deviceOpen NOTIFY deviceOpenChanged)

public:
    explicit JoystickButtonMonitor(QObject *parent = nullptr);
    ~JoystickButtonMonitor() override;

    static void registerQmlType();

    Joystick *joystick() const { return _joystick; }
    void setJoystick(Joystick *joystick);
    // One entry per button, hat directions after the physical buttons; all false until the
    // first report.
    QList<bool> pressed() const { return _pressed; }
    int buttonCount() const { return _joystick ? _joystick->buttonCount() : 0; }
    bool deviceOpen() const { return _deviceOpen; }
    Q_INVOKABLE bool isPressed(int button) const { return button >= 0 && button < _pressed.size() && _pressed.at(button); }

signals:
    void joystickChanged();
    void pressedChanged();
    void deviceOpenChanged();

private:
    void _release();
    void _rawInput(const QList<float> &axes, const QList<bool> &buttons);

    QPointer<Joystick> _joystick;
    QList<bool> _pressed;
    bool _deviceOpen = false;
};
