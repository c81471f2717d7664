#include "QmlUnitsConversion.h"

namespace {

class SIBackend : public QmlUnitsConversion::Backend
{
public:
    QVariant toUserUnits(QmlUnitsConversion::Kind, const QVariant &value) const override { return value; }
    QVariant fromUserUnits(QmlUnitsConversion::Kind, const QVariant &value) const override { return value; }
    QString unitsString(QmlUnitsConversion::Kind kind) const override
    {
        switch (kind) {
        case QmlUnitsConversion::Area:
            return QStringLiteral("m^2");
        case QmlUnitsConversion::Weight:
            return QStringLiteral("g");
        case QmlUnitsConversion::Speed:
            return QStringLiteral("m/s");
        case QmlUnitsConversion::HorizontalDistance:
        case QmlUnitsConversion::VerticalDistance:
            break;
        }
        return QStringLiteral("m");
    }
};

} // namespace

const QmlUnitsConversion::Backend *QmlUnitsConversion::_installedBackend = nullptr;

void QmlUnitsConversion::setBackend(const Backend *backend)
{
    _installedBackend = backend;
}

const QmlUnitsConversion::Backend *QmlUnitsConversion::_backend()
{
    static const SIBackend siBackend;
    return _installedBackend ? _installedBackend : &siBackend;
}

QmlUnitsConversion::QmlUnitsConversion(QObject *parent)
    : QObject(parent)
{
}

QVariant QmlUnitsConversion::metersToAppSettingsHorizontalDistanceUnits(const QVariant &meters) const
{
    return _backend()->toUserUnits(HorizontalDistance, meters);
}

QVariant QmlUnitsConversion::appSettingsHorizontalDistanceUnitsToMeters(const QVariant &distance) const
{
    return _backend()->fromUserUnits(HorizontalDistance, distance);
}

QString QmlUnitsConversion::metersToAppSettingsHorizontalDistanceUnitsString(const QVariant &meters, int decimalPlaces) const
{
    const double value = metersToAppSettingsHorizontalDistanceUnits(meters).toDouble();
    return QStringLiteral("%1 %2").arg(value, 0, 'f', qMax(0, decimalPlaces)).arg(appSettingsHorizontalDistanceUnitsString());
}

QVariant QmlUnitsConversion::metersToAppSettingsVerticalDistanceUnits(const QVariant &meters) const
{
    return _backend()->toUserUnits(VerticalDistance, meters);
}

QVariant QmlUnitsConversion::appSettingsVerticalDistanceUnitsToMeters(const QVariant &distance) const
{
    return _backend()->fromUserUnits(VerticalDistance, distance);
}

QString QmlUnitsConversion::metersToAppSettingsVerticalDistanceUnitsString(const QVariant &meters, int decimalPlaces) const
{
    const double value = metersToAppSettingsVerticalDistanceUnits(meters).toDouble();
    return QStringLiteral("%1 %2").arg(value, 0, 'f', qMax(0, decimalPlaces)).arg(appSettingsVerticalDistanceUnitsString());
}

QVariant QmlUnitsConversion::gramsToAppSettingsWeightUnits(const QVariant &grams) const
{
    return _backend()->toUserUnits(Weight, grams);
}

QVariant QmlUnitsConversion::appSettingsWeightUnitsToGrams(const QVariant &weight) const
{
    return _backend()->fromUserUnits(Weight, weight);
}

QVariant QmlUnitsConversion::squareMetersToAppSettingsAreaUnits(const QVariant &squareMeters) const
{
    return _backend()->toUserUnits(Area, squareMeters);
}

QVariant QmlUnitsConversion::appSettingsAreaUnitsToSquareMeters(const QVariant &area) const
{
    return _backend()->fromUserUnits(Area, area);
}

QVariant QmlUnitsConversion::metersSecondToAppSettingsSpeedUnits(const QVariant &metersSecond) const
{
    return _backend()->toUserUnits(Speed, metersSecond);
}

QVariant QmlUnitsConversion::appSettingsSpeedUnitsToMetersSecond(const QVariant &speed) const
{
    return _backend()->fromUserUnits(Speed, speed);
}

#include "moc_QmlUnitsConversion.cpp"
