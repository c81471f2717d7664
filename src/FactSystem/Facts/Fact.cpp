#include "Fact.h"
#include "QmlUnitsConversion.h"

#include "AppMessages.h"

#include "FactValueSliderListModel.h"
#include "SettingsFact.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QTime>
#include <QtQml/QQmlEngine>

#include <cmath>
#include <cstdio>

ZVR_LOGGING_CATEGORY(FactLog, "FactSystem.Fact")

namespace {

const QChar enDash(0x2013);

// NaN equals NaN here, so repeated NaN telemetry does not count as a change.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == b.typeId()) {
        if (a.typeId() == QMetaType::Double) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            if (std::isnan(x) && std::isnan(y)) {
                return true;
            }
        } else if (a.typeId() == QMetaType::Float) {
            const float x = a.toFloat();
            const float y = b.toFloat();
            if (std::isnan(x) && std::isnan(y)) {
                return true;
            }
        }
    }
    return a == b;
}

QString stripMinusZero(const QString &text)
{
    static const QRegularExpression minusZero(QStringLiteral("^-0\\.0+$"));
    if (text == QLatin1String("-0") || minusZero.match(text).hasMatch()) {
        return text.mid(1);
    }
    return text;
}

} // namespace

// Until a fact is given metadata it shares its type's default: most are given theirs at once
// (a fleet's telemetry facts made a default each, only to drop it).
Fact::Fact(QObject *parent)
    : QObject(parent)
    , _metaData(FactMetaData::sharedDefault(_type))
{
}

