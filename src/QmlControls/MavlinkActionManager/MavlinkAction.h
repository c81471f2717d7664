#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <array>

class Vehicle;

// One user-defined MAV_CMD with its target component and seven parameters.
class MavlinkAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)

public:
    struct Data
    {
        QString label;
        QString description;
        int command = 60073;
        int componentId = 251;
        std::array<float, 7> params{};
    };

    explicit MavlinkAction(QObject *parent = nullptr);
    MavlinkAction(const Data &data, QObject *parent = nullptr);

    QString label() const { return _data.label; }
    QString description() const { return _data.description; }
    const Data &data() const { return _data; }

    // Hands the command to the vehicle's command queue; nothing without a vehicle.
    Q_INVOKABLE void sendTo(Vehicle *vehicle) const;

private:
    Data _data;
};
