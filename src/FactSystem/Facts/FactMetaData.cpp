#include "FactMetaData.h"

#include "FactUnitsProvider.h"
#include "SettingsFact.h"
#include "JsonParsing.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

ZVR_LOGGING_CATEGORY(FactMetaDataLog, "FactSystem.FactMetaData")

namespace {

// Comparison classes of the numeric types: small integers fit in 64-bit signed, so a
// value such as 300 is compared as 300 against a Uint8 limit instead of wrapping.
enum class CompareClass { None, Signed, Unsigned, Float, Double };

CompareClass compareClass(FactMetaData::ValueType_t type)
{
    switch (type) {
    case FactMetaData::valueTypeUint8:
    case FactMetaData::valueTypeInt8:
    case FactMetaData::valueTypeUint16:
    case FactMetaData::valueTypeInt16:
    case FactMetaData::valueTypeUint32:
    case FactMetaData::valueTypeInt32:
    case FactMetaData::valueTypeInt64:
        return CompareClass::Signed;
    case FactMetaData::valueTypeUint64:
        return CompareClass::Unsigned;
    case FactMetaData::valueTypeFloat:
        return CompareClass::Float;
    case FactMetaData::valueTypeDouble:
    case FactMetaData::valueTypeElapsedTimeInSeconds:
        return CompareClass::Double;
    default:
        return CompareClass::None;
    }
}

// -1, 0 or 1; nan set when either side is NaN.
int compareValues(CompareClass cls, const QVariant &a, const QVariant &b, bool &nan)
{
    nan = false;
    switch (cls) {
    case CompareClass::Signed: {
        const qlonglong x = a.toLongLong();
        const qlonglong y = b.toLongLong();
        return (x < y) ? -1 : ((x > y) ? 1 : 0);
    }
    case CompareClass::Unsigned: {
        const qulonglong x = a.toULongLong();
        const qulonglong y = b.toULongLong();
        return (x < y) ? -1 : ((x > y) ? 1 : 0);
    }
    case CompareClass::Float: {
        const float x = a.toFloat();
        const float y = b.toFloat();
        if (std::isnan(x) || std::isnan(y)) {
            nan = true;
            return 0;
        }
        return (x < y) ? -1 : ((x > y) ? 1 : 0);
    }
    case CompareClass::Double: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        if (std::isnan(x) || std::isnan(y)) {
            nan = true;
            return 0;
        }
        return (x < y) ? -1 : ((x > y) ? 1 : 0);
    }
    case CompareClass::None:
        break;
    }
    return 0;
}

QString limitText(FactMetaData::ValueType_t type, const QVariant &value)
{
    switch (type) {
    case FactMetaData::valueTypeInt8:
    case FactMetaData::valueTypeInt16:
    case FactMetaData::valueTypeInt32:
        return QString::number(value.toInt());
    case FactMetaData::valueTypeUint8:
    case FactMetaData::valueTypeUint16:
    case FactMetaData::valueTypeUint32:
        return QString::number(value.toUInt());
    case FactMetaData::valueTypeInt64:
        return QString::number(value.toLongLong());
    case FactMetaData::valueTypeUint64:
        return QString::number(value.toULongLong());
    case FactMetaData::valueTypeFloat:
        return FactMetaData::plainNumberText(value.toFloat());
    default:
        return FactMetaData::plainNumberText(value.toDouble());
    }
}

// Unit translators; factors are the decimal values the unit tables define.
QVariant centiToUnit(const QVariant &v) { return v.toDouble() / 100.0; }
QVariant unitToCenti(const QVariant &v)
{
    double product = v.toDouble() * 100.0;
    product = (product >= 0.0) ? product + 0.5 : product - 0.5;
    product = std::trunc(product);
    if (std::isnan(product)) {
        return QVariant(0);
    }
    if (product > std::numeric_limits<qint32>::max()) {
        return QVariant(std::numeric_limits<qint32>::max());
    }
    if (product < std::numeric_limits<qint32>::min()) {
        return QVariant(std::numeric_limits<qint32>::min());
    }
    return QVariant(static_cast<qint32>(product));
}
QVariant radiansToDegrees(const QVariant &v) { return v.toDouble() * 57.29577951308232; }
QVariant degreesToRadians(const QVariant &v) { return v.toDouble() * 0.017453292519943295; }
QVariant negate(const QVariant &v) { return -v.toDouble(); }
QVariant normToPercent(const QVariant &v) { return v.toDouble() * 100.0; }
QVariant percentToNorm(const QVariant &v) { return v.toDouble() / 100.0; }
QVariant metersToFeet(const QVariant &v) { return v.toDouble() / 0.3048; }
QVariant feetToMeters(const QVariant &v) { return v.toDouble() * 0.3048; }
QVariant cmPerPxToInPerPx(const QVariant &v) { return v.toDouble() / 2.54; }
QVariant inPerPxToCmPerPx(const QVariant &v) { return v.toDouble() * 2.54; }
QVariant sqMetersToSqKm(const QVariant &v) { return v.toDouble() * 0.000001; }
QVariant sqKmToSqMeters(const QVariant &v) { return v.toDouble() * 1000000.0; }
QVariant sqMetersToHectares(const QVariant &v) { return v.toDouble() * 0.0001; }
QVariant hectaresToSqMeters(const QVariant &v) { return v.toDouble() * 10000.0; }
QVariant sqMetersToSqFeet(const QVariant &v) { return v.toDouble() * 10.7639; }
QVariant sqFeetToSqMeters(const QVariant &v) { return v.toDouble() * 0.0929; }
QVariant sqMetersToAcres(const QVariant &v) { return v.toDouble() * 0.000247105; }
QVariant acresToSqMeters(const QVariant &v) { return v.toDouble() * 4046.86; }
QVariant sqMetersToSqMiles(const QVariant &v) { return v.toDouble() * 0.000000386102; }
QVariant sqMilesToSqMeters(const QVariant &v) { return v.toDouble() * 2589988.11; }
QVariant mpsToMph(const QVariant &v) { return v.toDouble() / 1609.344 * 3600.0; }
QVariant mphToMps(const QVariant &v) { return v.toDouble() * 1609.344 / 3600.0; }
QVariant mpsToKmph(const QVariant &v) { return v.toDouble() / 1000.0 * 3600.0; }
QVariant kmphToMps(const QVariant &v) { return v.toDouble() * 1000.0 / 3600.0; }
QVariant mpsToKnots(const QVariant &v) { return v.toDouble() * 3600.0 / 1852.0; }
QVariant knotsToMps(const QVariant &v) { return v.toDouble() * 0.5144444444444445; }
QVariant celsiusToFahrenheit(const QVariant &v) { return v.toDouble() * 1.8 + 32.0; }
QVariant fahrenheitToCelsius(const QVariant &v) { return (v.toDouble() - 32.0) * 0.5555555555555556; }
QVariant gramsToKg(const QVariant &v) { return v.toDouble() / 1000.0; }
QVariant kgToGrams(const QVariant &v) { return v.toDouble() * 1000.0; }
QVariant gramsToOz(const QVariant &v) { return v.toDouble() / 28.3495; }
QVariant ozToGrams(const QVariant &v) { return v.toDouble() * 28.3495; }
QVariant gramsToLbs(const QVariant &v) { return v.toDouble() / 453.592; }
QVariant lbsToGrams(const QVariant &v) { return v.toDouble() * 453.592; }

