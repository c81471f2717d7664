#include "APMParameterMetaData.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonValue>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <optional>

ZVR_LOGGING_CATEGORY(APMParameterMetaDataLog, "FirmwarePlugin.APMParameterMetaData")

namespace {

// The keys are nearly always small integers: read those directly, the rest as doubles.
double numericKey(const QString &key, bool *ok)
{
    const qsizetype length = key.size();
    if (length > 0 && length <= 9) {
        const bool negative = key.at(0) == QLatin1Char('-');
        qsizetype i = negative ? 1 : 0;
        qint64 value = 0;
        for (; i < length; ++i) {
            const char16_t c = key.at(i).unicode();
            if (c < u'0' || c > u'9') {
                break;
            }
            value = value * 10 + (c - u'0');
        }
        if (i == length && length > (negative ? 1 : 0)) {
            *ok = true;
            return static_cast<double>(negative ? -value : value);
        }
    }
    return key.toDouble(ok);
}

// A boolean, or a text that says "true" in any case.
bool attributeIsTrue(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

APMParameterMetaData::APMParameterMetaData(QObject *parent)
    : ParameterMetaData(parent)
{
}

QString APMParameterMetaData::groupFromName(const QString &name)
{
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    QString group = underscore < 0 ? name : name.left(underscore);
    while (!group.isEmpty() && group.back().isDigit()) {
        group.chop(1);
    }
    return group;
}

void APMParameterMetaData::parseParameterJson(const QJsonObject &json)
{
    for (auto block = json.constBegin(); block != json.constEnd(); ++block) {
        if (!block.value().isObject()) {
            continue;
        }
        const QJsonObject parameters = block.value().toObject();
        for (auto parameter = parameters.constBegin(); parameter != parameters.constEnd(); ++parameter) {
            if (!parameter.value().isObject()) {
                continue;
            }
            const QString name = parameter.key();
            if (_parameters.contains(name)) {
                qCWarning(APMParameterMetaDataLog) << "Duplicate parameter found:" << name;
            }
            _parameters.insert(name, {groupFromName(name), parameter.value().toObject()});
        }
    }

    // A group of one is no group.
    QHash<QString, int> groupSizes;
    for (const Entry &entry : std::as_const(_parameters)) {
        ++groupSizes[entry.group];
    }
    for (Entry &entry : _parameters) {
        if (groupSizes.value(entry.group) == 1) {
            entry.group = QStringLiteral("Misc");
        }
    }
}

FactMetaData *APMParameterMetaData::_lookupMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    const auto found = _parameters.constFind(name);
    if (found == _parameters.constEnd()) {
        return nullptr;
    }
    const QJsonObject &attributes = found->attributes;

    auto *metaData = new FactMetaData(type, this);
    metaData->setName(name);
    metaData->setGroup(found->group);

    const QString displayName = attributes.value(QStringLiteral("DisplayName")).toString();
    if (!displayName.isEmpty()) {
        metaData->setShortDescription(displayName);
    }
    const QString description = attributes.value(QStringLiteral("Description")).toString();
    if (!description.isEmpty()) {
        metaData->setLongDescription(description);
    }
    const QString units = attributes.value(QStringLiteral("Units")).toString();
    if (!units.isEmpty()) {
        metaData->setRawUnits(units);
        metaData->setBuiltInTranslator();
    }
    const QString category = attributes.value(QStringLiteral("User")).toString();
    if (!category.isEmpty()) {
        metaData->setCategory(category);
    }
    if (attributes.contains(QStringLiteral("ReadOnly"))) {
        metaData->setReadOnly(attributeIsTrue(attributes.value(QStringLiteral("ReadOnly"))));
    }
    if (attributes.contains(QStringLiteral("RebootRequired"))) {
        metaData->setVehicleRebootRequired(attributeIsTrue(attributes.value(QStringLiteral("RebootRequired"))));
    }
    bool incrementOk = false;
    const double increment = attributes.value(QStringLiteral("Increment")).toString().toDouble(&incrementOk);
    if (incrementOk) {
        metaData->setRawIncrement(increment);
    }

    const QJsonObject range = attributes.value(QStringLiteral("Range")).toObject();
    if (!range.isEmpty()) {
        const QString low = range.value(QStringLiteral("low")).toString();
        const QString high = range.value(QStringLiteral("high")).toString();
        if (!low.isEmpty()) {
            setRawConvertedValue(metaData, low, &FactMetaData::setRawMin);
            setRawConvertedValue(metaData, low, &FactMetaData::setRawUserMin);
        }
        if (!high.isEmpty()) {
            setRawConvertedValue(metaData, high, &FactMetaData::setRawMax);
            setRawConvertedValue(metaData, high, &FactMetaData::setRawUserMax);
        }
    }

    const QJsonObject values = attributes.value(QStringLiteral("Values")).toObject();
    if (!values.isEmpty()) {
        ValueDescPairs pairs = _sortedNumericPairs(values, name);
        if (type == FactMetaData::valueTypeInt8) {
            // The metadata writes an 8-bit signed value's bits as 128 .. 255.
            for (ValueDescPair &pair : pairs) {
                bool ok = false;
                const int value = pair.first.toInt(&ok);
                if (ok && value >= 128 && value <= 255) {
                    pair.first = QString::number(value - 256);
                }
            }
        }
        setEnumFromPairs(metaData, pairs);
    }

    const QJsonObject bitmask = attributes.value(QStringLiteral("Bitmask")).toObject();
    if (!bitmask.isEmpty()) {
        setBitmaskFromPairs(metaData, _sortedNumericPairs(bitmask, name));
    }
    return metaData;
}

FactMetaData *APMParameterMetaData::_createDefaultMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    auto *metaData = new FactMetaData(type, this);
    metaData->setCategory(QStringLiteral("Advanced"));
    metaData->setGroup(groupFromName(name));
    return metaData;
}

