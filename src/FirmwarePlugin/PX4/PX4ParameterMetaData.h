#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include "ParameterMetaData.h"

// PX4's parameter metadata: a "parameters" array of objects, each read into a FactMetaData
// as the file is loaded. Main thread only.
class PX4ParameterMetaData : public ParameterMetaData
{
    Q_OBJECT

public:
    explicit PX4ParameterMetaData(QObject *parent = nullptr);
    ~PX4ParameterMetaData() override;

    // Exposed for tests: the entries the file gave, by parameter name.
    int parsedCount() const { return _parsed.size(); }

protected:
    void parseParameterJson(const QJsonObject &json) override;
    FactMetaData *_lookupMetaData(const QString &name, FactMetaData::ValueType_t type) override;
    void _postProcessMetaData(const QString &name, FactMetaData *metaData) override;

private:
    QHash<QString, FactMetaData *> _parsed;
};
