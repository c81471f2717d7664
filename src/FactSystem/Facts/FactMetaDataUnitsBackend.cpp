#include "FactMetaDataUnitsBackend.h"

#include "FactMetaData.h"

QVariant FactMetaDataUnitsBackend::toUserUnits(QmlUnitsConversion::Kind kind, const QVariant &value) const
{
    switch (kind) {
    case QmlUnitsConversion::HorizontalDistance: return FactMetaData::metersToAppSettingsHorizontalDistanceUnits(value);
    case QmlUnitsConversion::VerticalDistance: return FactMetaData::metersToAppSettingsVerticalDistanceUnits(value);
    case QmlUnitsConversion::Area: return FactMetaData::squareMetersToAppSettingsAreaUnits(value);
    case QmlUnitsConversion::Weight: return FactMetaData::gramsToAppSettingsWeightUnits(value);
    case QmlUnitsConversion::Speed: return FactMetaData::metersSecondToAppSettingsSpeedUnits(value);
    }
    return value;
}

QVariant FactMetaDataUnitsBackend::fromUserUnits(QmlUnitsConversion::Kind kind, const QVariant &value) const
{
    switch (kind) {
    case QmlUnitsConversion::HorizontalDistance: return FactMetaData::appSettingsHorizontalDistanceUnitsToMeters(value);
    case QmlUnitsConversion::VerticalDistance: return FactMetaData::appSettingsVerticalDistanceUnitsToMeters(value);
    case QmlUnitsConversion::Area: return FactMetaData::appSettingsAreaUnitsToSquareMeters(value);
    case QmlUnitsConversion::Weight: return FactMetaData::appSettingsWeightUnitsToGrams(value);
    case QmlUnitsConversion::Speed: return FactMetaData::appSettingsSpeedUnitsToMetersSecond(value);
    }
    return value;
}

QString FactMetaDataUnitsBackend::unitsString(QmlUnitsConversion::Kind kind) const
{
    switch (kind) {
    case QmlUnitsConversion::HorizontalDistance: return FactMetaData::appSettingsHorizontalDistanceUnitsString();
    case QmlUnitsConversion::VerticalDistance: return FactMetaData::appSettingsVerticalDistanceUnitsString();
    case QmlUnitsConversion::Area: return FactMetaData::appSettingsAreaUnitsString();
    case QmlUnitsConversion::Weight: return FactMetaData::appSettingsWeightUnitsString();
    case QmlUnitsConversion::Speed: return FactMetaData::appSettingsSpeedUnitsString();
    }
    return QString();
}