Fact::Fact(int componentId, const QString &name, FactMetaData::ValueType_t type, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _componentId(componentId)
    , _type(type)
    , _metaData(FactMetaData::sharedDefault(_type))
{
}

FactMetaData *Fact::_ownMetaData() const
{
    QMutexLocker lock(&_valueLock);
    if (_metaData && _metaData->isSharedDefault()) {
        _copiedDefault = std::make_unique<FactMetaData>(*_metaData);
        QQmlEngine::setObjectOwnership(_copiedDefault.get(), QQmlEngine::CppOwnership);
        _metaData = _copiedDefault.get();
    }
    return _metaData;
}

Fact::Fact(const QString &settingsGroup, FactMetaData *metaData, QObject *parent)
    : QObject(parent)
    , _componentId(0)
{
    if (metaData) {
        _name = metaData->name();
        _type = metaData->type();
        bool visible = true;
        SettingsFact::adjustMetaData(settingsGroup, *metaData, visible);
        setMetaData(metaData, true);
    } else {
        qCWarning(FactLog) << "Fact constructed without meta data for settings group" << settingsGroup;
    }
}

Fact::Fact(const Fact &other, QObject *parent)
    : QObject(parent)
{
    *this = other;
}

const Fact &Fact::operator=(const Fact &other)
{
    if (this == &other) {
        return *this;
    }
    QMutexLocker otherLock(&other._valueLock);
    QMutexLocker ownLock(&_valueLock);

    _name = other._name;
    _componentId = other._componentId;
    _rawValue = other._rawValue;
    _type = other._type;
    _sendValueChangedSignals = other._sendValueChangedSignals;
    _deferredValueChangeSignal = other._deferredValueChangeSignal;
    _valueSliderModel = nullptr;
    if (_metaData && other._metaData) {
        *_ownMetaData() = *other._metaData;
    } else {
        _metaData = nullptr;
    }
    return *this;
}

bool Fact::_metaDataOk(const char *operation) const
{
    if (_metaData) {
        return true;
    }
    qCWarning(FactLog) << "Meta data pointer missing" << _name << operation;
    return false;
}

QVariant Fact::rawValue() const
{
    QMutexLocker lock(&_valueLock);
    return _rawValue;
}

void Fact::_setRawValueQuietly(const QVariant &value)
{
    QMutexLocker lock(&_valueLock);
    _rawValue = value;
}

void Fact::_emitValueChanged(const QVariant &cookedValue)
{
    if (_sendValueChangedSignals) {
        _deferredValueChangeSignal = false;
        emit valueChanged(cookedValue);
        emit displayedRawValueChanged();
    } else {
        _deferredValueChangeSignal = true;
        if (_deferredSignalNotice) {
            *_deferredSignalNotice = true;
        }
    }
}

void Fact::_setRawValue(const QVariant &value, bool force, bool rebootMessage)
{
    if (!_metaDataOk("setRawValue")) {
        return;
    }
    QVariant typedValue;
    QString errorString;
    if (!_metaData->convertAndValidateRaw(value, true /* convertOnly */, typedValue, errorString)) {
        return;
    }
    {
        QMutexLocker lock(&_valueLock);
        if (!force && sameValue(typedValue, _rawValue)) {
            return;
        }
        _rawValue = typedValue;
    }
    const QVariant cooked = _metaData->rawTranslator()(typedValue);
    _emitValueChanged(cooked);
    // Called as its own first receiver would be: a connection per Fact costs more than
    // building a mission item's Facts otherwise does.
    if (rebootMessage && !signalsBlocked()) {
        _checkForRebootMessaging();
    }
    emit containerRawValueChanged(typedValue);
    emit rawValueChanged(typedValue);
}

void Fact::setRawValue(const QVariant &value)
{
    _setRawValue(value, false);
}

void Fact::forceSetRawValue(const QVariant &value)
{
    _setRawValue(value, true);
}

void Fact::forceSetRawValueRebootHandled(const QVariant &value)
{
    _setRawValue(value, true, false);
}

void Fact::setCookedValue(const QVariant &value)
{
    if (!_metaDataOk("setCookedValue")) {
        return;
    }
    setRawValue(_metaData->cookedTranslator()(value));
}

void Fact::clearRawValue()
{
    if (!FactMetaData::isIntegerType(_type)) {
        qCWarning(FactLog) << "Only integer facts can be without a value" << _name;
        return;
    }
    {
        QMutexLocker lock(&_valueLock);
        if (!_rawValue.isValid()) {
            return;
        }
        _rawValue = QVariant();
    }
    _emitValueChanged(QVariant());
    emit rawValueChanged(QVariant());
}

bool Fact::_valueMissing() const
{
    QMutexLocker lock(&_valueLock);
    return !_rawValue.isValid();
}

void Fact::containerSetRawValue(const QVariant &value)
{
    bool changed = false;
    QVariant raw;
    QVariant cooked;
    {
        QMutexLocker lock(&_valueLock);
        if (!sameValue(_rawValue, value)) {
            _rawValue = value;
            changed = true;
        }
        raw = _rawValue;
        cooked = _metaData ? _metaData->rawTranslator()(raw) : raw;
    }
    if (changed) {
        _emitValueChanged(cooked);
        emit rawValueChanged(raw);
    }
    emit vehicleUpdated(raw);
}

QVariant Fact::cookedValue() const
{
    if (!_metaDataOk("cookedValue")) {
        return rawValue();
    }
    QMutexLocker lock(&_valueLock);
    // No value stays no value: a translator would make a number of it.
    if (!_rawValue.isValid()) {
        return QVariant();
    }
    return _metaData->rawTranslator()(_rawValue);
}

QVariant Fact::rawToCooked(const QVariant &rawValue) const
{
    if (!_metaDataOk("rawToCooked")) {
        return rawValue;
    }
    return _metaData->rawTranslator()(rawValue);
}

void Fact::setMetaData(FactMetaData *metaData, bool setDefaultFromMetaData)
{
    _metaData = metaData;
    if (setDefaultFromMetaData && _metaData && _metaData->defaultValueAvailable()) {
        setRawValue(_metaData->rawDefaultValue());
    }
    emit valueChanged(cookedValue());
    emit displayedRawValueChanged();
}

void Fact::_checkForRebootMessaging()
{
    if (!QCoreApplication::instance() || !_metaData) {
        return;
    }
    if (_metaData->vehicleRebootRequired()) {
        (void) AppMessages::showRebootVehicleMessage(tr("Reboot vehicle for changes to take effect."));
    } else if (_metaData->zvrRebootRequired()) {
        // Shown once the change is applied: a new interface language then says it in that language.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] { (void) AppMessages::showRebootAppMessage(tr("Restart application for changes to take effect.")); },
            Qt::QueuedConnection);
    }
}

// ---- Enumerations ----

int Fact::valueIndex(const QString &enumString) const
{
    if (!_metaDataOk("valueIndex")) {
        return -1;
    }
    return static_cast<int>(_metaData->enumStrings().indexOf(enumString));
}

