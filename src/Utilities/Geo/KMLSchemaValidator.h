#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(KMLSchemaValidatorLog)

// The enumerated value types and element names of the KML 2.2 schema compiled into the
// resources. Loaded once; read-only afterwards, so any thread may ask.
class KMLSchemaValidator
{
public:
    static KMLSchemaValidator *instance();

    KMLSchemaValidator();
    // Fills the tables from the resource; a failure is logged and leaves them empty.
    void loadSchema();
    // For tests and tools: the same reading from schema text in memory.
    void loadSchema(const QByteArray &schema);

    QStringList enumValues(const QString &enumType) const;
    // True when the type is unknown: there is nothing to compare with.
    bool isValidEnumValue(const QString &enumType, const QString &value) const;

    qsizetype enumTypeCount() const { return _enumValues.count(); }
    qsizetype elementCount() const { return _elementNames.count(); }

    static constexpr const char *kSchemaResource = ":/kml/ogckml22.xsd";

private:
    QHash<QString, QStringList> _enumValues;
    QSet<QString> _elementNames;
};
