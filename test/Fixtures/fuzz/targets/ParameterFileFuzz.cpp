// Text parameter files as a user loads them for review: every line either parses into a
// whole row or is skipped, whatever the bytes, and a row's value reads within its type.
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
        if (ParameterEditorController::parseFileLine(line, &row) != ParameterEditorController::FileLine::Row) {
            continue;
        }
        // A row without a type belongs to the default component; no part of a comment is a field.
        if ((!row.typed && row.componentId != -1) || line.startsWith(QLatin1Char('#'))
            || row.name.contains(QLatin1Char('#')) || row.value.contains(QLatin1Char('#'))) {
            std::abort();
        }
        // Whatever the text, a value either reads to its type or is refused.
        QVariant raw;
        if (ParameterEditorController::fileValueToRaw(row.value, FactMetaData::valueTypeInt8, raw)
            && (raw.toInt() < -128 || raw.toInt() > 127)) {
            std::abort();
        }
        ParameterEditorController::fileValueToRaw(row.value, FactMetaData::valueTypeFloat, raw);
        ParameterEditorController::fileValueToRaw(row.value, FactMetaData::valueTypeUint64, raw);
    }
    return 0;
}
