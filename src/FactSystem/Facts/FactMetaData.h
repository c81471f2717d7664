#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(FactMetaDataLog)

// Describes one Fact: type, texts, limits, enumerations, bitmasks, units with the
// raw<->cooked translators, and the rules that convert and validate values.
class FactMetaData : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum ValueType_t {
        valueTypeUint8,
        valueTypeInt8,
        valueTypeUint16,
        valueTypeInt16,
        valueTypeUint32,
        valueTypeInt32,
        valueTypeUint64,
        valueTypeInt64,
        valueTypeFloat,
        valueTypeDouble,
        valueTypeString,
        valueTypeBool,
        valueTypeElapsedTimeInSeconds,
        valueTypeCustom,
    };
    Q_ENUM(ValueType_t)

    // Families of the units settings; the value is the option index of the family's setting.
    enum UnitTypes : quint32 {
        HorizontalDistance,
        VerticalDistance,
        Area,
        Speed,
        Temperature,
        Weight,
    };

    typedef QVariant (*Translator)(const QVariant &from);
    typedef QString (*CookedValueValidator)(const QVariant &cookedValue);
    typedef QMap<QString, QString> DefineMap_t;

    explicit FactMetaData(QObject *parent = nullptr);
    FactMetaData(ValueType_t type, QObject *parent = nullptr);
    FactMetaData(ValueType_t type, const QString &name, QObject *parent = nullptr);
    FactMetaData(const FactMetaData &other, QObject *parent = nullptr);

    const FactMetaData &operator=(const FactMetaData &other);

    // Metadata files
    static QMap<QString, FactMetaData *> createMapFromJsonFile(const QString &jsonFilename, QObject *metaDataParent);
    // The metadata of a file, read once and shared by all who ask (every vehicle's fact groups
    // use one set): never modified, never deleted. Read anew once the JSON translation changes;
    // the sets handed out before stay as they are.
    static QMap<QString, FactMetaData *> sharedMapFromJsonFile(const QString &jsonFilename);
    // The metadata of a type and nothing more, one for every fact that has none of its own:
    // never modified (Fact makes itself a copy before it changes its metadata).
    static FactMetaData *sharedDefault(ValueType_t type);
    bool isSharedDefault() const { return _sharedDefault; }
    static QMap<QString, FactMetaData *> createMapFromJsonArray(const QJsonArray &jsonArray, const DefineMap_t &defineMap, QObject *metaDataParent);
    static FactMetaData *createFromJsonObject(const QJsonObject &json, const DefineMap_t &defineMap, QObject *metaDataParent);
    static QStringList splitTranslatedList(const QString &translatedList);

    // Type helpers
    // The shortest text that reads back as the value, without an exponent where a person reads
    // the plain digits more easily ("300000", not "3e+05"; "0.00015", not "1.5e-04").
    static QString plainNumberText(double value);
    static QString plainNumberText(float value);
    static QVariant minForType(ValueType_t type);
    static QVariant maxForType(ValueType_t type);
    static ValueType_t stringToType(const QString &typeString, bool &unknownType);
    static QString typeToString(ValueType_t type);
    static size_t typeToSize(ValueType_t type);
    static bool isIntegerType(ValueType_t type);

    // Getters
    ValueType_t type() const { return _type; }
    int rawDecimalPlaces() const { return _decimalPlaces; }
    int decimalPlaces() const;
    int maxStringLength() const { return _maxStringLength; }
    QVariant rawDefaultValue() const;
    QVariant cookedDefaultValue() const { return _rawTranslator(rawDefaultValue()); }
    bool defaultValueAvailable() const { return _defaultValueAvailable; }
    QStringList bitmaskStrings() const { return _bitmaskStrings; }
    QVariantList bitmaskValues() const { return _bitmaskValues; }
    QStringList enumStrings() const { return _enumStrings; }
    QVariantList enumValues() const { return _enumValues; }
    QString category() const { return _category; }
    QString group() const { return _group; }
    QString longDescription() const { return _longDescription; }
    QVariant rawMax() const { return _rawMax; }
    QVariant rawMin() const { return _rawMin; }
    QVariant rawUserMin() const { return _rawUserMin; }
    QVariant rawUserMax() const { return _rawUserMax; }
    QVariant cookedMax() const;
    QVariant cookedMin() const;
    QString name() const { return _name; }
    QString label() const { return _label; }
    QString shortDescription() const { return _shortDescription; }
    QString rawUnits() const { return _rawUnits; }
    QString cookedUnits() const { return _cookedUnits; }
    Translator rawTranslator() const { return _rawTranslator; }
    Translator cookedTranslator() const { return _cookedTranslator; }
    bool vehicleRebootRequired() const { return _vehicleRebootRequired; }
    bool zvrRebootRequired() const { return _zvrRebootRequired; }
    double rawIncrement() const { return _rawIncrement; }
    double cookedIncrement() const;
    bool hasControl() const { return _hasControl; }
    bool readOnly() const { return _readOnly; }
    bool writeOnly() const { return _writeOnly; }
    bool volatileValue() const { return _volatile; }
    CookedValueValidator cookedValueValidator() const { return _cookedValueValidator; }

    // Checked setters
    void setRawDefaultValue(const QVariant &rawDefaultValue);
    // The vehicle's own default, taken as it reports it even outside the range.
    void setVehicleRawDefaultValue(const QVariant &rawDefaultValue)
    {
        _rawDefaultValue = rawDefaultValue;
        _defaultValueAvailable = true;
    }
    void setRawMin(const QVariant &rawMin);
    void setRawMax(const QVariant &rawMax);
    void setRawUserMin(const QVariant &rawUserMin);
    void setRawUserMax(const QVariant &rawUserMax);
    void setMaxStringLength(int maxlen);
    void setEnumInfo(const QStringList &strings, const QVariantList &values);
    void setBitmaskInfo(const QStringList &strings, const QVariantList &values);
    void removeEnumInfo(const QVariant &value);

    // Plain setters
    void setName(const QString &name) { _name = name; }
    void setLabel(const QString &label) { _label = label; }
    void setShortDescription(const QString &desc) { _shortDescription = desc; }
    void setLongDescription(const QString &desc) { _longDescription = desc; }
    void setCategory(const QString &category) { _category = category; }
    void setGroup(const QString &group) { _group = group; }
    void setRawUnits(const QString &units) { _rawUnits = units; _cookedUnits = units; }
    void setDecimalPlaces(int decimalPlaces) { _decimalPlaces = decimalPlaces; }
    void setRawIncrement(double increment) { _rawIncrement = increment; }
    void setHasControl(bool bValue) { _hasControl = bValue; }
    void setReadOnly(bool bValue) { _readOnly = bValue; }
    void setWriteOnly(bool bValue) { _writeOnly = bValue; }
    void setVolatileValue(bool bValue) { _volatile = bValue; }
    void setVehicleRebootRequired(bool rebootRequired) { _vehicleRebootRequired = rebootRequired; }
    void setZvrRebootRequired(bool rebootRequired) { _zvrRebootRequired = rebootRequired; }
    void setCookedValueValidator(CookedValueValidator validator) { _cookedValueValidator = validator; }

    // Conversion and validation
    bool convertAndValidateRaw(const QVariant &rawValue, bool convertOnly, QVariant &typedValue, QString &errorString) const;
    bool convertAndValidateCooked(const QVariant &cookedValue, bool convertOnly, QVariant &typedValue, QString &errorString) const;
    bool clampValue(const QVariant &cookedValue, QVariant &typedValue) const;

    // Units
    void setBuiltInTranslator();

    static QVariant _defaultTranslator(const QVariant &from) { return from; }

    struct AppSettingsTranslation_s {
        QString rawUnits;
        const char *cookedUnits;
        UnitTypes unitType;
        quint32 unitOption;
        Translator rawTranslator;
        Translator cookedTranslator;
    };
    static const AppSettingsTranslation_s *_findAppSettingsUnitsTranslation(const QString &rawUnits, UnitTypes type);

    static QVariant metersToAppSettingsHorizontalDistanceUnits(const QVariant &meters);
    static QVariant appSettingsHorizontalDistanceUnitsToMeters(const QVariant &distance);
    static QVariant metersToAppSettingsVerticalDistanceUnits(const QVariant &meters);
    static QVariant appSettingsVerticalDistanceUnitsToMeters(const QVariant &distance);
    static QVariant squareMetersToAppSettingsAreaUnits(const QVariant &squareMeters);
    static QVariant appSettingsAreaUnitsToSquareMeters(const QVariant &area);
    static QVariant metersSecondToAppSettingsSpeedUnits(const QVariant &metersSecond);
    static QVariant appSettingsSpeedUnitsToMetersSecond(const QVariant &speed);
    static QVariant gramsToAppSettingsWeightUnits(const QVariant &grams);
    static QVariant appSettingsWeightUnitsToGrams(const QVariant &weight);
    static QString appSettingsHorizontalDistanceUnitsString();
    static QString appSettingsVerticalDistanceUnitsString();
    static QString appSettingsAreaUnitsString();
    static QString appSettingsSpeedUnitsString();
    static QString appSettingsWeightUnitsString();

