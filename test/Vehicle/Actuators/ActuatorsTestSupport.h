#pragma once

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>

#include "AppMessages.h"
#include "SimulatedVehicle.h"
#include "TestSourceTree.h"

// What the actuator tests share: the vehicle's parameters for every fixture, the fixtures
// themselves and an application that keeps what would be shown to the user.
namespace ActuatorsTestSupport {

inline QList<SimulatedVehicle::Parameter> vehicleParameters()
{
    QList<SimulatedVehicle::Parameter> parameters;
    const auto integer = [&parameters](const QString &name, int value) {
        parameters.append({name, MAV_PARAM_TYPE_INT32, value});
    };
    const auto real = [&parameters](const QString &name, float value) {
        parameters.append({name, MAV_PARAM_TYPE_REAL32, value});
    };
    integer(QStringLiteral("SYS_AUTOSTART"), 4001);
    integer(QStringLiteral("SYS_CTRL_ALLOC"), 1);
    integer(QStringLiteral("DSHOT_ON"), 1);
    integer(QStringLiteral("PWM_MAIN_EN"), 1);
    integer(QStringLiteral("CA_AIRFRAME"), 0);
    integer(QStringLiteral("CA_ROTOR_COUNT"), 4);
    // A PX4 quad X: front right and back left turn counter-clockwise.
    const float positions[4][3] = {{0.25f, 0.25f, 0.05f}, {-0.25f, -0.25f, 0.05f}, {0.25f, -0.25f, -0.05f},
                                   {-0.25f, 0.25f, -0.05f}};
    for (int i = 0; i < 4; ++i) {
        integer(QStringLiteral("PWM_MAIN_FUNC%1").arg(i + 1), 101 + i);
        integer(QStringLiteral("PWM_MAIN_DIS%1").arg(i + 1), 900);
        real(QStringLiteral("CA_ROTOR%1_PX").arg(i), positions[i][0]);
        real(QStringLiteral("CA_ROTOR%1_PY").arg(i), positions[i][1]);
        real(QStringLiteral("CA_ROTOR%1_PZ").arg(i), 0.0f);
        real(QStringLiteral("CA_ROTOR%1_KM").arg(i), positions[i][2]);
    }
    for (int i = 0; i < 2; ++i) {
        real(QStringLiteral("CA_ROTOR%1_AX").arg(i), i == 0 ? 0.0f : 0.3f);
        real(QStringLiteral("CA_ROTOR%1_AY").arg(i), i == 0 ? 0.0f : 0.2f);
        real(QStringLiteral("CA_ROTOR%1_AZ").arg(i), i == 0 ? -1.0f : 0.7f);
        integer(QStringLiteral("CA_ROTOR%1_TILT").arg(i), 0);
        integer(QStringLiteral("CA_SV_CS%1_TYPE").arg(i), 0);
        real(QStringLiteral("CA_SV_CS%1_TRQ_R").arg(i), 0.0f);
    }
    for (int i = 0; i < 5; ++i) {
        real(QStringLiteral("CA_SV%1_TRIM").arg(i), 0.1f * i);
    }
    integer(QStringLiteral("CA_SV_CS_COUNT"), 2);
    for (int i = 1; i <= 3; ++i) {
        integer(QStringLiteral("PWM_AUX_FUNC%1").arg(i), 0);
        real(QStringLiteral("PWM_AUX_FAIL%1").arg(i), i == 1 ? 0.5f : -2.0f);
    }
    integer(QStringLiteral("PWM_AUX_REV"), 5);
    return parameters;
}

inline QString fixturePath(const QString &name)
{
    return zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/") + name);
}

inline QJsonDocument fixture(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(file.readAll());
}

class Application : public QGuiApplication, public AppMessages::Receiver
{
public:
    Application(int &argc, char **argv) : QGuiApplication(argc, argv) {}
    void showAppMessage(const QString &message, const QString &) override { messages.append(message); }
    QStringList messages;
};

} // namespace ActuatorsTestSupport