struct BuiltInTranslation {
    const char *rawUnits;
    const char *cookedUnits;
    FactMetaData::Translator rawTranslator;
    FactMetaData::Translator cookedTranslator;
};

const BuiltInTranslation builtInTranslations[] = {
    { "centi-degrees",  "deg", centiToUnit,      unitToCenti },
    { "radians",        "deg", radiansToDegrees, degreesToRadians },
    { "rad",            "deg", radiansToDegrees, degreesToRadians },
    { "gimbal-degrees", "deg", negate,           negate },
    { "norm",           "%",   normToPercent,    percentToNorm },
    { "centi-celsius",  "C",   centiToUnit,      unitToCenti },
};

using AppRow = FactMetaData::AppSettingsTranslation_s;
constexpr auto identity = FactMetaData::_defaultTranslator;

const AppRow appSettingsTranslations[] = {
    { QStringLiteral("m"),          "m",      FactMetaData::HorizontalDistance, 1, identity, identity },
    { QStringLiteral("meter"),      "meter",  FactMetaData::HorizontalDistance, 1, identity, identity },
    { QStringLiteral("meters"),     "meters", FactMetaData::HorizontalDistance, 1, identity, identity },
    { QStringLiteral("vertical m"), "m",      FactMetaData::VerticalDistance,   1, identity, identity },
    { QStringLiteral("cm/px"),      "cm/px",  FactMetaData::HorizontalDistance, 1, identity, identity },
    { QStringLiteral("m/s"),        "m/s",    FactMetaData::Speed,              1, identity, identity },
    { QStringLiteral("C"),          "C",      FactMetaData::Temperature,        0, identity, identity },
    { QStringLiteral("m^2"),        "m^2",    FactMetaData::Area,               1, identity, identity },
    { QStringLiteral("m"),          "ft",     FactMetaData::HorizontalDistance, 0, metersToFeet, feetToMeters },
    { QStringLiteral("meter"),      "ft",     FactMetaData::HorizontalDistance, 0, metersToFeet, feetToMeters },
    { QStringLiteral("meters"),     "ft",     FactMetaData::HorizontalDistance, 0, metersToFeet, feetToMeters },
    { QStringLiteral("vertical m"), "ft",     FactMetaData::VerticalDistance,   0, metersToFeet, feetToMeters },
    { QStringLiteral("cm/px"),      "in/px",  FactMetaData::HorizontalDistance, 0, cmPerPxToInPerPx, inPerPxToCmPerPx },
    { QStringLiteral("m^2"),        "km^2",   FactMetaData::Area,               2, sqMetersToSqKm, sqKmToSqMeters },
    { QStringLiteral("m^2"),        "ha",     FactMetaData::Area,               3, sqMetersToHectares, hectaresToSqMeters },
    { QStringLiteral("m^2"),        "ft^2",   FactMetaData::Area,               0, sqMetersToSqFeet, sqFeetToSqMeters },
    { QStringLiteral("m^2"),        "ac",     FactMetaData::Area,               4, sqMetersToAcres, acresToSqMeters },
    { QStringLiteral("m^2"),        "mi^2",   FactMetaData::Area,               5, sqMetersToSqMiles, sqMilesToSqMeters },
    { QStringLiteral("m/s"),        "ft/s",   FactMetaData::Speed,              0, metersToFeet, feetToMeters },
    { QStringLiteral("m/s"),        "mph",    FactMetaData::Speed,              2, mpsToMph, mphToMps },
    { QStringLiteral("m/s"),        "km/h",   FactMetaData::Speed,              3, mpsToKmph, kmphToMps },
    { QStringLiteral("m/s"),        "kn",     FactMetaData::Speed,              4, mpsToKnots, knotsToMps },
    { QStringLiteral("C"),          "F",      FactMetaData::Temperature,        1, celsiusToFahrenheit, fahrenheitToCelsius },
    { QStringLiteral("g"),          "g",      FactMetaData::Weight,             0, identity, identity },
    { QStringLiteral("g"),          "kg",     FactMetaData::Weight,             1, gramsToKg, kgToGrams },
    { QStringLiteral("g"),          "oz",     FactMetaData::Weight,             2, gramsToOz, ozToGrams },
    { QStringLiteral("g"),          "lbs",    FactMetaData::Weight,             3, gramsToLbs, lbsToGrams },
};

// A family's current option; an option no row has when the units settings are not up.
quint32 currentUnitOption(FactMetaData::UnitTypes type)
{
    constexpr quint32 noOption = std::numeric_limits<quint32>::max();
    const FactUnitsProvider *units = FactUnitsProvider::installed();
    if (!units) {
        return noOption;
    }
    return units->unitOption(type).value_or(noOption);
}

QVariant convertWith(const QString &rawUnits, FactMetaData::UnitTypes type, const QVariant &value, bool toCooked)
{
    const AppRow *row = FactMetaData::_findAppSettingsUnitsTranslation(rawUnits, type);
    if (!row) {
        return value;
    }
    return toCooked ? row->rawTranslator(value) : row->cookedTranslator(value);
}

QString unitsString(const QString &rawUnits, FactMetaData::UnitTypes type, const char *fallback)
{
    const AppRow *row = FactMetaData::_findAppSettingsUnitsTranslation(rawUnits, type);
    return row ? QString::fromLatin1(row->cookedUnits) : QString::fromLatin1(fallback);
}

} // namespace

FactMetaData::FactMetaData(QObject *parent)
    : FactMetaData(valueTypeInt32, parent)
{
}

FactMetaData::FactMetaData(ValueType_t type, QObject *parent)
    : QObject(parent)
    , _type(type)
    , _category(QStringLiteral("Other"))
    , _group(QStringLiteral("Misc"))
    , _rawMax(maxForType(type))
    , _rawMin(minForType(type))
    , _rawIncrement(std::numeric_limits<double>::quiet_NaN())
{
}

