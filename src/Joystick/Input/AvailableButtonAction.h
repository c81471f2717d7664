#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One entry of a joystick's action catalogue: a name and what down, repeat and up do.
class AvailableButtonAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString action READ action CONSTANT)
    Q_PROPERTY(bool canRepeat READ canRepeat CONSTANT)

public:
    using Function = std::function<void()>;

    AvailableButtonAction(const QString &name, Function pressed = {}, Function released = {}, Function repeat = {},
                          QObject *parent = nullptr);

    QString action() const { return _name; }
    bool canRepeat() const { return static_cast<bool>(_repeatFunction); }

    Function pressedFunction() const { return _pressedFunction; }
    Function repeatFunction() const { return _repeatFunction; }
    Function releasedFunction() const { return _releasedFunction; }

private:
    const QString _name;
    const Function _pressedFunction;
    const Function _releasedFunction;
    const Function _repeatFunction;
};
