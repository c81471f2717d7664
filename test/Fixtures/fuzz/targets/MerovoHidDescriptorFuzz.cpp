// A HID report descriptor as a controller sends it; when it is accepted, the rest of the
// input as reports decoded against it.
#include "FuzzEnvironment.h"
#include "MerovoHidReport.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MerovoHidDescriptor");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte splits the input into descriptor and reports.
    if (size < 1) {
        return 0;
    }
    const QByteArray bytes = FuzzEnvironment::bytes(data + 1, size - 1);
    const qsizetype split = std::min<qsizetype>(qsizetype(data[0]) * 4, bytes.size());
    MerovoHidReport report;
    if (!report.setDescriptor(QByteArrayView(bytes).first(split))) {
        if (!report.isEmpty() || !report.axes().isEmpty() || !report.buttons().isEmpty()) {
            abort();
        }
        return 0;
    }
    if (report.axes().size() + report.buttons().size() > 512) {
        abort();
    }
    QByteArrayView rest = QByteArrayView(bytes).sliced(split);
    while (!rest.isEmpty()) {
        const qsizetype length = std::min<qsizetype>(rest.size(), qsizetype(static_cast<quint8>(rest[0])) + 1);
        report.readReport(rest.first(length));
        rest = rest.sliced(length);
        for (float axis : report.axes()) {
            if (!std::isfinite(axis) || axis < -32768.0f || axis > 32767.0f) {
                abort();
            }
        }
    }
    return 0;
}