private:
    bool isAtOrAboveRawMin(const QVariant &variantValue) const;
    bool isAtOrBelowRawMax(const QVariant &variantValue) const;
    void selectAppSettingsTranslator();
    // Converts by type with QVariant's own conversions; false when a number does not convert.
    bool _convert(const QVariant &value, QVariant &typedValue) const;
    // Range test against the given limits; fills the error text on failure.
    bool _checkRange(const QVariant &typedValue, const QVariant &min, const QVariant &max, QString &errorString) const;

    ValueType_t _type = valueTypeInt32;
    bool _sharedDefault = false;
    int _decimalPlaces = -1;
    int _maxStringLength = 0;
    QVariant _rawDefaultValue = 0;
    bool _defaultValueAvailable = false;
    QStringList _bitmaskStrings;
    QVariantList _bitmaskValues;
    QStringList _enumStrings;
    QVariantList _enumValues;
    QString _category;
    QString _group;
    QString _longDescription;
    QVariant _rawMax;
    QVariant _rawMin;
    QVariant _rawUserMin;
    QVariant _rawUserMax;
    QString _name;
    QString _label;
    QString _shortDescription;
    QString _rawUnits;
    QString _cookedUnits;
    Translator _rawTranslator = _defaultTranslator;
    Translator _cookedTranslator = _defaultTranslator;
    bool _vehicleRebootRequired = false;
    bool _zvrRebootRequired = false;
    double _rawIncrement;
    bool _hasControl = true;
    bool _readOnly = false;
    bool _writeOnly = false;
    bool _volatile = false;
    CookedValueValidator _cookedValueValidator = nullptr;
};