FactMetaData::FactMetaData(ValueType_t type, const QString &name, QObject *parent)
    : FactMetaData(type, parent)
{
    _name = name;
}

FactMetaData::FactMetaData(const FactMetaData &other, QObject *parent)
    : FactMetaData(parent)
{
    *this = other;
}

const FactMetaData &FactMetaData::operator=(const FactMetaData &other)
{
    if (this == &other) {
        return *this;
    }
    // label and the cooked-value validator stay the target's own.
    _type = other._type;
    _decimalPlaces = other._decimalPlaces;
    _maxStringLength = other._maxStringLength;
    _rawDefaultValue = other._rawDefaultValue;
    _defaultValueAvailable = other._defaultValueAvailable;
    _bitmaskStrings = other._bitmaskStrings;
    _bitmaskValues = other._bitmaskValues;
    _enumStrings = other._enumStrings;
    _enumValues = other._enumValues;
    _category = other._category;
    _group = other._group;
    _longDescription = other._longDescription;
    _rawMax = other._rawMax;
    _rawMin = other._rawMin;
    _rawUserMin = other._rawUserMin;
    _rawUserMax = other._rawUserMax;
    _name = other._name;
    _shortDescription = other._shortDescription;
    _rawUnits = other._rawUnits;
    _cookedUnits = other._cookedUnits;
    _rawTranslator = other._rawTranslator;
    _cookedTranslator = other._cookedTranslator;
    _vehicleRebootRequired = other._vehicleRebootRequired;
    _zvrRebootRequired = other._zvrRebootRequired;
    _rawIncrement = other._rawIncrement;
    _hasControl = other._hasControl;
    _readOnly = other._readOnly;
    _writeOnly = other._writeOnly;
    _volatile = other._volatile;
    return *this;
}

