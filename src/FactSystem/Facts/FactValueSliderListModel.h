#pragma once

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class Fact;

// Candidate values around a Fact's current value, one increment apart, for the value slider.
class FactValueSliderListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(double initialValueAtPrecision READ initialValueAtPrecision NOTIFY initialValueAtPrecisionChanged)

public:
    enum Roles {
        ValueRole = Qt::UserRole,
        ValueIndexRole,
    };

    FactValueSliderListModel(Fact &fact, QObject *parent = nullptr);

    Q_INVOKABLE int resetInitialValue();
    Q_INVOKABLE double valueAtModelIndex(int index) const;
    Q_INVOKABLE int valueIndexAtModelIndex(int index) const;

    double initialValueAtPrecision() const { return _initialValueAtPrecision; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void initialValueAtPrecisionChanged();

private:
    double _valueAtPrecision(double value) const;
    double _valueAtRow(int row) const;

    Fact &_fact;
    int _cValues = 0;
    int _initialValueIndex = 0;
    int _cPrevValues = 0;
    int _cNextValues = 0;
    double _initialValue = 0.0;
    double _initialValueAtPrecision = 0.0;
    double _increment = 0.0;
};