int Fact::enumIndex()
{
    if (!_metaDataOk("enumIndex")) {
        return -1;
    }
    const QVariantList values = _metaData->enumValues();
    if (values.isEmpty() || _valueMissing()) {
        return -1;
    }
    const bool fuzzy = (_type == FactMetaData::valueTypeFloat) || (_type == FactMetaData::valueTypeDouble);
    for (int i = 0; i < values.count(); ++i) {
        const QVariant current = rawValue();
        if (fuzzy) {
            if (std::fabs(values[i].toDouble() - current.toDouble()) < 1e-6) {
                return i;
            }
        } else if (values[i] == current) {
            return i;
        }
    }

    // Unknown value: grow the shared tables so the value can still be shown and chosen.
    const QVariant current = rawValue();
    QStringList strings = _metaData->enumStrings();
    QVariantList newValues = values;
    strings.append(tr("Unknown: %1").arg(current.toString()));
    newValues.append(current);
    _ownMetaData()->setEnumInfo(strings, newValues);
    QMetaObject::invokeMethod(this, &Fact::enumsChanged, Qt::QueuedConnection);
    return static_cast<int>(values.count());
}

void Fact::setEnumIndex(int index)
{
    if (!_metaDataOk("setEnumIndex")) {
        return;
    }
    const QVariantList values = _metaData->enumValues();
    if (index >= 0 && index < values.count()) {
        setCookedValue(values[index]);
    }
}

QString Fact::enumStringValue()
{
    if (!_metaDataOk("enumStringValue")) {
        return QString();
    }
    const int index = enumIndex();
    const QStringList strings = _metaData->enumStrings();
    if (index >= 0 && index < strings.count()) {
        return strings[index];
    }
    return QString();
}

void Fact::setEnumStringValue(const QString &value)
{
    const int index = valueIndex(value);
    if (index == -1) {
        return;
    }
    const QVariantList values = _metaData->enumValues();
    if (index < values.count()) {
        setCookedValue(values[index]);
    }
}

QStringList Fact::enumStrings() const
{
    return _metaDataOk("enumStrings") ? _metaData->enumStrings() : QStringList();
}

QVariantList Fact::enumValues() const
{
    return _metaDataOk("enumValues") ? _metaData->enumValues() : QVariantList();
}

void Fact::setEnumInfo(const QStringList &strings, const QVariantList &values)
{
    if (!_metaDataOk("setEnumInfo")) {
        return;
    }
    _ownMetaData()->setEnumInfo(strings, values);
    emit enumsChanged();
}

QString Fact::enumOrValueString()
{
    if (!_metaDataOk("enumOrValueString")) {
        return QString();
    }
    if (_valueMissing()) {
        return invalidValueString(decimalPlaces());
    }
    if (!_metaData->enumStrings().isEmpty()) {
        return enumStringValue();
    }
    return _variantToString(cookedValue(), decimalPlaces());
}

// ---- Bitmasks ----

QStringList Fact::bitmaskStrings() const
{
    return _metaDataOk("bitmaskStrings") ? _metaData->bitmaskStrings() : QStringList();
}

QVariantList Fact::bitmaskValues() const
{
    return _metaDataOk("bitmaskValues") ? _metaData->bitmaskValues() : QVariantList();
}

QStringList Fact::selectedBitmaskStrings() const
{
    if (!_metaDataOk("selectedBitmaskStrings")) {
        return QStringList();
    }
    const QVariantList values = _metaData->bitmaskValues();
    const QStringList strings = _metaData->bitmaskStrings();
    if (values.count() != strings.count()) {
        qCWarning(FactLog) << "Size of bitmask value and string is different." << _name;
        return QStringList();
    }
    QStringList selected;
    for (int i = 0; i < values.count(); ++i) {
        if (rawValue().toInt() & values[i].toInt()) {
            selected.append(strings[i]);
        }
    }
    if (selected.isEmpty()) {
        selected.append(tr("Not value selected"));
    }
    return selected;
}

// ---- Texts ----

QString Fact::invalidValueString(int decimalPlaces) const
{
    if (_type == FactMetaData::valueTypeFloat || _type == FactMetaData::valueTypeDouble) {
        if (decimalPlaces > 0) {
            return QString(enDash) + QLatin1Char('.') + QString(decimalPlaces, enDash);
        }
        return QString(enDash);
    }
    if (_type == FactMetaData::valueTypeElapsedTimeInSeconds) {
        return QString(2, enDash) + QLatin1Char(':') + QString(2, enDash) + QLatin1Char(':') + QString(2, enDash);
    }
    return QString(enDash);
}

