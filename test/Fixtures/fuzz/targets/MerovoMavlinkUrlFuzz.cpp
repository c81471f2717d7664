// The MAVLink tunnel address the cloud names ("host:port") through the tunnel's parser:
// an accepted address always has a host and a port from 1 to 65535.
#include "FuzzEnvironment.h"
#include "MerovoMavlinkLink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoMavlinkUrl");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString url = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    QString host;
    quint16 port = 0;
    if (MerovoMavlinkLink::parseMavlinkUrl(url, &host, &port) && (host.isEmpty() || port == 0)) {
        abort();
    }
    return 0;
}
