#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include "Fact.h"

class ParameterManager;

// One vehicle parameter as the actuator metadata describes it.
struct Parameter
{
    enum class DisplayOption {
        Default = 0,
        TrueIfPositive = 1,
        Bitset = 2,
    };

    QString label;
    QString name; // may hold "${i}", expanded by the users
    int indexOffset = 0;
    DisplayOption displayOption = DisplayOption::Default;
    bool advanced = false;

    void parse(const QJsonValue &jsonValue);
};

// A one-parameter expression of the metadata ("show-if", "supported-if", ...), parsed once
// and evaluated against the parameter's live value. Malformed text degrades to true.
class Condition
{
public:
    enum class Operation {
        AlwaysTrue = 0,
        AlwaysFalse = 1,
        GreaterThan = 2,
        GreaterEqual = 3,
        Equal = 4,
        NotEqual = 5,
        LessThan = 6,
        LessEqual = 7,
    };

    Condition() = default;
    Condition(const QString &condition, ParameterManager *parameterManager, const QString &label = QString());

    bool evaluate() const;

    // Null for the literal forms, a missing parameter or an unsupported value type.
    Fact *fact() const { return _parameter; }
    Operation operation() const { return _operation; }
    int value() const { return _value; }
    const QString &parameterName() const { return _parameterName; }

private:
    QString _logPrefix() const;

    QString _parameterName;
    QString _label;
    QString _reason = QStringLiteral("empty/default");
    Operation _operation = Operation::AlwaysTrue;
    int _value = 0;
    Fact *_parameter = nullptr;
};

// A bool Fact mirroring one bit of an integer parameter, both ways.
class FactBitset : public Fact
{
    Q_OBJECT

public:
    FactBitset(QObject *parent, Fact *integerFact, int offset);

private slots:
    void onIntegerFactChanged();
    void onThisFactChanged();

private:
    Fact *_integerFact = nullptr;
    int _offset = 0;
    bool _ignoreChange = false;
};

// A bool Fact mirroring the sign of a float parameter, both ways (true: positive).
class FactFloatAsBool : public Fact
{
    Q_OBJECT

public:
    FactFloatAsBool(QObject *parent, Fact *floatFact);

private slots:
    void onFloatFactChanged();
    void onThisFactChanged();

private:
    Fact *_floatFact = nullptr;
    bool _ignoreChange = false;
};