QString FactMetaData::plainNumberText(double value)
{
    const double magnitude = std::fabs(value);
    // Beyond these an exponent is the shorter and the clearer form.
    if (value == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15)) {
        return QString::number(value == 0.0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString FactMetaData::plainNumberText(float value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return QString::number(static_cast<double>(value));
    }
    // The fewest digits that read back as this float, then written out as plain digits.
    char buffer[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    return plainNumberText(std::strtod(buffer, nullptr));
}

QVariant FactMetaData::minForType(ValueType_t type)
{
    switch (type) {
    case valueTypeUint8:  return QVariant(0);
    case valueTypeInt8:   return QVariant(-128);
    case valueTypeUint16: return QVariant(0);
    case valueTypeInt16:  return QVariant(-32768);
    case valueTypeUint32: return QVariant(0u);
    case valueTypeInt32:  return QVariant(std::numeric_limits<qint32>::min());
    case valueTypeUint64: return QVariant(static_cast<qulonglong>(0));
    case valueTypeInt64:  return QVariant(std::numeric_limits<qlonglong>::min());
    case valueTypeFloat:  return QVariant(-FLT_MAX);
    case valueTypeDouble: return QVariant(-DBL_MAX);
    case valueTypeBool:   return QVariant(0);
    case valueTypeElapsedTimeInSeconds: return QVariant(0.0);
    case valueTypeString:
    case valueTypeCustom:
        break;
    }
    return QVariant();
}

QVariant FactMetaData::maxForType(ValueType_t type)
{
    switch (type) {
    case valueTypeUint8:  return QVariant(255);
    case valueTypeInt8:   return QVariant(127);
    case valueTypeUint16: return QVariant(65535);
    case valueTypeInt16:  return QVariant(32767);
    case valueTypeUint32: return QVariant(std::numeric_limits<quint32>::max());
    case valueTypeInt32:  return QVariant(std::numeric_limits<qint32>::max());
    case valueTypeUint64: return QVariant(std::numeric_limits<qulonglong>::max());
    case valueTypeInt64:  return QVariant(std::numeric_limits<qlonglong>::max());
    case valueTypeFloat:  return QVariant(FLT_MAX);
    case valueTypeDouble: return QVariant(DBL_MAX);
    case valueTypeBool:   return QVariant(1);
    case valueTypeElapsedTimeInSeconds: return QVariant(DBL_MAX);
    case valueTypeString:
    case valueTypeCustom:
        break;
    }
    return QVariant();
}

namespace {
const char *const typeNames[] = {
    "Uint8", "Int8", "Uint16", "Int16", "Uint32", "Int32", "Uint64", "Int64",
    "Float", "Double", "String", "Bool", "ElapsedSeconds", "Custom",
};
constexpr int typeCount = sizeof(typeNames) / sizeof(typeNames[0]);
} // namespace

FactMetaData::ValueType_t FactMetaData::stringToType(const QString &typeString, bool &unknownType)
{
    for (int i = 0; i < typeCount; ++i) {
        if (typeString.compare(QLatin1String(typeNames[i]), Qt::CaseInsensitive) == 0) {
            unknownType = false;
            return static_cast<ValueType_t>(i);
        }
    }
    unknownType = true;
    return valueTypeDouble;
}

QString FactMetaData::typeToString(ValueType_t type)
{
    const int index = static_cast<int>(type);
    if (index >= 0 && index < typeCount) {
        return QString::fromLatin1(typeNames[index]);
    }
    return QStringLiteral("UnknownType%1").arg(index);
}

size_t FactMetaData::typeToSize(ValueType_t type)
{
    switch (type) {
    case valueTypeUint8:
    case valueTypeInt8:
        return 1;
    case valueTypeUint16:
    case valueTypeInt16:
        return 2;
    case valueTypeUint32:
    case valueTypeInt32:
    case valueTypeFloat:
        return 4;
    case valueTypeUint64:
    case valueTypeInt64:
    case valueTypeDouble:
        return 8;
    case valueTypeCustom:
        return 128;
    default:
        break;
    }
    qCWarning(FactMetaDataLog) << "Unsupported fact value type" << type;
    return 0;
}

bool FactMetaData::isIntegerType(ValueType_t type)
{
    const CompareClass cls = compareClass(type);
    return cls == CompareClass::Signed || cls == CompareClass::Unsigned;
}

bool FactMetaData::isAtOrAboveRawMin(const QVariant &variantValue) const
{
    const CompareClass cls = compareClass(_type);
    if (cls == CompareClass::None) {
        return true;
    }
    bool nan = false;
    const int cmp = compareValues(cls, variantValue, _rawMin, nan);
    return nan || cmp >= 0;
}

bool FactMetaData::isAtOrBelowRawMax(const QVariant &variantValue) const
{
    const CompareClass cls = compareClass(_type);
    if (cls == CompareClass::None) {
        return true;
    }
    bool nan = false;
    const int cmp = compareValues(cls, variantValue, _rawMax, nan);
    return nan || cmp <= 0;
}

QVariant FactMetaData::rawDefaultValue() const
{
    if (_defaultValueAvailable) {
        return _rawDefaultValue;
    }
    qCWarning(FactMetaDataLog) << "Attempt to access unavailable default value";
    return QVariant(0);
}

void FactMetaData::setRawDefaultValue(const QVariant &rawDefaultValue)
{
    if (_type == valueTypeString || (isAtOrAboveRawMin(rawDefaultValue) && isAtOrBelowRawMax(rawDefaultValue))) {
        _rawDefaultValue = rawDefaultValue;
        _defaultValueAvailable = true;
    } else {
        qCWarning(FactMetaDataLog) << "Attempt to set default value which is outside min/max range. Name:" << _name
                                   << ", attempted value:" << rawDefaultValue << ", type:" << _type
                                   << ", min:" << _rawMin << ", max:" << _rawMax;
    }
}

void FactMetaData::setRawMin(const QVariant &rawMin)
{
    if (isAtOrAboveRawMin(rawMin)) {
        _rawMin = rawMin;
        if (_rawUserMin.isValid() && !isAtOrAboveRawMin(_rawUserMin)) {
            _rawUserMin = _rawMin;
        }
    } else {
        qCWarning(FactMetaDataLog) << "Attempt to set min below allowable value for fact:" << _name
                                   << ", attempted value:" << rawMin << ", type:" << _type
                                   << ", min for type:" << minForType(_type);
        _rawMin = minForType(_type);
        _rawUserMin = _rawMin;
    }
}

void FactMetaData::setRawMax(const QVariant &rawMax)
{
    if (isAtOrBelowRawMax(rawMax)) {
        _rawMax = rawMax;
        if (_rawUserMax.isValid() && !isAtOrBelowRawMax(_rawUserMax)) {
            _rawUserMax = _rawMax;
        }
    } else {
        qCWarning(FactMetaDataLog) << "Attempt to set max above allowable value for fact:" << _name
                                   << ", attempted value:" << rawMax << ", type:" << _type
                                   << ", max for type:" << maxForType(_type);
        _rawMax = maxForType(_type);
        _rawUserMax = _rawMax;
    }
}

void FactMetaData::setRawUserMin(const QVariant &rawUserMin)
{
    if (isAtOrAboveRawMin(rawUserMin)) {
        _rawUserMin = rawUserMin;
    } else {
        qCWarning(FactMetaDataLog) << "Attempt to set user min below allowable value for fact:" << _name
                                   << ", attempted value:" << rawUserMin << ", type:" << _type << ", min:" << _rawMin;
        _rawUserMin = _rawMin;
    }
}

void FactMetaData::setRawUserMax(const QVariant &rawUserMax)
{
    if (isAtOrBelowRawMax(rawUserMax)) {
        _rawUserMax = rawUserMax;
    } else {
        qCWarning(FactMetaDataLog) << "Attempt to set user max above allowable value for fact:" << _name
                                   << ", attempted value:" << rawUserMax << ", type:" << _type << ", max:" << _rawMax;
        _rawUserMax = _rawMax;
    }
}

void FactMetaData::setMaxStringLength(int maxlen)
{
    if (maxlen < 0) {
        qCWarning(FactMetaDataLog) << "Invalid maxStringLength, must be >= 0," << "name:" << _name << "value:" << maxlen;
        maxlen = 0;
    }
    _maxStringLength = maxlen;
}

void FactMetaData::setEnumInfo(const QStringList &strings, const QVariantList &values)
{
    if (strings.count() != values.count()) {
        qCWarning(FactMetaDataLog) << "Count mismatch strings:values" << strings.count() << values.count();
        return;
    }
    _enumStrings = strings;
    _enumValues = values;
    setBuiltInTranslator();
}

void FactMetaData::setBitmaskInfo(const QStringList &strings, const QVariantList &values)
{
    if (strings.count() != values.count()) {
        qCWarning(FactMetaDataLog) << "Count mismatch strings:values" << strings.count() << values.count();
        return;
    }
    _bitmaskStrings = strings;
    _bitmaskValues = values;
    setBuiltInTranslator();
}

void FactMetaData::removeEnumInfo(const QVariant &value)
{
    const qsizetype index = _enumValues.indexOf(value);
    if (index < 0) {
        qCWarning(FactMetaDataLog) << "Value does not exist in fact:" << value;
        return;
    }
    _enumValues.removeAt(index);
    _enumStrings.removeAt(index);
}

QVariant FactMetaData::cookedMin() const
{
    const double a = _rawTranslator(_rawMax).toDouble();
    const double b = _rawTranslator(_rawMin).toDouble();
    return QVariant(std::min(a, b));
}

QVariant FactMetaData::cookedMax() const
{
    const double a = _rawTranslator(_rawMax).toDouble();
    const double b = _rawTranslator(_rawMin).toDouble();
    return QVariant(std::max(a, b));
}

double FactMetaData::cookedIncrement() const
{
    return _rawTranslator(_rawIncrement).toDouble();
}

int FactMetaData::decimalPlaces() const
{
    const double increment = cookedIncrement();
    if (!std::isnan(increment)) {
        double integral = 0.0;
        const double fraction = std::modf(increment, &integral);
        if (fraction == 0.0) {
            return (_decimalPlaces != -1) ? _decimalPlaces : 0;
        }
        if (_decimalPlaces != -1) {
            return _decimalPlaces;
        }
        // As many decimals as show the increment exactly (0.025 -> 3); a translated
        // increment with no short decimal form is capped.
        constexpr int maxIncrementDecimals = 6;
        const double magnitude = std::fabs(fraction);
        for (int places = 1; places < maxIncrementDecimals; ++places) {
            const double scaled = magnitude * std::pow(10.0, places);
            if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) {
                return places;
            }
        }
        return maxIncrementDecimals;
    }

    if (_decimalPlaces != -1) {
        return _decimalPlaces;
    }
    const double ctest = _rawTranslator(1.0).toDouble();
    if (ctest < 0.0 || std::isnan(ctest)) {
        return 0;
    }
    if (ctest == 0.0) {
        return 25;
    }
    const double places = std::trunc(3.0 - std::log10(ctest));
    return static_cast<int>(std::clamp(places, 0.0, 25.0));
}

bool FactMetaData::_convert(const QVariant &value, QVariant &typedValue) const
{
    bool ok = false;
    switch (_type) {
    case valueTypeInt8:
    case valueTypeInt16:
    case valueTypeInt32:
        typedValue = QVariant(value.toInt(&ok));
        break;
    case valueTypeUint8:
    case valueTypeUint16:
    case valueTypeUint32:
        typedValue = QVariant(value.toUInt(&ok));
        break;
    case valueTypeInt64:
        typedValue = QVariant(value.toLongLong(&ok));
        break;
    case valueTypeUint64:
        typedValue = QVariant(value.toULongLong(&ok));
        break;
    case valueTypeFloat:
        typedValue = QVariant(value.toFloat(&ok));
        break;
    case valueTypeDouble:
    case valueTypeElapsedTimeInSeconds:
        typedValue = QVariant(value.toDouble(&ok));
        break;
    case valueTypeString:
        typedValue = QVariant(value.toString());
        ok = true;
        break;
    case valueTypeBool:
        typedValue = QVariant(value.toBool());
        ok = true;
        break;
    case valueTypeCustom:
        typedValue = QVariant(value.toByteArray());
        ok = true;
        break;
    }
    return ok;
}

bool FactMetaData::_checkRange(const QVariant &typedValue, const QVariant &min, const QVariant &max, QString &errorString) const
{
    const CompareClass cls = compareClass(_type);
    if (cls == CompareClass::None) {
        return true;
    }
    bool nanMin = false;
    bool nanMax = false;
    const int cmpMin = compareValues(cls, typedValue, min, nanMin);
    const int cmpMax = compareValues(cls, typedValue, max, nanMax);
    if (nanMin || nanMax || cmpMin < 0 || cmpMax > 0) {
        errorString = tr("Value must be within %1 and %2").arg(limitText(_type, min), limitText(_type, max));
        return false;
    }
    return true;
}

bool FactMetaData::convertAndValidateRaw(const QVariant &rawValue, bool convertOnly, QVariant &typedValue, QString &errorString) const
{
    errorString.clear();
    const bool converted = _convert(rawValue, typedValue);
    if (!convertOnly && converted) {
        _checkRange(typedValue, _rawMin, _rawMax, errorString);
    }
    if (!converted) {
        errorString += tr("Invalid number");
    }
    return converted && errorString.isEmpty();
}

bool FactMetaData::convertAndValidateCooked(const QVariant &cookedValue, bool convertOnly, QVariant &typedValue, QString &errorString) const
{
    errorString.clear();
    if (!convertOnly && _cookedValueValidator) {
        errorString = _cookedValueValidator(cookedValue);
        if (!errorString.isEmpty()) {
            return false;
        }
    }

    const bool converted = _convert(cookedValue, typedValue);

    if (_type == valueTypeString && !convertOnly && _maxStringLength >= 1) {
        if (typedValue.toString().length() > _maxStringLength) {
            errorString = tr("Value must be %1 characters or less").arg(_maxStringLength);
        }
    }

    if (!convertOnly && converted) {
        // 64-bit limits do not survive a trip through double, so an untranslated
        // value is checked against the raw limits themselves.
        const CompareClass cls = compareClass(_type);
        if ((cls == CompareClass::Signed || cls == CompareClass::Unsigned) && _rawTranslator == _defaultTranslator) {
            _checkRange(typedValue, _rawMin, _rawMax, errorString);
        } else if (cls == CompareClass::Signed || cls == CompareClass::Unsigned) {
            const double value = typedValue.toDouble();
            if (value < cookedMin().toDouble() || value > cookedMax().toDouble()) {
                errorString = tr("Value must be within %1 and %2")
                                  .arg(limitText(_type, cookedMin()), limitText(_type, cookedMax()));
            }
        } else {
            _checkRange(typedValue, cookedMin(), cookedMax(), errorString);
        }
    }

    if (!converted) {
        errorString += tr("Invalid number");
    }
    return converted && errorString.isEmpty();
}

bool FactMetaData::clampValue(const QVariant &cookedValue, QVariant &typedValue) const
{
    const bool converted = _convert(cookedValue, typedValue);
    const CompareClass cls = compareClass(_type);
    if (!converted || cls == CompareClass::None) {
        return converted;
    }
    const QVariant min = cookedMin();
    const QVariant max = cookedMax();
    if (cls == CompareClass::Signed || cls == CompareClass::Unsigned) {
        // Compared as doubles: the cooked limits are doubles and may exceed 64-bit range.
        const double value = typedValue.toDouble();
        if (min.toDouble() > value) {
            typedValue = min;
        } else if (value > max.toDouble()) {
            typedValue = max;
        }
        return true;
    }
    bool nan = false;
    if (compareValues(cls, min, typedValue, nan) > 0 && !nan) {
        typedValue = min;
    } else if (compareValues(cls, typedValue, max, nan) > 0 && !nan) {
        typedValue = max;
    }
    return true;
}

// ---- Units ----

void FactMetaData::setBuiltInTranslator()
{
    if (!_enumStrings.isEmpty() || !_bitmaskStrings.isEmpty()) {
        _rawTranslator = _defaultTranslator;
        _cookedTranslator = _defaultTranslator;
        _cookedUnits = _rawUnits;
        return;
    }

    const QString lowerUnits = _rawUnits.toLower();
    for (const BuiltInTranslation &row : builtInTranslations) {
        if (QString::fromLatin1(row.rawUnits).toLower() == lowerUnits) {
            _cookedUnits = QString::fromLatin1(row.cookedUnits);
            _rawTranslator = row.rawTranslator;
            _cookedTranslator = row.cookedTranslator;
            return;
        }
    }

    selectAppSettingsTranslator();
}

void FactMetaData::selectAppSettingsTranslator()
{
    if (_enumStrings.isEmpty() && (_type == valueTypeFloat || _type == valueTypeDouble)) {
        const QString lowerUnits = _rawUnits.toLower();
        for (const AppRow &row : appSettingsTranslations) {
            if (row.rawUnits.toLower() != lowerUnits) {
                continue;
            }
            if (currentUnitOption(row.unitType) == row.unitOption) {
                _cookedUnits = QString::fromLatin1(row.cookedUnits);
                _rawTranslator = row.rawTranslator;
                _cookedTranslator = row.cookedTranslator;
                return;
            }
        }
    }

    if (_cookedUnits.compare(QLatin1String("vertical m"), Qt::CaseInsensitive) == 0) {
        _cookedUnits = QStringLiteral("m");
    }
}

const FactMetaData::AppSettingsTranslation_s *FactMetaData::_findAppSettingsUnitsTranslation(const QString &rawUnits, UnitTypes type)
{
    const QString lowerUnits = rawUnits.toLower();
    for (const AppRow &row : appSettingsTranslations) {
        if (row.rawUnits.toLower() != lowerUnits) {
            continue;
        }
        if (row.unitType == type && currentUnitOption(type) == row.unitOption) {
            return &row;
        }
    }
    return nullptr;
}

QVariant FactMetaData::metersToAppSettingsHorizontalDistanceUnits(const QVariant &meters)
{
    return convertWith(QStringLiteral("m"), HorizontalDistance, meters, true);
}

QVariant FactMetaData::appSettingsHorizontalDistanceUnitsToMeters(const QVariant &distance)
{
    return convertWith(QStringLiteral("m"), HorizontalDistance, distance, false);
}

QVariant FactMetaData::metersToAppSettingsVerticalDistanceUnits(const QVariant &meters)
{
    return convertWith(QStringLiteral("vertical m"), VerticalDistance, meters, true);
}

QVariant FactMetaData::appSettingsVerticalDistanceUnitsToMeters(const QVariant &distance)
{
    return convertWith(QStringLiteral("vertical m"), VerticalDistance, distance, false);
}

QVariant FactMetaData::squareMetersToAppSettingsAreaUnits(const QVariant &squareMeters)
{
    return convertWith(QStringLiteral("m^2"), Area, squareMeters, true);
}

QVariant FactMetaData::appSettingsAreaUnitsToSquareMeters(const QVariant &area)
{
    return convertWith(QStringLiteral("m^2"), Area, area, false);
}

QVariant FactMetaData::metersSecondToAppSettingsSpeedUnits(const QVariant &metersSecond)
{
    return convertWith(QStringLiteral("m/s"), Speed, metersSecond, true);
}

QVariant FactMetaData::appSettingsSpeedUnitsToMetersSecond(const QVariant &speed)
{
    return convertWith(QStringLiteral("m/s"), Speed, speed, false);
}

QVariant FactMetaData::gramsToAppSettingsWeightUnits(const QVariant &grams)
{
    return convertWith(QStringLiteral("g"), Weight, grams, true);
}

QVariant FactMetaData::appSettingsWeightUnitsToGrams(const QVariant &weight)
{
    return convertWith(QStringLiteral("g"), Weight, weight, false);
}

QString FactMetaData::appSettingsHorizontalDistanceUnitsString()
{
    return unitsString(QStringLiteral("m"), HorizontalDistance, "m");
}

QString FactMetaData::appSettingsVerticalDistanceUnitsString()
{
    return unitsString(QStringLiteral("vertical m"), VerticalDistance, "m");
}

QString FactMetaData::appSettingsAreaUnitsString()
{
    return unitsString(QStringLiteral("m^2"), Area, "m^2");
}

QString FactMetaData::appSettingsSpeedUnitsString()
{
    return unitsString(QStringLiteral("m/s"), Speed, "m/s");
}

QString FactMetaData::appSettingsWeightUnitsString()
{
    return unitsString(QStringLiteral("g"), Weight, "g");
}

// ---- Metadata files ----

namespace {

const char *const jsonMetaDataDefinesName = "ZVR.MetaData.Defines";
const char *const jsonMetaDataFactsName = "ZVR.MetaData.Facts";

const QList<JsonParsing::KeyValidateInfo> &factKeyInfoList()
{
    static const QList<JsonParsing::KeyValidateInfo> keyInfoList = {
        { "name",              QJsonValue::String,    true },
        { "label",             QJsonValue::String,    false },
        { "type",              QJsonValue::String,    true },
        { "comment",           QJsonValue::String,    false },
        { "keywords",          QJsonValue::String,    false },
        { "shortDesc",         QJsonValue::String,    false },
        { "longDesc",          QJsonValue::String,    false },
        { "units",             QJsonValue::String,    false },
        { "decimalPlaces",     QJsonValue::Double,    false },
        { "maxStringLength",   QJsonValue::Double,    false },
        { "default",           QJsonValue::Undefined, false },
        { "mobileDefault",     QJsonValue::Undefined, false },
        { "increment",         QJsonValue::Double,    false },
        { "min",               QJsonValue::Double,    false },
        { "max",               QJsonValue::Double,    false },
        { "userMin",           QJsonValue::Double,    false },
        { "userMax",           QJsonValue::Double,    false },
        { "control",           QJsonValue::Bool,      false },
        { "zvrRebootRequired", QJsonValue::Bool,      false },
        { "rebootRequired",    QJsonValue::Bool,      false },
        { "category",          QJsonValue::String,    false },
        { "group",             QJsonValue::String,    false },
        { "volatile",          QJsonValue::Bool,      false },
        { "readOnly",          QJsonValue::Bool,      false },
        { "bitmask",           QJsonValue::Array,     false },
        { "values",            QJsonValue::Array,     false },
        { "enumValues",        QJsonValue::String,    false },
        { "enumStrings",       QJsonValue::String,    false },
    };
    return keyInfoList;
}

enum class EnumSource { None, Values, Bitmask, EnumStrings };

// Reads "values" or "bitmask": each element an object with "description" and the number key.
bool parseDescriptionArray(const QJsonArray &array, const char *numberKey, QStringList &labels, QList<double> &numbers,
                           QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> elementKeys = {
        { "description", QJsonValue::String, true },
        { numberKey,     QJsonValue::Double, true },
    };
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            errorString = QStringLiteral("Value in \"values\" array is not an object.");
            return false;
        }
        const QJsonObject object = element.toObject();
        QString keyError;
        if (!JsonParsing::validateKeys(object, elementKeys, keyError)) {
            errorString = QStringLiteral("Object in \"values\" array failed validation '%2'.").arg(keyError);
            return false;
        }
        labels.append(object.value(QStringLiteral("description")).toString());
        numbers.append(object.value(QLatin1String(numberKey)).toDouble());
    }
    return true;
}

