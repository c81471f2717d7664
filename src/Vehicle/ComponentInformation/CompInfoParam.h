#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "FactMetaData.h"

class ParameterMetaData;
class Vehicle;

// The parameter metadata of one component of a vehicle: what metadata each parameter's
// Fact gets. Until components supply their own metadata it comes from the firmware
// plugin's metadata file, loaded on first need; a firmware without one gives default
// metadata of the parameter's value type.
class CompInfoParam : public QObject
{
    Q_OBJECT

public:
    CompInfoParam(uint8_t componentId, Vehicle *vehicle, QObject *parent = nullptr);

    uint8_t componentId() const { return _componentId; }

    // Never null; the same object for the same name and type, owned by this record.
    FactMetaData *factMetaDataForName(const QString &name, FactMetaData::ValueType_t type);

private:
    uint8_t _componentId = 0;
    Vehicle *_vehicle = nullptr;
    QHash<QString, FactMetaData *> _metaDataByName;
    ParameterMetaData *_firmwareMetaData = nullptr;
    bool _firmwareMetaDataLoaded = false;
};
