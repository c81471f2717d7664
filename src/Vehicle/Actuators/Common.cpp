#include "Common.h"

#include "ParameterManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QRegularExpression>

#include <cmath>

ZVR_LOGGING_CATEGORY(ActuatorsCommonLog, "Vehicle.Actuators.Common")

void Parameter::parse(const QJsonValue &jsonValue)
{
    label = jsonValue[QStringLiteral("label")].toString();
    name = jsonValue[QStringLiteral("name")].toString();
    const QJsonValue offset = jsonValue[QStringLiteral("index-offset")];
    indexOffset = 0;
    if (offset.isDouble()) {
        const double number = offset.toDouble();
        if (std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX) {
            indexOffset = static_cast<int>(number);
        }
    }
    const QString showAs = jsonValue[QStringLiteral("show-as")].toString();
    if (showAs == QStringLiteral("true-if-positive")) {
        displayOption = DisplayOption::TrueIfPositive;
    } else if (showAs == QStringLiteral("bitset")) {
        displayOption = DisplayOption::Bitset;
    } else if (!showAs.isEmpty()) {
        qCDebug(ActuatorsCommonLog) << "Unknown param display option (show-as):" << showAs;
    }
    advanced = jsonValue[QStringLiteral("advanced")].toBool();
}

Condition::Condition(const QString &condition, ParameterManager *parameterManager, const QString &label)
    : _label(label)
{
    if (condition.isEmpty()) {
        qCDebug(ActuatorsCommonLog).noquote() << _logPrefix() + QStringLiteral(": <empty> (defaults to true)");
        return;
    }
    if (condition == QStringLiteral("true")) {
        _reason = QStringLiteral("literal true");
        qCDebug(ActuatorsCommonLog).noquote() << _logPrefix() + QStringLiteral(": true");
        return;
    }
    if (condition == QStringLiteral("false")) {
        _operation = Operation::AlwaysFalse;
        qCDebug(ActuatorsCommonLog).noquote() << _logPrefix() + QStringLiteral(": false");
        return;
    }

    static const QRegularExpression re(QStringLiteral("^([0-9A-Za-z_-]+)([\\!=<>]+)(-?[0-9]+)$"));
    const QRegularExpressionMatch match = re.match(condition);
    if (!match.hasMatch()) {
        _reason = QStringLiteral("unrecognized '%1'").arg(condition);
        qCWarning(ActuatorsCommonLog).noquote()
            << _logPrefix() + QStringLiteral(": Unrecognized condition string '%1', defaulting to true").arg(condition);
        return;
    }

    _parameterName = match.captured(1);
    const QString op = match.captured(2);
    bool ok = false;
    _value = match.captured(3).toInt(&ok, 10);
    if (!ok) {
        _value = 0;
    }

    static const QList<QPair<QString, Operation>> operators = {
        {QStringLiteral(">"), Operation::GreaterThan}, {QStringLiteral(">="), Operation::GreaterEqual},
        {QStringLiteral("=="), Operation::Equal},      {QStringLiteral("!="), Operation::NotEqual},
        {QStringLiteral("<"), Operation::LessThan},    {QStringLiteral("<="), Operation::LessEqual},
    };
    bool known = false;
    for (const auto &[text, operation] : operators) {
        if (text == op) {
            _operation = operation;
            known = true;
            break;
        }
    }
    if (!known) {
        _operation = Operation::AlwaysTrue;
        _reason = QStringLiteral("unknown operator '%1'").arg(op);
        qCWarning(ActuatorsCommonLog) << "Unknown condition operation: " << op;
    }
    qCDebug(ActuatorsCommonLog).noquote()
        << _logPrefix() + QStringLiteral(": Param:%1 op:%2 value:%3").arg(_parameterName, op).arg(_value);

    if (parameterManager && parameterManager->parameterExists(-1, _parameterName)) {
        Fact *fact = parameterManager->getParameter(-1, _parameterName);
        if (fact->type() == FactMetaData::valueTypeBool || fact->type() == FactMetaData::valueTypeInt32) {
            _parameter = fact;
        } else {
            qCDebug(ActuatorsCommonLog).noquote()
                << _logPrefix() + QStringLiteral(": Unsupported param type:%1").arg(static_cast<int>(fact->type()));
        }
    } else {
        qCDebug(ActuatorsCommonLog).noquote() << _logPrefix() + QStringLiteral(": Param does not exist:%1").arg(_parameterName);
    }
}

