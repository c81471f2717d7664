// Stream addresses as a vehicle's camera announces them and as a link or the cloud names
// them: the first byte picks the scheme and whether a bare port is allowed, the rest is
// the text. Whatever comes back is a bounded address or nothing; nothing crashes.
#include "FuzzEnvironment.h"
#include "LinkConfiguration.h"
#include "VideoStreamAddress.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "VideoStreamAddress");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    static const char *const schemes[] = { "udp", "udp265", "tcp", "mpegts" };
    const QString scheme = QLatin1String(schemes[data[0] % 4]);
    const QString text = QString::fromUtf8(FuzzEnvironment::bytes(data + 1, size - 1));

    const QString address = VideoStreamAddress::normalize(text, scheme, data[0] & 0x10);
    const QString whep = VideoStreamAddress::toWhepUrl(text);
    (void) VideoStreamAddress::isWhepScheme(text);
    static const char *const types[] = { "udp-h264", "udp-h265", "tcp-mpeg", "mpegts", "rtsp", "whep" };
    const QString uri = VideoStreamAddress::fromSourceSpec({ QLatin1String(types[(data[0] >> 5) % 6]), address, QString() });
    const qsizetype bound = 16 * text.size() + 64;
    if (address.size() > bound || whep.size() > bound || uri.size() > bound + 16) {
        abort();
    }
    return 0;
}
