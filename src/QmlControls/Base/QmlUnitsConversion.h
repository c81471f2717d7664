#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

// Converts between SI units and the units the user chose, for QML.
class QmlUnitsConversion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QString appSettingsHorizontalDistanceUnitsString READ appSettingsHorizontalDistanceUnitsString CONSTANT)
    Q_PROPERTY(QString appSettingsVerticalDistanceUnitsString READ appSettingsVerticalDistanceUnitsString CONSTANT)
    Q_PROPERTY(QString appSettingsAreaUnitsString READ appSettingsAreaUnitsString CONSTANT)
    Q_PROPERTY(QString appSettingsWeightUnitsString READ appSettingsWeightUnitsString CONSTANT)
    Q_PROPERTY(QString appSettingsSpeedUnitsString READ appSettingsSpeedUnitsString CONSTANT)
    // Heights in metres (not feet): the guided slider shows a decimal then.
    Q_PROPERTY(bool appSettingsVerticalDistanceMetric READ appSettingsVerticalDistanceMetric CONSTANT)

public:
    enum Kind { HorizontalDistance, VerticalDistance, Area, Weight, Speed };

    // The conversions themselves belong to the fact system's metadata; it installs
    // a backend forwarding to FactMetaData. Without one, values stay in SI units.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual QVariant toUserUnits(Kind kind, const QVariant &value) const = 0;
        virtual QVariant fromUserUnits(Kind kind, const QVariant &value) const = 0;
        virtual QString unitsString(Kind kind) const = 0;
    };
    // Not owned; must outlive every QmlUnitsConversion call.
    static void setBackend(const Backend *backend);

    explicit QmlUnitsConversion(QObject *parent = nullptr);

    // A unit as the user reads it, in the interface's language ("m" is "м" in Ukrainian);
    // units the table does not know are shown as given.
    static QString unitsText(const QString &units);
    // Every unit the table translates, for the check that each has its translation.
    static QStringList translatedUnits();

    QString appSettingsHorizontalDistanceUnitsString() const { return unitsText(_backend()->unitsString(HorizontalDistance)); }
    QString appSettingsVerticalDistanceUnitsString() const { return unitsText(_backend()->unitsString(VerticalDistance)); }
    QString appSettingsAreaUnitsString() const { return unitsText(_backend()->unitsString(Area)); }
    QString appSettingsWeightUnitsString() const { return unitsText(_backend()->unitsString(Weight)); }
    QString appSettingsSpeedUnitsString() const { return unitsText(_backend()->unitsString(Speed)); }
    bool appSettingsVerticalDistanceMetric() const { return _backend()->unitsString(VerticalDistance) == QLatin1String("m"); }

    Q_INVOKABLE QVariant metersToAppSettingsHorizontalDistanceUnits(const QVariant &meters) const;
    Q_INVOKABLE QVariant appSettingsHorizontalDistanceUnitsToMeters(const QVariant &distance) const;
    Q_INVOKABLE QString metersToAppSettingsHorizontalDistanceUnitsString(const QVariant &meters, int decimalPlaces = 1) const;
    Q_INVOKABLE QVariant metersToAppSettingsVerticalDistanceUnits(const QVariant &meters) const;
    Q_INVOKABLE QVariant appSettingsVerticalDistanceUnitsToMeters(const QVariant &distance) const;
    Q_INVOKABLE QString metersToAppSettingsVerticalDistanceUnitsString(const QVariant &meters, int decimalPlaces = 1) const;
    Q_INVOKABLE QVariant gramsToAppSettingsWeightUnits(const QVariant &grams) const;
    Q_INVOKABLE QVariant appSettingsWeightUnitsToGrams(const QVariant &weight) const;
    Q_INVOKABLE QVariant squareMetersToAppSettingsAreaUnits(const QVariant &squareMeters) const;
    Q_INVOKABLE QVariant appSettingsAreaUnitsToSquareMeters(const QVariant &area) const;
    Q_INVOKABLE QVariant metersSecondToAppSettingsSpeedUnits(const QVariant &metersSecond) const;
    Q_INVOKABLE QVariant appSettingsSpeedUnitsToMetersSecond(const QVariant &speed) const;
    Q_INVOKABLE double degreesToRadians(double degrees) const { return degrees * 0.017453292519943295; }
    Q_INVOKABLE double radiansToDegrees(double radians) const { return radians * 57.29577951308232; }

private:
    static const Backend *_backend();
    static const Backend *_installedBackend;
};
