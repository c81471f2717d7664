#pragma once

#include <QtCore/QObject>

// The events protocol of one component of a vehicle. Until the component's events
// metadata is parsed it knows no groups, so it claims no health-and-arming checks.
class EventHandler : public QObject
{
    Q_OBJECT

public:
    explicit EventHandler(uint8_t componentId, QObject *parent = nullptr);

    uint8_t componentId() const { return _componentId; }

    // True when the component's metadata defines the health-and-arming-check group: its
    // pre-arm failures then arrive as events and the matching status texts are duplicates.
    bool healthAndArmingChecksSupported() const { return _healthAndArmingChecksSupported; }
    void setHealthAndArmingChecksSupported(bool supported) { _healthAndArmingChecksSupported = supported; }

private:
    const uint8_t _componentId;
    bool _healthAndArmingChecksSupported = false;
};