QString Fact::_variantToString(const QVariant &value, int decimalPlaces) const
{
    switch (_type) {
    case FactMetaData::valueTypeFloat: {
        const float f = value.toFloat();
        if (std::isnan(f)) {
            return invalidValueString(decimalPlaces);
        }
        return stripMinusZero(QStringLiteral("%1").arg(static_cast<double>(f), 0, 'f', decimalPlaces));
    }
    case FactMetaData::valueTypeDouble: {
        const double d = value.toDouble();
        if (std::isnan(d)) {
            return invalidValueString(decimalPlaces);
        }
        return stripMinusZero(QStringLiteral("%1").arg(d, 0, 'f', decimalPlaces));
    }
    case FactMetaData::valueTypeBool:
        return value.toBool() ? tr("true") : tr("false");
    case FactMetaData::valueTypeElapsedTimeInSeconds: {
        const double d = value.toDouble();
        if (std::isnan(d)) {
            return invalidValueString(decimalPlaces);
        }
        // Whole days wrap; a value beyond int range is cut to it instead of overflowing.
        const double seconds = std::trunc(std::clamp(d, -2147483648.0, 2147483647.0));
        return QTime(0, 0, 0, 0).addSecs(static_cast<int>(seconds)).toString(QStringLiteral("hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString Fact::rawValueString() const
{
    if (_valueMissing()) {
        return invalidValueString(decimalPlaces());
    }
    return _variantToString(rawValue(), decimalPlaces());
}

QString Fact::rawValueStringFullPrecision() const
{
    if (_valueMissing()) {
        return invalidValueString(0);
    }
    const QVariant value = rawValue();
    if (_type == FactMetaData::valueTypeDouble) {
        const double d = value.toDouble();
        if (std::isnan(d)) {
            return QString(enDash);
        }
        return QString::number(d == 0.0 ? 0.0 : d, 'g', QLocale::FloatingPointShortest);
    }
    if (_type == FactMetaData::valueTypeFloat) {
        const float f = value.toFloat();
        if (std::isnan(f)) {
            return QString(enDash);
        }
        const double widened = (f == 0.0f) ? 0.0 : static_cast<double>(f);
        char buffer[64];
        for (int precision = 1; precision <= 9; ++precision) {
            std::snprintf(buffer, sizeof(buffer), "%.*g", precision, widened);
            if (std::strtof(buffer, nullptr) == f || precision == 9) {
                break;
            }
        }
        return QString::fromLatin1(buffer);
    }
    return _variantToString(value, 0);
}

QString Fact::cookedValueString() const
{
    if (_valueMissing()) {
        return invalidValueString(decimalPlaces());
    }
    return _variantToString(cookedValue(), decimalPlaces());
}

QString Fact::cookedDefaultValueString() const
{
    return _variantToString(cookedDefaultValue(), decimalPlaces());
}

QString Fact::cookedMinString() const
{
    return _variantToString(cookedMin(), decimalPlaces());
}

QString Fact::cookedMaxString() const
{
    return _variantToString(cookedMax(), decimalPlaces());
}

QString Fact::cookedUserMinString() const
{
    return _variantToString(cookedUserMin(), decimalPlaces());
}

QString Fact::cookedUserMaxString() const
{
    return _variantToString(cookedUserMax(), decimalPlaces());
}

// ---- Limits and defaults ----

QVariant Fact::rawDefaultValue() const
{
    if (!_metaDataOk("rawDefaultValue")) {
        return QVariant(0);
    }
    if (!_metaData->defaultValueAvailable()) {
        qCDebug(FactLog) << "Access to unavailable default value" << _name;
    }
    return _metaData->rawDefaultValue();
}

QVariant Fact::cookedDefaultValue() const
{
    if (!_metaDataOk("cookedDefaultValue")) {
        return QVariant(0);
    }
    return _metaData->rawTranslator()(rawDefaultValue());
}

bool Fact::defaultValueAvailable() const
{
    return _metaDataOk("defaultValueAvailable") && _metaData->defaultValueAvailable();
}

bool Fact::valueEqualsDefault() const
{
    if (!_metaDataOk("valueEqualsDefault") || !_metaData->defaultValueAvailable()) {
        return false;
    }
    return _metaData->rawDefaultValue() == rawValue();
}

QVariant Fact::rawMin() const
{
    return _metaDataOk("rawMin") ? _metaData->rawMin() : QVariant(0);
}

QVariant Fact::rawMax() const
{
    return _metaDataOk("rawMax") ? _metaData->rawMax() : QVariant(0);
}

QVariant Fact::cookedMin() const
{
    return _metaDataOk("cookedMin") ? _metaData->cookedMin() : QVariant(0);
}

QVariant Fact::cookedMax() const
{
    return _metaDataOk("cookedMax") ? _metaData->cookedMax() : QVariant(0);
}

QVariant Fact::cookedUserMin() const
{
    if (!_metaDataOk("cookedUserMin")) {
        return QVariant(0);
    }
    const QVariant userMin = _metaData->rawUserMin();
    return userMin.isValid() ? _metaData->rawTranslator()(userMin) : QVariant();
}

QVariant Fact::cookedUserMax() const
{
    if (!_metaDataOk("cookedUserMax")) {
        return QVariant(0);
    }
    const QVariant userMax = _metaData->rawUserMax();
    return userMax.isValid() ? _metaData->rawTranslator()(userMax) : QVariant();
}

bool Fact::minIsDefaultForType() const
{
    return _metaDataOk("minIsDefaultForType") && _metaData->rawMin() == FactMetaData::minForType(_metaData->type());
}

bool Fact::maxIsDefaultForType() const
{
    return _metaDataOk("maxIsDefaultForType") && _metaData->rawMax() == FactMetaData::maxForType(_metaData->type());
}

int Fact::maxStringLength() const
{
    return _metaDataOk("maxStringLength") ? _metaData->maxStringLength() : 0;
}

double Fact::rawIncrement() const
{
    return _metaDataOk("rawIncrement") ? _metaData->rawIncrement() : std::nan("");
}

double Fact::cookedIncrement() const
{
    return _metaDataOk("cookedIncrement") ? _metaData->cookedIncrement() : std::nan("");
}

int Fact::decimalPlaces() const
{
    return _metaDataOk("decimalPlaces") ? _metaData->decimalPlaces() : 3;
}

// ---- Descriptions and flags ----

QString Fact::shortDescription() const
{
    return _metaDataOk("shortDescription") ? _metaData->shortDescription() : QString();
}

QString Fact::longDescription() const
{
    return _metaDataOk("longDescription") ? _metaData->longDescription() : QString();
}

QString Fact::label() const
{
    if (!_metaDataOk("label")) {
        return QString();
    }
    if (!_metaData->label().isEmpty()) {
        return _metaData->label();
    }
    if (!_metaData->shortDescription().isEmpty()) {
        return _metaData->shortDescription();
    }
    return _name;
}

QString Fact::cookedUnits() const
{
    return _metaDataOk("cookedUnits") ? _metaData->cookedUnits() : QString();
}

QString Fact::unitsText() const
{
    return QmlUnitsConversion::unitsText(cookedUnits());
}

QString Fact::category() const
{
    return _metaDataOk("category") ? _metaData->category() : QString();
}

QString Fact::group() const
{
    return _metaDataOk("group") ? _metaData->group() : QString();
}

bool Fact::vehicleRebootRequired() const
{
    return _metaDataOk("vehicleRebootRequired") && _metaData->vehicleRebootRequired();
}

bool Fact::zvrRebootRequired() const
{
    return _metaDataOk("zvrRebootRequired") && _metaData->zvrRebootRequired();
}

bool Fact::hasControl() const
{
    return _metaDataOk("hasControl") && _metaData->hasControl();
}

bool Fact::readOnly() const
{
    return _metaDataOk("readOnly") && _metaData->readOnly();
}

bool Fact::writeOnly() const
{
    return _metaDataOk("writeOnly") && _metaData->writeOnly();
}

bool Fact::volatileValue() const
{
    return _metaDataOk("volatileValue") && _metaData->volatileValue();
}

// ---- Validation ----

QString Fact::validate(const QString &cookedValue, bool convertOnly)
{
    if (!_metaDataOk("validate")) {
        return QStringLiteral("Internal error: Meta data pointer missing");
    }
    QVariant typedValue;
    QString errorString;
    _metaData->convertAndValidateCooked(cookedValue, convertOnly, typedValue, errorString);
    return errorString;
}

QVariant Fact::clamp(const QString &cookedValue)
{
    if (!_metaDataOk("clamp")) {
        return QVariant();
    }
    QVariant typedValue;
    if (_metaData->clampValue(cookedValue, typedValue)) {
        return typedValue;
    }
    return this->cookedValue();
}

FactValueSliderListModel *Fact::valueSliderModel()
{
    if (!_valueSliderModel) {
        _valueSliderModel = new FactValueSliderListModel(*this, this);
    }
    return _valueSliderModel;
}

// ---- Signal control ----

void Fact::setSendValueChangedSignals(bool sendValueChangedSignals)
{
    if (sendValueChangedSignals != _sendValueChangedSignals) {
        _sendValueChangedSignals = sendValueChangedSignals;
        emit sendValueChangedSignalsChanged(_sendValueChangedSignals);
    }
}

void Fact::sendDeferredValueChangedSignal()
{
    if (_deferredValueChangeSignal) {
        _deferredValueChangeSignal = false;
        emit valueChanged(cookedValue());
        emit displayedRawValueChanged();
    }
}

#include "moc_Fact.cpp"
