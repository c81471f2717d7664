#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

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

    // The program's names of the firmware's flight modes, by mode number: the parameters that
    // choose a mode, and the failsafe actions that name one, show these instead of the file's
    // words ("AltHold"), so that a mode reads the same on every page.
    void setFlightModeNames(const QMap<uint32_t, QString> &names) { _flightModeNames = names; }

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

    void _nameFlightModes(const QString &name, FactMetaData *metaData) const;
};
