// Reply bodies of the cloud's REST API through the envelope parser, with a status taken
// from the first two bytes: a success always has a 2xx status, and the error type is
// named whenever the parse failed.
#include "FuzzEnvironment.h"
#include "MerovoApiResult.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoEnvelope");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const int status = 100 + ((data[0] << 8 | data[1]) % 500);
    const QByteArray body = FuzzEnvironment::bytes(data + 2, size - 2);
    const MerovoApiResult result = MerovoApiResult::parse(status, body);
    if (result.httpStatus != status) {
        abort();
    }
    if (result.success() && (status < 200 || status > 299)) {
        abort();
    }
    if (!result.success() && result.errorType().isEmpty()) {
        abort();
    }
    return 0;
}
