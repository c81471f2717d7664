#include "FactValueSliderListModel.h"

#include "Fact.h"
#include "ZVRLoggingCategory.h"

#include <cmath>

ZVR_LOGGING_CATEGORY(FactValueSliderListModelLog, "FactSystem.FactValueSliderListModel")

namespace {
constexpr int maxValuesEachSide = 100;

int sideCount(double quotient)
{
    if (std::isnan(quotient) || quotient > maxValuesEachSide) {
        return maxValuesEachSide;
    }
    if (quotient < 0.0) {
        // The value lies beyond this limit: nothing is listed on that side.
        return 0;
    }
    // A limit a whole number of increments away is often a hair short of it in doubles
    // ((1.0 - 0.3) / 0.1 is 6.999...): it is still listed.
    constexpr double wholeStepTolerance = 1e-9;
    return static_cast<int>(std::trunc(quotient + wholeStepTolerance));
}
} // namespace

FactValueSliderListModel::FactValueSliderListModel(Fact &fact, QObject *parent)
    : QAbstractListModel(parent)
    , _fact(fact)
{
}

double FactValueSliderListModel::_valueAtPrecision(double value) const
{
    // Rounded in double: an int would overflow for ordinary values at a few decimals.
    const double p = std::pow(10.0, _fact.decimalPlaces());
    if (!std::isfinite(value) || !std::isfinite(p) || p == 0.0) {
        return value;
    }
    return std::round(value * p) / p;
}

int FactValueSliderListModel::resetInitialValue()
{
    if (_cValues > 0) {
        beginRemoveRows(QModelIndex(), 0, _cValues - 1);
        _cValues = 0;
        endRemoveRows();
    }

    _initialValue = _fact.cookedValue().toDouble();
    _initialValueAtPrecision = _valueAtPrecision(_initialValue);

    _increment = _fact.cookedIncrement();
    const double rawIncrement = _fact.rawIncrement();
    if (!std::isnan(rawIncrement) && std::round(rawIncrement) == rawIncrement) {
        _increment = std::round(_increment);
    }

    _cPrevValues = sideCount((_initialValue - _fact.cookedMin().toDouble()) / _increment);
    _cNextValues = sideCount((_fact.cookedMax().toDouble() - _initialValue) / _increment);
    _initialValueIndex = _cPrevValues;

    const int count = _cPrevValues + _cNextValues + 1;
    beginInsertRows(QModelIndex(), 0, count - 1);
    _cValues = count;
    endInsertRows();

    emit initialValueAtPrecisionChanged();
    return _initialValueIndex;
}

double FactValueSliderListModel::_valueAtRow(int row) const
{
    if (row == _initialValueIndex) {
        return _valueAtPrecision(_initialValue);
    }
    return _valueAtPrecision(_initialValueAtPrecision + (row - _initialValueIndex) * _increment);
}

double FactValueSliderListModel::valueAtModelIndex(int index) const
{
    if (index < 0 || index >= _cValues) {
        return 0.0;
    }
    return _valueAtRow(index);
}

int FactValueSliderListModel::valueIndexAtModelIndex(int index) const
{
    return (index >= 0 && index < _cValues) ? index : 0;
}

int FactValueSliderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _cValues;
}

QVariant FactValueSliderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _cValues) {
        return QVariant();
    }
    if (role == ValueRole) {
        return _valueAtRow(index.row());
    }
    if (role == ValueIndexRole) {
        return index.row();
    }
    return QVariant();
}

QHash<int, QByteArray> FactValueSliderListModel::roleNames() const
{
    return { { ValueRole, "value" }, { ValueIndexRole, "valueIndex" } };
}

#include "moc_FactValueSliderListModel.cpp"
