#pragma once

#include "VehicleComponent.h"

#include <functional>

// The Wi-Fi bridge page.
class ESP8266Component : public VehicleComponent
{
    Q_OBJECT

public:
    ESP8266Component(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent = nullptr);

    QString name() const override { return _name; }
    QString description() const override;
    QString iconResource() const override;
    bool requiresSetup() const override { return false; }
    bool setupComplete() const override { return true; }
    QUrl setupSource() const override;
    QUrl summaryQmlSource() const override;
    QStringList setupCompleteChangedTriggerList() const override { return {}; }

    // The bridge is a component of its own: its parameters often arrive after the vehicle's,
    // once the pages are listed. True when those the page needs are all known.
    static bool bridgeKnown(Vehicle *vehicle);
    // Calls offer once, when the bridge becomes known (see bridgeKnown), while context lives.
    static void offerWhenKnown(Vehicle *vehicle, QObject *context, const std::function<void()> &offer);

private:
    const QString _name;
};