QString Condition::_logPrefix() const
{
    return _label.isEmpty() ? QStringLiteral("Condition") : QStringLiteral("Condition [%1]").arg(_label);
}

bool Condition::evaluate() const
{
    const QString what = _label.isEmpty() ? QStringLiteral("Evaluating condition")
                                          : QStringLiteral("Evaluating [%1]").arg(_label);
    if (_operation == Operation::AlwaysFalse) {
        qCDebug(ActuatorsCommonLog).noquote() << what << "-> false (literal false)";
        return false;
    }
    if (_operation == Operation::AlwaysTrue) {
        qCDebug(ActuatorsCommonLog).noquote() << what << "-> true (" + _reason + ")";
        return true;
    }
    if (!_parameter) {
        qCDebug(ActuatorsCommonLog).noquote() << what << "-> false (parameter" << _parameterName
                                              << "unavailable for evaluation)";
        return false;
    }

    // rawValue() reads under the Fact's own lock.
    const int parameterValue = _parameter->rawValue().toInt();
    bool result = false;
    switch (_operation) {
    case Operation::GreaterThan: result = parameterValue > _value; break;
    case Operation::GreaterEqual: result = parameterValue >= _value; break;
    case Operation::Equal: result = parameterValue == _value; break;
    case Operation::NotEqual: result = parameterValue != _value; break;
    case Operation::LessThan: result = parameterValue < _value; break;
    case Operation::LessEqual: result = parameterValue <= _value; break;
    default:
        qCWarning(ActuatorsCommonLog) << "Unexpected operation type in condition evaluation";
        return false;
    }
    qCDebug(ActuatorsCommonLog).noquote() << what << "->" << (result ? "true" : "false") << "(" << _parameterName
                                          << "=" << parameterValue << static_cast<int>(_operation) << _value << ")";
    return result;
}

FactBitset::FactBitset(QObject *parent, Fact *integerFact, int offset)
    : Fact(-1, QString(), FactMetaData::valueTypeBool, parent)
    , _integerFact(integerFact)
    , _offset(offset)
{
    forceSetRawValue(false);
    onIntegerFactChanged();
    connect(this, &Fact::rawValueChanged, this, &FactBitset::onThisFactChanged);
    connect(_integerFact, &Fact::rawValueChanged, this, &FactBitset::onIntegerFactChanged);
}

void FactBitset::onIntegerFactChanged()
{
    if (_ignoreChange) {
        return;
    }
    _ignoreChange = true;
    const int value = _integerFact->rawValue().toInt();
    setRawValue(static_cast<bool>((value >> _offset) & 1));
    _ignoreChange = false;
}

void FactBitset::onThisFactChanged()
{
    if (_ignoreChange) {
        return;
    }
    _ignoreChange = true;
    uint32_t value = static_cast<uint32_t>(_integerFact->rawValue().toInt());
    const uint32_t bit = 1u << _offset;
    value = rawValue().toBool() ? (value | bit) : (value & ~bit);
    // An INT32 parameter takes the same bits as a signed number.
    if (_integerFact->type() == FactMetaData::valueTypeInt32) {
        _integerFact->forceSetRawValue(static_cast<int32_t>(value));
    } else {
        _integerFact->forceSetRawValue(value);
    }
    _ignoreChange = false;
}

FactFloatAsBool::FactFloatAsBool(QObject *parent, Fact *floatFact)
    : Fact(-1, QString(), FactMetaData::valueTypeBool, parent)
    , _floatFact(floatFact)
{
    onFloatFactChanged();
    connect(this, &Fact::rawValueChanged, this, &FactFloatAsBool::onThisFactChanged);
    connect(_floatFact, &Fact::rawValueChanged, this, &FactFloatAsBool::onFloatFactChanged);
}

void FactFloatAsBool::onFloatFactChanged()
{
    if (_ignoreChange) {
        return;
    }
    _ignoreChange = true;
    forceSetRawValue(_floatFact->rawValue().toFloat() > 0.0f);
    _ignoreChange = false;
}

void FactFloatAsBool::onThisFactChanged()
{
    if (_ignoreChange) {
        return;
    }
    _ignoreChange = true;
    const float magnitude = std::fabs(_floatFact->rawValue().toFloat());
    _floatFact->forceSetRawValue(rawValue().toBool() ? magnitude : -magnitude);
    _ignoreChange = false;
}

#include "moc_Common.cpp"
