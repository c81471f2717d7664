#pragma once

#include "MerovoService.h"

#include <QtQml/qqml.h>

// The service's state names for QML; the service itself is reached through the application.
struct MerovoServiceForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoService)
    QML_NAMED_ELEMENT(MerovoService)
    QML_UNCREATABLE("The Merovo service is created by the application.")
};
