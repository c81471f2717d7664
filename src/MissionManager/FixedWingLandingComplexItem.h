#pragma once

#include "LandingComplexItem.h"

// The fixed-wing landing pattern; it arrives with the landing subsystem.
class FixedWingLandingComplexItem : public LandingComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using LandingComplexItem::LandingComplexItem;
};
