#pragma once

#include "TransectStyleComplexItem.h"

// A scan along a polyline; the pattern arrives with the survey subsystem.
class CorridorScanComplexItem : public TransectStyleComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using TransectStyleComplexItem::TransectStyleComplexItem;
};
