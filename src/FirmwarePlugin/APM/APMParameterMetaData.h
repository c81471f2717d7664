#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "FirmwarePlugin.h"
#include "ParameterMetaData.h"

// ArduPilot's parameter metadata: the file's attribute objects are kept as they are and a
// parameter's FactMetaData is built from its object when first asked for.
class APMParameterMetaData : public ParameterMetaData
{
    Q_OBJECT

public:
    explicit APMParameterMetaData(QObject *parent = nullptr);

    // "SERVO1_FUNCTION" -> "SERVO": the text before the first underscore, trailing digits dropped.
    static QString groupFromName(const QString &name);
    // The members of a "Values" or "Bitmask" object, in numeric order of their keys.
    static ValueDescPairs _sortedNumericPairs(const QJsonObject &object, const QString &name);

    // The firmware's flight modes: a parameter that chooses a mode offers the settable ones by
    // the program's names, whatever the file lists (one file may serve several vehicle kinds),
    // and a failsafe action that names a mode shows that name, so a mode reads the same on
    // every page.
    void setFlightModes(const FlightModeList &modes);

protected:
    void parseParameterJson(const QJsonObject &json) override;
    FactMetaData *_lookupMetaData(const QString &name, FactMetaData::ValueType_t type) override;
    FactMetaData *_createDefaultMetaData(const QString &name, FactMetaData::ValueType_t type) override;
    void _postProcessMetaData(const QString &name, FactMetaData *metaData) override;

private:
    struct Entry
    {
        QString group;
        QJsonObject attributes;
    };
    QHash<QString, Entry> _parameters;
    QMap<uint32_t, QString> _flightModeNames;
    ValueDescPairs _settableModes;
    QHash<QString, uint32_t> _flightModeWords;

    void _nameFlightModes(const QString &name, FactMetaData *metaData) const;
};
