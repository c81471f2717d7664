#include "Joystick.h"

Joystick::Joystick(const QString &name, QObject *parent)
    : QObject(parent)
    , _name(name)
{
}

Joystick::~Joystick() = default;

#include "moc_Joystick.cpp"
