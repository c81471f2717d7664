// Text parameter files as a user loads them for review: every line either parses into a
// whole row or is skipped, whatever the bytes.
#include "FuzzEnvironment.h"
#include "ParameterEditorController.h"

#include <QtCore/QTextStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ParameterFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    QTextStream stream(&text);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ParameterEditorController::FileRow row;
        if (!ParameterEditorController::parseFileLine(line, &row)) {
            continue;
        }
        // A row without a type belongs to the default component; a comment never parses.
        if ((!row.typed && row.componentId != -1) || line.startsWith(QLatin1Char('#'))) {
            std::abort();
        }
    }
    return 0;
}