QString resolveDefine(const QJsonObject &json, const QString &key, const FactMetaData::DefineMap_t &defineMap)
{
    const QString text = json.value(key).toString();
    return defineMap.contains(text) ? defineMap.value(text) : text;
}

void logInvalidItem(const char *what, const FactMetaData *metaData, const QJsonValue &value, const QString &errorString)
{
    qCWarning(FactMetaDataLog) << what << "name:" << metaData->name() << "type:" << metaData->type()
                               << "value:" << value << "error:" << errorString;
}

} // namespace

QStringList FactMetaData::splitTranslatedList(const QString &translatedList)
{
    static const QRegularExpression separators(QStringLiteral("[,\uFF0C\u3001]"));
    QStringList pieces;
    for (const QString &piece : translatedList.split(separators, Qt::SkipEmptyParts)) {
        pieces.append(piece.trimmed());
    }
    return pieces;
}

QMap<QString, FactMetaData *> FactMetaData::createMapFromJsonFile(const QString &jsonFilename, QObject *metaDataParent)
{
    int version = 0;
    QString errorString;
    const QJsonObject json = JsonParsing::openInternalZVRJsonFile(
        jsonFilename, QStringLiteral("FactMetaData"), 1, 1, version, errorString,
        { QStringLiteral("label"), QStringLiteral("shortDesc"), QStringLiteral("longDesc"), QStringLiteral("enumStrings") },
        { QStringLiteral("name") });
    if (!errorString.isEmpty()) {
        qCWarning(FactMetaDataLog) << "Internal Error:" << errorString;
        return {};
    }

    static const QList<JsonParsing::KeyValidateInfo> keyInfoList = {
        { jsonMetaDataDefinesName, QJsonValue::Object, false },
        { jsonMetaDataFactsName,   QJsonValue::Array,  true },
    };
    if (!JsonParsing::validateKeys(json, keyInfoList, errorString)) {
        qCWarning(FactMetaDataLog) << "Json document incorrect format:" << errorString;
        return {};
    }

    DefineMap_t defineMap;
    const QJsonObject defines = json.value(QLatin1String(jsonMetaDataDefinesName)).toObject();
    for (auto it = defines.constBegin(); it != defines.constEnd(); ++it) {
        defineMap[QStringLiteral("%1.%2").arg(QLatin1String(jsonMetaDataDefinesName), it.key())] = it.value().toString();
    }

    return createMapFromJsonArray(json.value(QLatin1String(jsonMetaDataFactsName)).toArray(), defineMap, metaDataParent);
}

