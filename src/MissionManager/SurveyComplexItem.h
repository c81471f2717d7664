#pragma once

#include "TransectStyleComplexItem.h"

// A survey of a polygon; the pattern arrives with the survey subsystem.
class SurveyComplexItem : public TransectStyleComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using TransectStyleComplexItem::TransectStyleComplexItem;
};
