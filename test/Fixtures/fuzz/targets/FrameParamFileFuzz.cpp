// A frame's default parameter file as the repository serves it: every line handed out has
// a name without commas, a value without commas, and no comment or blank line slips through.
#include "APMAirframeComponentController.h"
#include "FuzzEnvironment.h"

#include <QtCore/QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FrameParamFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = FuzzEnvironment::bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    const QList<APMAirframeComponentController::FrameParam> params = APMAirframeComponentController::parseFrameParams(buffer);
    if (params.size() > bytes.count('\n') + bytes.count('\r') + 1) {
        std::abort();
    }
    for (const APMAirframeComponentController::FrameParam &param : params) {
        if (param.name.contains(QLatin1Char(',')) || param.value.contains(QLatin1Char(','))
            || param.name.startsWith(QLatin1Char('#'))) {
            std::abort();
        }
    }
    return 0;
}