QMap<QString, FactMetaData *> FactMetaData::sharedMapFromJsonFile(const QString &jsonFilename)
{
    // Guards the sets: fact groups may be made on any thread.
    static QBasicMutex mutex;
    // By file and the JSON translation's catalogue, whose texts the set holds. Never destroyed:
    // a static's destructor at exit would drop the only reference to sets still in use.
    static auto *const sets = new QHash<QPair<QString, QString>, QMap<QString, FactMetaData *>>;
    const QTranslator *translator = JsonParsing::translator();
    const QPair<QString, QString> key(jsonFilename, translator ? translator->filePath() : QString());
    QMutexLocker locker(&mutex);
    const auto known = sets->constFind(key);
    if (known != sets->constEnd()) {
        return *known;
    }
    // Owned by no one: they live as long as the process, as the groups that use them may.
    QMap<QString, FactMetaData *> map = createMapFromJsonFile(jsonFilename, nullptr);
    for (FactMetaData *metaData : std::as_const(map)) {
        QQmlEngine::setObjectOwnership(metaData, QQmlEngine::CppOwnership);
    }
    sets->insert(key, map);
    return map;
}

FactMetaData *FactMetaData::sharedDefault(ValueType_t type)
{
    static QBasicMutex mutex;
    static FactMetaData *defaults[valueTypeCustom + 1] = {};
    const int index = qBound(0, int(type), int(valueTypeCustom));
    QMutexLocker locker(&mutex);
    if (!defaults[index]) {
        auto *metaData = new FactMetaData(type);
        metaData->_sharedDefault = true;
        QQmlEngine::setObjectOwnership(metaData, QQmlEngine::CppOwnership);
        defaults[index] = metaData;
    }
    return defaults[index];
}

