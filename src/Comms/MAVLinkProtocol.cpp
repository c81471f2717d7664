#include "MAVLinkProtocol.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(MAVLinkProtocolLog, "Comms.MAVLinkProtocol")

namespace {
MAVLinkProtocol *s_instance = nullptr;
}

MAVLinkProtocol *MAVLinkProtocol::instance()
{
    if (!s_instance) {
        s_instance = new MAVLinkProtocol();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

MAVLinkProtocol::MAVLinkProtocol(QObject *parent)
    : QObject(parent)
{
}

void MAVLinkProtocol::checkForLostLogFiles()
{
    // No run writes telemetry logs yet, so none can be left over.
    qCDebug(MAVLinkProtocolLog) << "checkForLostLogFiles";
}

void MAVLinkProtocol::_vehicleCountChanged()
{
    qCDebug(MAVLinkProtocolLog) << "_vehicleCountChanged";
}
