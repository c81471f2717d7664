#include "MissionCmdParamInfo.h"

#include "FactMetaData.h"
#include "JsonParsing.h"

MissionCmdParamInfo::MissionCmdParamInfo(QObject *parent)
    : QObject(parent)
{
}

MissionCmdParamInfo &MissionCmdParamInfo::operator=(const MissionCmdParamInfo &other)
{
    _decimalPlaces = other._decimalPlaces;
    _defaultValue = other._defaultValue;
    _enumStrings = other._enumStrings;
    _enumValues = other._enumValues;
    _label = other._label;
    _param = other._param;
    _units = other._units;
    _nanUnchanged = other._nanUnchanged;
    _min = other._min;
    _max = other._max;
    _userMin = other._userMin;
    _userMax = other._userMax;
    _advanced = other._advanced;
    return *this;
}

bool MissionCmdParamInfo::loadJson(const QJsonObject &json, int param, QString &errorString, bool &prefixError)
{
    static const QStringList paramKeys = {
        QStringLiteral("default"), QStringLiteral("decimalPlaces"), QStringLiteral("enumStrings"),
        QStringLiteral("enumValues"), QStringLiteral("label"), QStringLiteral("units"),
        QStringLiteral("nanUnchanged"), QStringLiteral("advanced"), QStringLiteral("min"),
        QStringLiteral("max"), QStringLiteral("userMin"), QStringLiteral("userMax"),
    };
    // A null "default" passes the Null check; whether null is allowed depends on nanUnchanged below.
    static const QList<QJsonValue::Type> paramTypes = {
        QJsonValue::Null, QJsonValue::Double, QJsonValue::String, QJsonValue::String,
        QJsonValue::String, QJsonValue::String, QJsonValue::Bool, QJsonValue::Bool,
        QJsonValue::Double, QJsonValue::Double, QJsonValue::Double, QJsonValue::Double,
    };

    prefixError = true;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (!paramKeys.contains(it.key()) && it.key() != QLatin1String("comment")) {
            errorString = QStringLiteral("Unknown param key: %1").arg(it.key());
            return false;
        }
    }
    if (!JsonParsing::validateKeyTypes(json, paramKeys, paramTypes, errorString)) {
        return false;
    }
    const QString paramKey = QStringLiteral("param%1").arg(param);
    if (!json.contains(QLatin1String("label"))) {
        errorString = QStringLiteral("param object missing label key: %1").arg(paramKey);
        return false;
    }

    _label = json.value(QLatin1String("label")).toString();
    _decimalPlaces = json.value(QLatin1String("decimalPlaces")).toInt(-1);
    _param = param;
    _units = json.value(QLatin1String("units")).toString();
    _nanUnchanged = json.value(QLatin1String("nanUnchanged")).toBool(false);
    _advanced = json.value(QLatin1String("advanced")).toBool(false);
    const QString enumStringsText = json.value(QLatin1String("enumStrings")).toString();
    const QString enumValuesText = json.value(QLatin1String("enumValues")).toString();
    _enumStrings = FactMetaData::splitTranslatedList(enumStringsText);
    const auto readLimit = [&json](const char *key, double &target) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isDouble()) {
            target = value.toDouble();
        }
    };
    readLimit("min", _min);
    readLimit("max", _max);
    readLimit("userMin", _userMin);
    readLimit("userMax", _userMax);

    if (json.contains(QLatin1String("default"))) {
        const QJsonValue defaultJson = json.value(QLatin1String("default"));
        if (defaultJson.isNull() && !_nanUnchanged) {
            errorString = QStringLiteral("Param %1 default value was null/NaN but NaN is not allowed").arg(param);
            prefixError = false;
            return false;
        }
        _defaultValue = JsonParsing::possibleNaNJsonValue(defaultJson);
    } else {
        _defaultValue = _nanUnchanged ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    }

    _enumValues.clear();
    for (const QString &piece : FactMetaData::splitTranslatedList(enumValuesText)) {
        bool ok = false;
        const double value = piece.toDouble(&ok);
        if (!ok) {
            errorString = QStringLiteral("Bad enumValue: %1").arg(piece);
            return false;
        }
        _enumValues.append(QVariant(value));
    }
    if (_enumStrings.count() != _enumValues.count()) {
        errorString = QStringLiteral("Enum strings/values count mismatch - label: '%1' strings: '%2'[%3] values: '%4'[%5]")
                          .arg(_label, enumStringsText)
                          .arg(_enumStrings.count())
                          .arg(enumValuesText)
                          .arg(_enumValues.count());
        return false;
    }
    return true;
}

#include "moc_MissionCmdParamInfo.cpp"
