#include "CompInfoParam.h"

#include "FirmwarePlugin.h"
#include "ParameterMetaData.h"
#include "Vehicle.h"

CompInfoParam::CompInfoParam(uint8_t componentId, Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _componentId(componentId)
    , _vehicle(vehicle)
{
}

FactMetaData *CompInfoParam::factMetaDataForName(const QString &name, FactMetaData::ValueType_t type)
{
    if (!_firmwareMetaDataLoaded) {
        _firmwareMetaDataLoaded = true;
        if (_vehicle && _vehicle->firmwarePlugin()) {
            _firmwareMetaData = _vehicle->firmwarePlugin()->loadParameterMetaData(_vehicle);
            if (_firmwareMetaData) {
                _firmwareMetaData->setParent(this);
            }
        }
    }
    if (_firmwareMetaData) {
        if (FactMetaData *metaData = _firmwareMetaData->getMetaDataForFact(name, type)) {
            return metaData;
        }
    }

    FactMetaData *metaData = _metaDataByName.value(name);
    // A parameter whose type changed (a firmware update) gets metadata of its new type.
    if (!metaData || metaData->type() != type) {
        metaData = new FactMetaData(type, name, this);
        _metaDataByName.insert(name, metaData);
    }
    return metaData;
}

#include "moc_CompInfoParam.cpp"
