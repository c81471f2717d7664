#include "CompInfoParam.h"

CompInfoParam::CompInfoParam(uint8_t componentId, QObject *parent)
    : QObject(parent)
    , _componentId(componentId)
{
}

FactMetaData *CompInfoParam::factMetaDataForName(const QString &name, FactMetaData::ValueType_t type)
{
    FactMetaData *metaData = _metaDataByName.value(name);
    // A parameter whose type changed (a firmware update) gets metadata of its new type.
    if (!metaData || metaData->type() != type) {
        metaData = new FactMetaData(type, name, this);
        _metaDataByName.insert(name, metaData);
    }
    return metaData;
}
