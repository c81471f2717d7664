#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "FactMetaData.h"

// One row of a parameter file's review: the file's value against the vehicle's, and
// whether the user keeps it selected for sending.
class ParameterEditorDiff : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int componentId MEMBER componentId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString fileValue MEMBER fileValue CONSTANT)
    Q_PROPERTY(QString vehicleValue MEMBER vehicleValue CONSTANT)
    Q_PROPERTY(bool noVehicleValue MEMBER noVehicleValue CONSTANT)
    Q_PROPERTY(bool cannotSend MEMBER cannotSend CONSTANT)
    Q_PROPERTY(QString units MEMBER units CONSTANT)
    Q_PROPERTY(bool load READ load WRITE setLoad NOTIFY loadChanged)

public:
    explicit ParameterEditorDiff(QObject *parent = nullptr) : QObject(parent) {}

    bool load() const { return _load; }
    void setLoad(bool load)
    {
        if (_load != load) {
            _load = load;
            emit loadChanged(_load);
        }
    }

    int componentId = -1;
    QString name;
    QString fileValue;
    QString vehicleValue;
    bool noVehicleValue = false;
    bool cannotSend = false;
    QString units;
    // What sending writes: the value converted to this type.
    FactMetaData::ValueType_t valueType = FactMetaData::valueTypeFloat;
    QVariant fileRawValue;

signals:
    void loadChanged(bool load);

private:
    bool _load = true;
};
