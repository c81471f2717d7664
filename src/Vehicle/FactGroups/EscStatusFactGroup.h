#pragma once

#include "FactGroup.h"

// One electronic speed controller, from ESC_STATUS and ESC_INFO, which report four ESCs
// from their index on.
class EscStatusFactGroup : public FactGroupWithId
{
    Q_OBJECT
    Q_PROPERTY(Fact *rpm READ rpm CONSTANT)
    Q_PROPERTY(Fact *current READ current CONSTANT)
    Q_PROPERTY(Fact *voltage READ voltage CONSTANT)
    Q_PROPERTY(Fact *count READ count CONSTANT)
    Q_PROPERTY(Fact *connectionType READ connectionType CONSTANT)
    Q_PROPERTY(Fact *info READ info CONSTANT)
    Q_PROPERTY(Fact *failureFlags READ failureFlags CONSTANT)
    Q_PROPERTY(Fact *errorCount READ errorCount CONSTANT)
    Q_PROPERTY(Fact *temperature READ temperature CONSTANT)

public:
    explicit EscStatusFactGroup(uint32_t escIndex, QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_ESC_STATUS, MAVLINK_MSG_ID_ESC_INFO}; }

    Fact *rpm() { return &_rpmFact; }
    Fact *current() { return &_currentFact; }
    Fact *voltage() { return &_voltageFact; }
    Fact *count() { return &_countFact; }
    Fact *connectionType() { return &_connectionTypeFact; }
    Fact *info() { return &_infoFact; }
    Fact *failureFlags() { return &_failureFlagsFact; }
    Fact *errorCount() { return &_errorCountFact; }
    Fact *temperature() { return &_temperatureFact; }

private:
    // The element of the message's four-ESC arrays that is this ESC, or -1.
    int _position(uint8_t firstIndex) const;

    Fact _rpmFact;
    Fact _currentFact;
    Fact _voltageFact;
    Fact _countFact;
    Fact _connectionTypeFact;
    Fact _infoFact;
    Fact _failureFlagsFact;
    Fact _errorCountFact;
    Fact _temperatureFact;
};
