#include "APMSubMotorComponentController.h"

#include "Vehicle.h"

APMSubMotorComponentController::APMSubMotorComponentController(QObject *parent)
    : FactPanelController(parent)
{
    if (vehicle()) {
        connect(vehicle(), &Vehicle::textMessageReceived, this, &APMSubMotorComponentController::_handleNewMessages);
    }
}

void APMSubMotorComponentController::_handleNewMessages(int sysid, int componentid, int severity, const QString &text,
                                                        const QString &description)
{
    Q_UNUSED(sysid)
    Q_UNUSED(componentid)
    Q_UNUSED(severity)
    Q_UNUSED(description)
    if (!vehicle() || vehicle()->flightMode() != vehicle()->motorDetectionFlightMode()) {
        return;
    }
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("thruster")) || lower.contains(QLatin1String("motor"))) {
        _motorDetectionMessages += text + QLatin1Char('\n');
        emit motorDetectionMessagesChanged();
    }
}

#include "moc_APMSubMotorComponentController.cpp"
