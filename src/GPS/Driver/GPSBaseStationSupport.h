#pragma once

#include "GPSHelper.h"

// The base-station settings the host writes before configure(); read in RtcmOnly mode.
class GPSBaseStationSupport : public GPSHelper
{
public:
    enum BaseStationMode : uint8_t { SurveyIn = 0, FixedPosition = 1 };

    using GPSHelper::GPSHelper;

    void setSurveyInSpecs(uint32_t accuracyLimitTenthMm, uint32_t minDurationS)
    {
        _baseStationMode = SurveyIn;
        _surveyInAccuracyLimit = accuracyLimitTenthMm;
        _surveyInMinDuration = minDurationS;
    }
    void setBasePosition(double latitudeDeg, double longitudeDeg, float altitudeM, float accuracyMm)
    {
        _baseStationMode = FixedPosition;
        _fixedLatitudeDeg = latitudeDeg;
        _fixedLongitudeDeg = longitudeDeg;
        _fixedAltitudeM = altitudeM;
        _fixedAccuracyMm = accuracyMm;
    }

protected:
    void _surveyReport(double latitude, double longitude, float altitude, uint32_t duration, uint8_t flags)
    {
        SurveyInReport report;
        report.latitudeDeg = latitude;
        report.longitudeDeg = longitude;
        report.altitudeM = altitude;
        report.meanAccuracyMm = 0;
        report.durationS = duration;
        report.flags = flags;
        _surveyInStatus(report);
    }

    uint8_t _baseStationMode = SurveyIn;
    uint32_t _surveyInAccuracyLimit = 0; // 0.1 mm
    uint32_t _surveyInMinDuration = 0;   // s; a running survey's elapsed seconds in some drivers
    double _fixedLatitudeDeg = 0;
    double _fixedLongitudeDeg = 0;
    float _fixedAltitudeM = 0;
    float _fixedAccuracyMm = 0;
};
