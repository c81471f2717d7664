#pragma once

#include "ComplexMissionItem.h"

// Layers of orbits around a structure; the pattern arrives with the survey subsystem.
class StructureScanComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using ComplexMissionItem::ComplexMissionItem;
};
