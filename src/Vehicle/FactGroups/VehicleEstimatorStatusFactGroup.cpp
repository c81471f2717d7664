#include "VehicleEstimatorStatusFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleEstimatorStatusFactGroup::VehicleEstimatorStatusFactGroup(QObject *parent)
    : FactGroup(500, QStringLiteral(":/json/Vehicle/EstimatorStatusFactGroup.json"), parent)
    , _goodAttitudeEsimateFact(0, QStringLiteral("goodAttitudeEsimate"), FactMetaData::valueTypeBool)
    , _goodHorizVelEstimateFact(0, QStringLiteral("goodHorizVelEstimate"), FactMetaData::valueTypeBool)
    , _goodVertVelEstimateFact(0, QStringLiteral("goodVertVelEstimate"), FactMetaData::valueTypeBool)
    , _goodHorizPosRelEstimateFact(0, QStringLiteral("goodHorizPosRelEstimate"), FactMetaData::valueTypeBool)
    , _goodHorizPosAbsEstimateFact(0, QStringLiteral("goodHorizPosAbsEstimate"), FactMetaData::valueTypeBool)
    , _goodVertPosAbsEstimateFact(0, QStringLiteral("goodVertPosAbsEstimate"), FactMetaData::valueTypeBool)
    , _goodVertPosAGLEstimateFact(0, QStringLiteral("goodVertPosAGLEstimate"), FactMetaData::valueTypeBool)
    , _goodConstPosModeEstimateFact(0, QStringLiteral("goodConstPosModeEstimate"), FactMetaData::valueTypeBool)
    , _goodPredHorizPosRelEstimateFact(0, QStringLiteral("goodPredHorizPosRelEstimate"), FactMetaData::valueTypeBool)
    , _goodPredHorizPosAbsEstimateFact(0, QStringLiteral("goodPredHorizPosAbsEstimate"), FactMetaData::valueTypeBool)
    , _gpsGlitchFact(0, QStringLiteral("gpsGlitch"), FactMetaData::valueTypeBool)
    , _accelErrorFact(0, QStringLiteral("accelError"), FactMetaData::valueTypeBool)
    , _velRatioFact(0, QStringLiteral("velRatio"), FactMetaData::valueTypeFloat)
    , _horizPosRatioFact(0, QStringLiteral("horizPosRatio"), FactMetaData::valueTypeFloat)
    , _vertPosRatioFact(0, QStringLiteral("vertPosRatio"), FactMetaData::valueTypeFloat)
    , _magRatioFact(0, QStringLiteral("magRatio"), FactMetaData::valueTypeFloat)
    , _haglRatioFact(0, QStringLiteral("haglRatio"), FactMetaData::valueTypeFloat)
    , _tasRatioFact(0, QStringLiteral("tasRatio"), FactMetaData::valueTypeFloat)
    , _horizPosAccuracyFact(0, QStringLiteral("horizPosAccuracy"), FactMetaData::valueTypeFloat)
    , _vertPosAccuracyFact(0, QStringLiteral("vertPosAccuracy"), FactMetaData::valueTypeFloat)
{
    _addFact(&_goodAttitudeEsimateFact, _goodAttitudeEsimateFact.name());
    _addFact(&_goodHorizVelEstimateFact, _goodHorizVelEstimateFact.name());
    _addFact(&_goodVertVelEstimateFact, _goodVertVelEstimateFact.name());
    _addFact(&_goodHorizPosRelEstimateFact, _goodHorizPosRelEstimateFact.name());
    _addFact(&_goodHorizPosAbsEstimateFact, _goodHorizPosAbsEstimateFact.name());
    _addFact(&_goodVertPosAbsEstimateFact, _goodVertPosAbsEstimateFact.name());
    _addFact(&_goodVertPosAGLEstimateFact, _goodVertPosAGLEstimateFact.name());
    _addFact(&_goodConstPosModeEstimateFact, _goodConstPosModeEstimateFact.name());
    _addFact(&_goodPredHorizPosRelEstimateFact, _goodPredHorizPosRelEstimateFact.name());
    _addFact(&_goodPredHorizPosAbsEstimateFact, _goodPredHorizPosAbsEstimateFact.name());
    _addFact(&_gpsGlitchFact, _gpsGlitchFact.name());
    _addFact(&_accelErrorFact, _accelErrorFact.name());
    _addFact(&_velRatioFact, _velRatioFact.name());
    _addFact(&_horizPosRatioFact, _horizPosRatioFact.name());
    _addFact(&_vertPosRatioFact, _vertPosRatioFact.name());
    _addFact(&_magRatioFact, _magRatioFact.name());
    _addFact(&_haglRatioFact, _haglRatioFact.name());
    _addFact(&_tasRatioFact, _tasRatioFact.name());
    _addFact(&_horizPosAccuracyFact, _horizPosAccuracyFact.name());
    _addFact(&_vertPosAccuracyFact, _vertPosAccuracyFact.name());

    _velRatioFact.setRawValue(kNaN);
    _horizPosRatioFact.setRawValue(kNaN);
    _vertPosRatioFact.setRawValue(kNaN);
    _magRatioFact.setRawValue(kNaN);
    _haglRatioFact.setRawValue(kNaN);
    _tasRatioFact.setRawValue(kNaN);
    _horizPosAccuracyFact.setRawValue(kNaN);
    _vertPosAccuracyFact.setRawValue(kNaN);
}

void VehicleEstimatorStatusFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_ESTIMATOR_STATUS) {
        return;
    }
    mavlink_estimator_status_t status;
    mavlink_msg_estimator_status_decode(&message, &status);
    _goodAttitudeEsimateFact.setRawValue((status.flags & ESTIMATOR_ATTITUDE) != 0);
    _goodHorizVelEstimateFact.setRawValue((status.flags & ESTIMATOR_VELOCITY_HORIZ) != 0);
    _goodVertVelEstimateFact.setRawValue((status.flags & ESTIMATOR_VELOCITY_VERT) != 0);
    _goodHorizPosRelEstimateFact.setRawValue((status.flags & ESTIMATOR_POS_HORIZ_REL) != 0);
    _goodHorizPosAbsEstimateFact.setRawValue((status.flags & ESTIMATOR_POS_HORIZ_ABS) != 0);
    _goodVertPosAbsEstimateFact.setRawValue((status.flags & ESTIMATOR_POS_VERT_ABS) != 0);
    _goodVertPosAGLEstimateFact.setRawValue((status.flags & ESTIMATOR_POS_VERT_AGL) != 0);
    _goodConstPosModeEstimateFact.setRawValue((status.flags & ESTIMATOR_CONST_POS_MODE) != 0);
    _goodPredHorizPosRelEstimateFact.setRawValue((status.flags & ESTIMATOR_PRED_POS_HORIZ_REL) != 0);
    _goodPredHorizPosAbsEstimateFact.setRawValue((status.flags & ESTIMATOR_PRED_POS_HORIZ_ABS) != 0);
    _gpsGlitchFact.setRawValue((status.flags & ESTIMATOR_GPS_GLITCH) != 0);
    _accelErrorFact.setRawValue((status.flags & ESTIMATOR_ACCEL_ERROR) != 0);
    _velRatioFact.setRawValue(status.vel_ratio);
    _horizPosRatioFact.setRawValue(status.pos_horiz_ratio);
    _vertPosRatioFact.setRawValue(status.pos_vert_ratio);
    _magRatioFact.setRawValue(status.mag_ratio);
    _haglRatioFact.setRawValue(status.hagl_ratio);
    _tasRatioFact.setRawValue(status.tas_ratio);
    _horizPosAccuracyFact.setRawValue(status.pos_horiz_accuracy);
    _vertPosAccuracyFact.setRawValue(status.pos_vert_accuracy);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleEstimatorStatusFactGroup.cpp"
