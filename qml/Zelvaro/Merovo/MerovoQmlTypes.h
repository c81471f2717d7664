#pragma once

#include "MerovoChannelMap.h"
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

struct MerovoChannelMapForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoChannelMap)
    QML_NAMED_ELEMENT(MerovoChannelMap)
};

struct MerovoChannelConfigForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoChannelConfig)
    QML_VALUE_TYPE(merovoChannelConfig)
};
