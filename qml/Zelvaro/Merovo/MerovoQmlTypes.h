#pragma once

#include "MerovoAdditionalVideoStreams.h"
#include "MerovoChannelMap.h"
#include "MerovoConnectionController.h"
#include "MerovoControlSession.h"
#include "MerovoMavlinkLink.h"
#include "MerovoService.h"
#include "MerovoTerminalModel.h"
#include "MerovoVideoProvider.h"

#include <QtQml/qqml.h>

// The service is the module's singleton: the one instance the application owns.
struct MerovoServiceForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoService)
    QML_NAMED_ELEMENT(MerovoService)
    QML_SINGLETON

public:
    static MerovoService *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return MerovoService::create(qmlEngine, jsEngine);
    }
};

struct MerovoTerminalModelForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoTerminalModel)
    QML_NAMED_ELEMENT(MerovoTerminalModel)
    QML_UNCREATABLE("")
};

struct MerovoConnectionControllerForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoConnectionController)
    QML_NAMED_ELEMENT(MerovoConnectionController)
    QML_UNCREATABLE("Created by MerovoService")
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

struct MerovoControlSessionForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoControlSession)
    QML_NAMED_ELEMENT(MerovoControlSession)
    QML_UNCREATABLE("Created by MerovoConnectionController")
};

struct MerovoVideoProviderForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoVideoProvider)
    QML_NAMED_ELEMENT(MerovoVideoProvider)
    QML_UNCREATABLE("Created by MerovoConnectionController")
};

struct MerovoAdditionalVideoStreamsForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoAdditionalVideoStreams)
    QML_NAMED_ELEMENT(MerovoAdditionalVideoStreams)
    QML_UNCREATABLE("Created by MerovoConnectionController")
};

struct MerovoMavlinkLinkForeign
{
    Q_GADGET
    QML_FOREIGN(MerovoMavlinkLink)
    QML_NAMED_ELEMENT(MerovoMavlinkLink)
    QML_UNCREATABLE("Created by MerovoConnectionController")
};