QMap<QString, FactMetaData *> FactMetaData::createMapFromJsonArray(const QJsonArray &jsonArray, const DefineMap_t &defineMap,
                                                                   QObject *metaDataParent)
{
    QMap<QString, FactMetaData *> metaDataMap;
    for (const QJsonValue &jsonValue : jsonArray) {
        if (!jsonValue.isObject()) {
            qCWarning(FactMetaDataLog) << "JsonValue is not an object";
            continue;
        }
        FactMetaData *metaData = createFromJsonObject(jsonValue.toObject(), defineMap, metaDataParent);
        if (metaDataMap.contains(metaData->name())) {
            qCWarning(FactMetaDataLog) << "Duplicate fact name:" << metaData->name();
            delete metaData;
            continue;
        }
        metaDataMap[metaData->name()] = metaData;
    }
    return metaDataMap;
}

FactMetaData *FactMetaData::createFromJsonObject(const QJsonObject &json, const DefineMap_t &defineMap, QObject *metaDataParent)
{
    QString errorString;
    if (!JsonParsing::validateKeysStrict(json, factKeyInfoList(), errorString)) {
        qCWarning(FactMetaDataLog) << errorString;
        return new FactMetaData(valueTypeUint32, metaDataParent);
    }

    bool unknownType = false;
    const QString typeText = json.value(QStringLiteral("type")).toString();
    const ValueType_t type = stringToType(typeText, unknownType);
    if (unknownType) {
        qCWarning(FactMetaDataLog) << "Unknown type" << typeText;
        return new FactMetaData(valueTypeUint32, metaDataParent);
    }

    auto metaData = new FactMetaData(type, metaDataParent);
    metaData->_name = json.value(QStringLiteral("name")).toString();

    // Enumeration or bitmask: "values", then "bitmask", then "enumStrings"; a later
    // stage runs only while the earlier ones produced no label.
    QStringList labels;
    QList<double> numbers;
    QStringList valueTexts;
    EnumSource source = EnumSource::None;
    errorString.clear();

    if (json.contains(QStringLiteral("values"))) {
        source = EnumSource::Values;
        if (!parseDescriptionArray(json.value(QStringLiteral("values")).toArray(), "value", labels, numbers, errorString)) {
            qCWarning(FactMetaDataLog) << QStringLiteral("FactMetaData::createFromJsonObject _parseValueDescriptionArray for '%1' failed. %2")
                                              .arg(metaData->_name, errorString);
            labels.clear();
            numbers.clear();
        }
    }
    if (labels.isEmpty() && json.contains(QStringLiteral("bitmask"))) {
        source = EnumSource::Bitmask;
        errorString.clear();
        QStringList bitLabels;
        QList<double> bitIndexes;
        if (!parseDescriptionArray(json.value(QStringLiteral("bitmask")).toArray(), "index", bitLabels, bitIndexes, errorString)) {
            qCWarning(FactMetaDataLog) << QStringLiteral("FactMetaData::createFromJsonObject _parseBitmaskArray for '%1' failed. %2")
                                              .arg(metaData->_name, errorString);
        } else {
            for (int i = 0; i < bitLabels.count(); ++i) {
                const double index = bitIndexes[i];
                const int bit = (std::floor(index) == index && std::isfinite(index)) ? static_cast<int>(std::clamp(index, -1.0, 64.0)) : 0;
                if (bit < 0 || bit > 31) {
                    qCDebug(FactMetaDataLog) << "Ignoring out-of-range bitmask index" << index << "for" << bitLabels[i];
                    continue;
                }
                labels.append(bitLabels[i]);
                numbers.append(bit);
            }
        }
    }
    if (labels.isEmpty() && json.contains(QStringLiteral("enumStrings"))) {
        source = EnumSource::EnumStrings;
        errorString.clear();
        const QString stringsText = resolveDefine(json, QStringLiteral("enumStrings"), defineMap);
        const QString valuesText = resolveDefine(json, QStringLiteral("enumValues"), defineMap);
        labels = splitTranslatedList(stringsText);
        valueTexts = splitTranslatedList(valuesText);
        if (labels.count() != valueTexts.count()) {
            errorString = QStringLiteral("Enum strings/values count mismatch - name: '%1' strings: '%2'[%3] values: '%4'[%5]")
                              .arg(metaData->_name, stringsText)
                              .arg(labels.count())
                              .arg(valuesText)
                              .arg(valueTexts.count());
            qCWarning(FactMetaDataLog) << QStringLiteral("FactMetaData::createFromJsonObject _parseEnum for '%1' failed. %2")
                                              .arg(metaData->_name, errorString);
            labels.clear();
        }
    }

    if (errorString.isEmpty() && !labels.isEmpty()) {
        if (source == EnumSource::Bitmask) {
            QVariantList bitValues;
            for (const double bit : numbers) {
                bitValues.append(QVariant::fromValue(static_cast<quint32>(1u << static_cast<int>(bit))));
            }
            metaData->_bitmaskStrings = labels;
            metaData->_bitmaskValues = bitValues;
        } else {
            for (int i = 0; i < labels.count(); ++i) {
                const QVariant raw = (source == EnumSource::Values) ? QVariant(numbers[i]) : QVariant(valueTexts[i]);
                QVariant typedValue;
                QString valueError;
                if (metaData->convertAndValidateRaw(raw, false /* convertOnly */, typedValue, valueError)) {
                    metaData->_enumValues.append(typedValue);
                    metaData->_enumStrings.append(labels[i]);
                } else {
                    qCWarning(FactMetaDataLog) << QStringLiteral("FactMetaData::createFromJsonObject convertAndValidateRaw on enum value for %1 failed.")
                                                      .arg(metaData->_name)
                                               << "type:" << metaData->type() << "value:" << raw << "error:" << valueError;
                }
            }
        }
    }

    metaData->setDecimalPlaces(json.value(QStringLiteral("decimalPlaces")).toInt(-1));
    if (json.contains(QStringLiteral("maxStringLength"))) {
        metaData->setMaxStringLength(json.value(QStringLiteral("maxStringLength")).toInt(0));
    }
    metaData->setShortDescription(json.value(QStringLiteral("shortDesc")).toString());
    metaData->setLabel(json.value(QStringLiteral("label")).toString());
    metaData->setLongDescription(json.value(QStringLiteral("longDesc")).toString());

    if (json.contains(QStringLiteral("units"))) {
        metaData->setRawUnits(json.value(QStringLiteral("units")).toString());
        metaData->setBuiltInTranslator();
    }

    if (json.contains(QStringLiteral("default"))) {
        const QJsonValue jsonDefault = json.value(QStringLiteral("default"));
        if (jsonDefault.isNull() && (type == valueTypeFloat || type == valueTypeDouble)) {
            // JSON has no NaN; null stands for it.
            metaData->setRawDefaultValue(type == valueTypeFloat ? QVariant(std::numeric_limits<float>::quiet_NaN())
                                                                : QVariant(std::numeric_limits<double>::quiet_NaN()));
        } else {
            QVariant typedValue;
            QString valueError;
            if (metaData->convertAndValidateRaw(jsonDefault.toVariant(), true /* convertOnly */, typedValue, valueError)) {
                metaData->setRawDefaultValue(typedValue);
            } else {
                logInvalidItem("Invalid default value,", metaData, jsonDefault, valueError);
            }
        }
    }

    struct RangeKey {
        const char *key;
        const char *invalidText;
        void (FactMetaData::*setter)(const QVariant &);
    };
    static const RangeKey rangeKeys[] = {
        { "increment", "Invalid increment value,", nullptr },
        { "min", "Invalid min value,", &FactMetaData::setRawMin },
        { "max", "Invalid max value,", &FactMetaData::setRawMax },
        { "userMin", "Invalid userMin value,", &FactMetaData::setRawUserMin },
        { "userMax", "Invalid userMax value,", &FactMetaData::setRawUserMax },
    };
    for (const RangeKey &rangeKey : rangeKeys) {
        const QString key = QLatin1String(rangeKey.key);
        if (!json.contains(key)) {
            continue;
        }
        const QJsonValue jsonValue = json.value(key);
        QVariant typedValue;
        QString valueError;
        if (!metaData->convertAndValidateRaw(jsonValue.toVariant(), true /* convertOnly */, typedValue, valueError)) {
            logInvalidItem(rangeKey.invalidText, metaData, jsonValue, valueError);
            continue;
        }
        if (rangeKey.setter) {
            (metaData->*rangeKey.setter)(typedValue);
        } else {
            metaData->setRawIncrement(typedValue.toDouble());
        }
    }

    metaData->setHasControl(json.value(QStringLiteral("control")).toBool(true));
    metaData->setZvrRebootRequired(json.value(QStringLiteral("zvrRebootRequired")).toBool(false));
    metaData->setVehicleRebootRequired(json.value(QStringLiteral("rebootRequired")).toBool(false));
    metaData->setReadOnly(json.value(QStringLiteral("readOnly")).toBool(false));
    metaData->setVolatileValue(json.value(QStringLiteral("volatile")).toBool(false));

    if (json.contains(QStringLiteral("group"))) {
        metaData->setGroup(json.value(QStringLiteral("group")).toString());
    }
    if (json.contains(QStringLiteral("category"))) {
        metaData->setCategory(json.value(QStringLiteral("category")).toString());
    }

    return metaData;
}

#include "moc_FactMetaData.cpp"
