#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "FactMetaData.h"

// The parameter metadata of one component of a vehicle: what metadata each parameter's
// Fact gets. Until components supply their own metadata and the firmware's metadata
// files are read, every parameter gets default metadata of its value type.
class CompInfoParam : public QObject
{
    Q_OBJECT

public:
    CompInfoParam(uint8_t componentId, QObject *parent = nullptr);

    uint8_t componentId() const { return _componentId; }

    // Never null; the same object for the same name and type, owned by this record.
    FactMetaData *factMetaDataForName(const QString &name, FactMetaData::ValueType_t type);

private:
    uint8_t _componentId = 0;
    QHash<QString, FactMetaData *> _metaDataByName;
};
