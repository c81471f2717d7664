#include "VehicleEKFStatusFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleEKFStatusFactGroup::VehicleEKFStatusFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/EKFStatusFactGroup.json"), parent)
    , _velocityVarianceFact(0, QStringLiteral("velocityVariance"), FactMetaData::valueTypeFloat)
    , _posHorizVarianceFact(0, QStringLiteral("posHorizVariance"), FactMetaData::valueTypeFloat)
    , _posVertVarianceFact(0, QStringLiteral("posVertVariance"), FactMetaData::valueTypeFloat)
    , _compassVarianceFact(0, QStringLiteral("compassVariance"), FactMetaData::valueTypeFloat)
    , _terrainAltVarianceFact(0, QStringLiteral("terrainAltVariance"), FactMetaData::valueTypeFloat)
    , _attitudeFact(0, QStringLiteral("attitude"), FactMetaData::valueTypeBool)
    , _velocityHorizFact(0, QStringLiteral("velocityHoriz"), FactMetaData::valueTypeBool)
    , _velocityVertFact(0, QStringLiteral("velocityVert"), FactMetaData::valueTypeBool)
    , _posHorizRelFact(0, QStringLiteral("posHorizRel"), FactMetaData::valueTypeBool)
    , _posHorizAbsFact(0, QStringLiteral("posHorizAbs"), FactMetaData::valueTypeBool)
    , _posVertAbsFact(0, QStringLiteral("posVertAbs"), FactMetaData::valueTypeBool)
    , _posVertAglFact(0, QStringLiteral("posVertAgl"), FactMetaData::valueTypeBool)
    , _constPosModeFact(0, QStringLiteral("constPosMode"), FactMetaData::valueTypeBool)
    , _predPosHorizRelFact(0, QStringLiteral("predPosHorizRel"), FactMetaData::valueTypeBool)
    , _predPosHorizAbsFact(0, QStringLiteral("predPosHorizAbs"), FactMetaData::valueTypeBool)
    , _gpsGlitchingFact(0, QStringLiteral("gpsGlitching"), FactMetaData::valueTypeBool)
    , _uninitializedFact(0, QStringLiteral("uninitialized"), FactMetaData::valueTypeBool)
{
    _addFact(&_velocityVarianceFact, _velocityVarianceFact.name());
    _addFact(&_posHorizVarianceFact, _posHorizVarianceFact.name());
    _addFact(&_posVertVarianceFact, _posVertVarianceFact.name());
    _addFact(&_compassVarianceFact, _compassVarianceFact.name());
    _addFact(&_terrainAltVarianceFact, _terrainAltVarianceFact.name());
    _addFact(&_attitudeFact, _attitudeFact.name());
    _addFact(&_velocityHorizFact, _velocityHorizFact.name());
    _addFact(&_velocityVertFact, _velocityVertFact.name());
    _addFact(&_posHorizRelFact, _posHorizRelFact.name());
    _addFact(&_posHorizAbsFact, _posHorizAbsFact.name());
    _addFact(&_posVertAbsFact, _posVertAbsFact.name());
    _addFact(&_posVertAglFact, _posVertAglFact.name());
    _addFact(&_constPosModeFact, _constPosModeFact.name());
    _addFact(&_predPosHorizRelFact, _predPosHorizRelFact.name());
    _addFact(&_predPosHorizAbsFact, _predPosHorizAbsFact.name());
    _addFact(&_gpsGlitchingFact, _gpsGlitchingFact.name());
    _addFact(&_uninitializedFact, _uninitializedFact.name());

    _velocityVarianceFact.setRawValue(kNaN);
    _posHorizVarianceFact.setRawValue(kNaN);
    _posVertVarianceFact.setRawValue(kNaN);
    _compassVarianceFact.setRawValue(kNaN);
    _terrainAltVarianceFact.setRawValue(kNaN);
}

void VehicleEKFStatusFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_EKF_STATUS_REPORT) {
        return;
    }
    mavlink_ekf_status_report_t report;
    mavlink_msg_ekf_status_report_decode(&message, &report);
    _velocityVarianceFact.setRawValue(report.velocity_variance);
    _posHorizVarianceFact.setRawValue(report.pos_horiz_variance);
    _posVertVarianceFact.setRawValue(report.pos_vert_variance);
    _compassVarianceFact.setRawValue(report.compass_variance);
    _terrainAltVarianceFact.setRawValue(report.terrain_alt_variance);
    _attitudeFact.setRawValue((report.flags & EKF_ATTITUDE) != 0);
    _velocityHorizFact.setRawValue((report.flags & EKF_VELOCITY_HORIZ) != 0);
    _velocityVertFact.setRawValue((report.flags & EKF_VELOCITY_VERT) != 0);
    _posHorizRelFact.setRawValue((report.flags & EKF_POS_HORIZ_REL) != 0);
    _posHorizAbsFact.setRawValue((report.flags & EKF_POS_HORIZ_ABS) != 0);
    _posVertAbsFact.setRawValue((report.flags & EKF_POS_VERT_ABS) != 0);
    _posVertAglFact.setRawValue((report.flags & EKF_POS_VERT_AGL) != 0);
    _constPosModeFact.setRawValue((report.flags & EKF_CONST_POS_MODE) != 0);
    _predPosHorizRelFact.setRawValue((report.flags & EKF_PRED_POS_HORIZ_REL) != 0);
    _predPosHorizAbsFact.setRawValue((report.flags & EKF_PRED_POS_HORIZ_ABS) != 0);
    _gpsGlitchingFact.setRawValue((report.flags & EKF_GPS_GLITCHING) != 0);
    _uninitializedFact.setRawValue((report.flags & EKF_UNINITIALIZED) != 0);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleEKFStatusFactGroup.cpp"
