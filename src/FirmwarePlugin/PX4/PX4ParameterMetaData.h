#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <memory>

#include "ParameterMetaData.h"

// PX4's parameter metadata: a "parameters" array of objects. The file is checked once (and
// its faults logged once) however many vehicles load it; each vehicle's FactMetaData is read
// from its entry when first asked for. Main thread only.
class PX4ParameterMetaData : public ParameterMetaData
{
    Q_OBJECT

public:
    explicit PX4ParameterMetaData(QObject *parent = nullptr);
    ~PX4ParameterMetaData() override;

    // Exposed for tests: the usable entries the file gave, by parameter name.
    int parsedCount() const { return _entries ? int(_entries->size()) : 0; }

protected:
    void parseParameterJson(const QJsonObject &json) override;
    FactMetaData *_lookupMetaData(const QString &name, FactMetaData::ValueType_t type) override;
    void _postProcessMetaData(const QString &name, FactMetaData *metaData) override;

private:
    using Entries = QHash<QString, QJsonObject>;
    static std::shared_ptr<const Entries> _checkedEntries(const QJsonObject &json);

    std::shared_ptr<const Entries> _entries;
    QHash<QString, FactMetaData *> _parsed;
};
