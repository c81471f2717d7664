#pragma once

#include "QmlUnitsConversion.h"

// The QML units conversion's answers in the units the user chose, through the fact system's
// metadata: the application installs one, and so do tests of pages that show figures.
class FactMetaDataUnitsBackend : public QmlUnitsConversion::Backend
{
public:
    QVariant toUserUnits(QmlUnitsConversion::Kind kind, const QVariant &value) const override;
    QVariant fromUserUnits(QmlUnitsConversion::Kind kind, const QVariant &value) const override;
    QString unitsString(QmlUnitsConversion::Kind kind) const override;
};
