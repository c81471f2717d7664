// DataFlash logs opened from QML: the parser and its lookups must end with a result or a clear
// error, whatever the file holds.
#include "APMDataFlashLogParser.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "APMDataFlashLogParser");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    APMDataFlashLogParser parser;
    if (parser.parseFile(FuzzEnvironment::writeInput(data, size, "log.bin"))) {
        const double middle = (parser.minTimestamp() + parser.maxTimestamp()) / 2.0;
        for (const QString &field : parser.plottableFields()) {
            (void)parser.fieldValueAt(field, middle);
        }
        (void)parser.modeAt(middle);
        (void)parser.eventsNear(middle, 1.0);
    } else if (parser.parseError().isEmpty()) {
        abort();
    }
    return 0;
}
