#pragma once

#include "LandingComplexItem.h"

// The VTOL landing pattern; it arrives with the landing subsystem.
class VTOLLandingComplexItem : public LandingComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using LandingComplexItem::LandingComplexItem;
};
