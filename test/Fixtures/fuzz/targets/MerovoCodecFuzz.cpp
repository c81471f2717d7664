// Frames from the cloud's event server through the Engine.IO/Socket.IO codec. A decoded
// packet must encode again, and its text must decode to a packet that encodes to the same text.
#include "FuzzEnvironment.h"
#include "MerovoEngineIo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace MerovoEngineIo;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoCodec");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const qint64 limit = 4096;
    const DecodeResult decoded = decode(input, false, limit);
    if (decoded.error != CodecError::None) {
        if (decoded.errorMessage.isEmpty()) {
            abort();
        }
        return 0;
    }
    const EncodeResult encoded = encode(decoded.packet, 1 << 20);
    if (encoded.error != CodecError::None) {
        abort();
    }
    const DecodeResult again = decode(encoded.bytes, false, 1 << 20);
    if (again.error != CodecError::None || again.packet.type != decoded.packet.type
        || again.packet.namespaceName != decoded.packet.namespaceName || again.packet.ackId != decoded.packet.ackId
        || encode(again.packet, 1 << 20).bytes != encoded.bytes) {
        abort();
    }
    return 0;
}
