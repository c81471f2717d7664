#include "JoystickButtonMonitor.h"

#include <QtQml/QQmlEngine>

#include <utility>

JoystickButtonMonitor::JoystickButtonMonitor(QObject *parent)
    : QObject(parent)
{
}

JoystickButtonMonitor::~JoystickButtonMonitor()
{
    _release();
}

void JoystickButtonMonitor::registerQmlType()
{
    qmlRegisterType<JoystickButtonMonitor>("ZVR", 1, 0, "JoystickButtonMonitor");
}

void JoystickButtonMonitor::setJoystick(Joystick *joystick)
{
    if (joystick == _joystick) {
        return;
    }
    _release();
    const bool wasOpen = std::exchange(_deviceOpen, false);
    _joystick = joystick;
    _pressed = QList<bool>(joystick ? joystick->buttonCount() : 0, false);
    if (joystick) {
        // Emitted on the polling thread: queued, since this lives on the page's thread.
        connect(joystick, &Joystick::rawInputChanged, this, &JoystickButtonMonitor::_rawInput, Qt::QueuedConnection);
        joystick->startRawInputCapture();
    }
    emit joystickChanged();
    emit pressedChanged();
    if (wasOpen) {
        emit deviceOpenChanged();
    }
}

void JoystickButtonMonitor::_release()
{
    if (!_joystick) {
        return;
    }
    disconnect(_joystick, &Joystick::rawInputChanged, this, &JoystickButtonMonitor::_rawInput);
    _joystick->stopRawInputCapture();
    _joystick = nullptr;
}

void JoystickButtonMonitor::_rawInput(const QList<float> &, const QList<bool> &buttons)
{
    // A report still queued from a joystick this no longer follows has the wrong size.
    if (buttons.size() != _pressed.size()) {
        return;
    }
    if (!std::exchange(_deviceOpen, true)) {
        emit deviceOpenChanged();
    }
    if (buttons == _pressed) {
        return;
    }
    _pressed = buttons;
    emit pressedChanged();
}

#include "moc_JoystickButtonMonitor.cpp"
