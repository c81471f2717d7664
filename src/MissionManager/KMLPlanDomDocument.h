#pragma once

#include "KMLDomDocument.h"

// The KML document of a plan export; each plan item adds its own placemarks.
class KMLPlanDomDocument : public KMLDomDocument
{
public:
    KMLPlanDomDocument()
        : KMLDomDocument(QStringLiteral("Zelvaro Plan KML"))
    {
    }
};