namespace {
QString modeWord(const QString &text)
{
    return text.toLower().remove(QLatin1Char('_')).remove(QLatin1Char(' '));
}
} // namespace

void APMParameterMetaData::setFlightModes(const FlightModeList &modes)
{
    _flightModeNames.clear();
    _settableModes.clear();
    _flightModeWords.clear();
    for (const FirmwareFlightMode &mode : modes) {
        if (_flightModeNames.contains(mode.customMode)) {
            continue;
        }
        _flightModeNames.insert(mode.customMode, mode.modeName);
        _flightModeWords.insert(modeWord(mode.untranslatedName.isEmpty() ? mode.modeName : mode.untranslatedName),
                                mode.customMode);
        if (mode.canBeSet) {
            _settableModes.append({QString::number(mode.customMode), mode.modeName});
        }
    }
}

void APMParameterMetaData::_nameFlightModes(const QString &name, FactMetaData *metaData) const
{
    static const QRegularExpression modeParameter(QStringLiteral("^(FLTMODE[1-6]|MODE[1-6]|INITIAL_MODE)$"));
    static const QRegularExpression actionParameter(
        QStringLiteral("^(BATT[1-9A-Z]?_FS_(LOW|CRT)_ACT|FS_GCS_ENABLE|FS_EKF_ACTION|FS_ACTION)$"));
    if (_flightModeNames.isEmpty()) {
        return;
    }
    if (modeParameter.match(name).hasMatch()) {
        setEnumFromPairs(metaData, _settableModes);
        return;
    }
    if (metaData->enumStrings().isEmpty() || !actionParameter.match(name).hasMatch()) {
        return;
    }
    // A failsafe's action names its mode in the firmware's own words.
    QStringList strings = metaData->enumStrings();
    const QVariantList values = metaData->enumValues();
    for (int i = 0; i < strings.size() && i < values.size(); i++) {
        const auto mode = _flightModeWords.constFind(modeWord(strings.at(i)));
        if (mode != _flightModeWords.constEnd()) {
            strings[i] = _flightModeNames.value(*mode);
        } else if (strings.at(i) == QLatin1String("None")) {
            strings[i] = tr("None");
        } else if (strings.at(i) == QLatin1String("Disabled")) {
            strings[i] = tr("Disabled");
        }
    }
    metaData->setEnumInfo(strings, values);
}

void APMParameterMetaData::_postProcessMetaData(const QString &name, FactMetaData *metaData)
{
    _nameFlightModes(name, metaData);
    const bool gain = name.endsWith(QLatin1String("_P")) || name.endsWith(QLatin1String("_I"))
                      || name.endsWith(QLatin1String("_D"));
    const bool floating = metaData->type() == FactMetaData::valueTypeFloat
                          || metaData->type() == FactMetaData::valueTypeDouble;
    if (gain && floating) {
        metaData->setDecimalPlaces(6);
    }
}

ParameterMetaData::ValueDescPairs APMParameterMetaData::_sortedNumericPairs(const QJsonObject &object,
                                                                            const QString &name)
{
    struct Numbered
    {
        double number;
        ValueDescPair pair;
    };
    QList<Numbered> numbered;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool ok = false;
        const QString key = it.key();
        const double number = numericKey(key, &ok);
        if (!ok) {
            qCWarning(APMParameterMetaDataLog) << "Non-numeric key:" << key << "for" << name;
            continue;
        }
        numbered.append({number, {key, it.value().toString()}});
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
    ValueDescPairs pairs;
    for (const Numbered &entry : std::as_const(numbered)) {
        pairs.append(entry.pair);
    }
    return pairs;
}

#include "moc_APMParameterMetaData.cpp"
