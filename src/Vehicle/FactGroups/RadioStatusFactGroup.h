#pragma once

#include "FactGroup.h"

// The telemetry radio's link quality from RADIO_STATUS; a SiK radio's signal strengths
// are rescaled to dBm.
class RadioStatusFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *lrssi READ lrssi CONSTANT)
    Q_PROPERTY(Fact *rrssi READ rrssi CONSTANT)
    Q_PROPERTY(Fact *rxErrors READ rxErrors CONSTANT)
    Q_PROPERTY(Fact *fixed READ fixed CONSTANT)
    Q_PROPERTY(Fact *txBuffer READ txBuffer CONSTANT)
    Q_PROPERTY(Fact *lNoise READ lNoise CONSTANT)
    Q_PROPERTY(Fact *rNoise READ rNoise CONSTANT)

public:
    explicit RadioStatusFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_RADIO_STATUS}; }

    Fact *lrssi() { return &_lrssiFact; }
    Fact *rrssi() { return &_rrssiFact; }
    Fact *rxErrors() { return &_rxErrorsFact; }
    Fact *fixed() { return &_fixedFact; }
    Fact *txBuffer() { return &_txBufferFact; }
    Fact *lNoise() { return &_lNoiseFact; }
    Fact *rNoise() { return &_rNoiseFact; }

    // A SiK radio (system 51, component 68) reports 0..255; others report signed dBm.
    static int signalStrength(uint8_t sysid, uint8_t compid, uint8_t value);

private:
    Fact _lrssiFact;
    Fact _rrssiFact;
    Fact _rxErrorsFact;
    Fact _fixedFact;
    Fact _txBufferFact;
    Fact _lNoiseFact;
    Fact _rNoiseFact;
};
