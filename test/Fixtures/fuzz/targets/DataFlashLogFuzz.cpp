// DataFlash logs from a vehicle or a download: the format scan, the record walk and the
// viewer's decoder (with every field read back) must stay inside the file and end with a
// result or a clear error.
#include "APMDataFlashUtility.h"
#include "DataFlashParser.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "DataFlashLog");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The walk straight over the input, so reads past its end show up exactly.
    APMDataFlashUtility::FormatTable formats;
    if (APMDataFlashUtility::parseFmtMessages(data, qint64(size), formats)) {
        APMDataFlashUtility::iterateMessages(data, qint64(size), formats,
            [](uint8_t, const uint8_t *body, int length, const APMDataFlashUtility::MessageFormat &format) {
                if (APMDataFlashUtility::payloadWidth(format) > length) {
                    abort();
                }
                APMDataFlashUtility::parseMessage(body, format);
                return true;
            }, {});
    }
    const LogParseResult result = DataFlashParser::parseFile(FuzzEnvironment::writeInput(data, size, "log.bin"));
    if (!result.success && result.errorMessage.isEmpty()) {
        abort();
    }
    // Fields are read back from the file on demand: each one listed has samples.
    for (const QString &field : result.plottableFields) {
        if (result.fieldData.value(field).isEmpty()) {
            abort();
        }
    }
    return 0;
}
