#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>

#include "CompInfo.h"
#include "FactMetaData.h"

class ParameterMetaData;

// The parameter metadata of one component of a vehicle: what metadata each parameter's
// Fact gets. Until the component supplies its own file it comes from the firmware
// plugin's metadata (autopilot only, loaded on first need); otherwise default metadata
// of the parameter's value type.
class CompInfoParam : public CompInfo
{
    Q_OBJECT

public:
    CompInfoParam(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent = nullptr);

    uint8_t componentId() const { return compId; }

    void setJson(const QString &metadataJsonFileName) override;
    // The same for the file's content already parsed.
    void setJsonDocument(const QJsonDocument &document);

    // Never null; the same object for the same name, owned by this record.
    FactMetaData *factMetaDataForName(const QString &name, FactMetaData::ValueType_t type);

    bool usesFirmwareMetaData() const { return _usesFirmwareMetaData; }

private:
    void _setJsonRoot(const QJsonObject &root);
    FactMetaData *_resolveMetaData(const QString &name, FactMetaData::ValueType_t type);
    void _loadFirmwareMetaData();
    FactMetaData *_defaultMetaData(const QString &name, FactMetaData::ValueType_t type);

    bool _usesFirmwareMetaData = true;
    QHash<QString, FactMetaData *> _metaDataByName;
    // Entries named with "{n}", in file order: the first matching pattern wins.
    QList<QPair<QRegularExpression, FactMetaData *>> _indexedMetaData;
    ParameterMetaData *_firmwareMetaData = nullptr;
};
