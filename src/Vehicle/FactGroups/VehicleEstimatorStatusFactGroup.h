#pragma once

#include "FactGroup.h"

// The estimator's quality flags, innovation test ratios and accuracies from
// ESTIMATOR_STATUS; refreshed twice as often as the other groups.
class VehicleEstimatorStatusFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *goodAttitudeEstimate READ goodAttitudeEstimate CONSTANT)
    Q_PROPERTY(Fact *goodHorizVelEstimate READ goodHorizVelEstimate CONSTANT)
    Q_PROPERTY(Fact *goodVertVelEstimate READ goodVertVelEstimate CONSTANT)
    Q_PROPERTY(Fact *goodHorizPosRelEstimate READ goodHorizPosRelEstimate CONSTANT)
    Q_PROPERTY(Fact *goodHorizPosAbsEstimate READ goodHorizPosAbsEstimate CONSTANT)
    Q_PROPERTY(Fact *goodVertPosAbsEstimate READ goodVertPosAbsEstimate CONSTANT)
    Q_PROPERTY(Fact *goodVertPosAGLEstimate READ goodVertPosAGLEstimate CONSTANT)
    Q_PROPERTY(Fact *goodConstPosModeEstimate READ goodConstPosModeEstimate CONSTANT)
    Q_PROPERTY(Fact *goodPredHorizPosRelEstimate READ goodPredHorizPosRelEstimate CONSTANT)
    Q_PROPERTY(Fact *goodPredHorizPosAbsEstimate READ goodPredHorizPosAbsEstimate CONSTANT)
    Q_PROPERTY(Fact *gpsGlitch READ gpsGlitch CONSTANT)
    Q_PROPERTY(Fact *accelError READ accelError CONSTANT)
    Q_PROPERTY(Fact *velRatio READ velRatio CONSTANT)
    Q_PROPERTY(Fact *horizPosRatio READ horizPosRatio CONSTANT)
    Q_PROPERTY(Fact *vertPosRatio READ vertPosRatio CONSTANT)
    Q_PROPERTY(Fact *magRatio READ magRatio CONSTANT)
    Q_PROPERTY(Fact *haglRatio READ haglRatio CONSTANT)
    Q_PROPERTY(Fact *tasRatio READ tasRatio CONSTANT)
    Q_PROPERTY(Fact *horizPosAccuracy READ horizPosAccuracy CONSTANT)
    Q_PROPERTY(Fact *vertPosAccuracy READ vertPosAccuracy CONSTANT)

public:
    explicit VehicleEstimatorStatusFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_ESTIMATOR_STATUS}; }

    Fact *goodAttitudeEstimate() { return &_goodAttitudeEsimateFact; }
    Fact *goodHorizVelEstimate() { return &_goodHorizVelEstimateFact; }
    Fact *goodVertVelEstimate() { return &_goodVertVelEstimateFact; }
    Fact *goodHorizPosRelEstimate() { return &_goodHorizPosRelEstimateFact; }
    Fact *goodHorizPosAbsEstimate() { return &_goodHorizPosAbsEstimateFact; }
    Fact *goodVertPosAbsEstimate() { return &_goodVertPosAbsEstimateFact; }
    Fact *goodVertPosAGLEstimate() { return &_goodVertPosAGLEstimateFact; }
    Fact *goodConstPosModeEstimate() { return &_goodConstPosModeEstimateFact; }
    Fact *goodPredHorizPosRelEstimate() { return &_goodPredHorizPosRelEstimateFact; }
    Fact *goodPredHorizPosAbsEstimate() { return &_goodPredHorizPosAbsEstimateFact; }
    Fact *gpsGlitch() { return &_gpsGlitchFact; }
    Fact *accelError() { return &_accelErrorFact; }
    Fact *velRatio() { return &_velRatioFact; }
    Fact *horizPosRatio() { return &_horizPosRatioFact; }
    Fact *vertPosRatio() { return &_vertPosRatioFact; }
    Fact *magRatio() { return &_magRatioFact; }
    Fact *haglRatio() { return &_haglRatioFact; }
    Fact *tasRatio() { return &_tasRatioFact; }
    Fact *horizPosAccuracy() { return &_horizPosAccuracyFact; }
    Fact *vertPosAccuracy() { return &_vertPosAccuracyFact; }

private:
    Fact _goodAttitudeEsimateFact;
    Fact _goodHorizVelEstimateFact;
    Fact _goodVertVelEstimateFact;
    Fact _goodHorizPosRelEstimateFact;
    Fact _goodHorizPosAbsEstimateFact;
    Fact _goodVertPosAbsEstimateFact;
    Fact _goodVertPosAGLEstimateFact;
    Fact _goodConstPosModeEstimateFact;
    Fact _goodPredHorizPosRelEstimateFact;
    Fact _goodPredHorizPosAbsEstimateFact;
    Fact _gpsGlitchFact;
    Fact _accelErrorFact;
    Fact _velRatioFact;
    Fact _horizPosRatioFact;
    Fact _vertPosRatioFact;
    Fact _magRatioFact;
    Fact _haglRatioFact;
    Fact _tasRatioFact;
    Fact _horizPosAccuracyFact;
    Fact _vertPosAccuracyFact;
};
