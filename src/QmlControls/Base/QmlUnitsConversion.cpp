#include "QmlUnitsConversion.h"

#include <QtCore/QCoreApplication>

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

// The units of the fact metadata, the vehicles' parameters and the unit settings; the
// catalogue translates each in this class's context.
constexpr const char *kUnits[] = {
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "m"),        QT_TRANSLATE_NOOP("QmlUnitsConversion", "vertical m"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "m/s"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "m/s/s"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "deg"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "deg/s"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "secs"),     QT_TRANSLATE_NOOP("QmlUnitsConversion", "sec"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "s"),        QT_TRANSLATE_NOOP("QmlUnitsConversion", "ms"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "rpm"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "C"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "A"),        QT_TRANSLATE_NOOP("QmlUnitsConversion", "V"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "v"),        QT_TRANSLATE_NOOP("QmlUnitsConversion", "W"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "Hz"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "hz"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "mAh"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "kPa"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "KB"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "MB"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "GB"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "mm"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "cm"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "cm/s"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "km"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "px"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "dBm"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "ft"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "ft/s"),     QT_TRANSLATE_NOOP("QmlUnitsConversion", "mph"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "km/h"),     QT_TRANSLATE_NOOP("QmlUnitsConversion", "kn"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "m^2"),      QT_TRANSLATE_NOOP("QmlUnitsConversion", "km^2"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "ha"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "ft^2"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "ac"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "mi^2"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "g"),        QT_TRANSLATE_NOOP("QmlUnitsConversion", "kg"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "oz"),       QT_TRANSLATE_NOOP("QmlUnitsConversion", "lbs"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "gimbal-degrees"),
    QT_TRANSLATE_NOOP("QmlUnitsConversion", "cm/px"),    QT_TRANSLATE_NOOP("QmlUnitsConversion", "in/px"),
};

} // namespace

QString QmlUnitsConversion::unitsText(const QString &units)
{
    for (const char *known : kUnits) {
        if (units == QLatin1String(known)) {
            return QCoreApplication::translate("QmlUnitsConversion", known);
        }
    }
    return units;
}

QStringList QmlUnitsConversion::translatedUnits()
{
    QStringList units;
    for (const char *known : kUnits) {
        units.append(QString::fromLatin1(known));
    }
    return units;
}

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
