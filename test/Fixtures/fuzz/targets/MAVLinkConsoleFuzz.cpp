// Shell output as a vehicle sends it, in pieces of any size: escape sequences cut anywhere,
// lone escape bytes, endless lines. The rows stay within the cap and the rendering holds.
#include "FuzzEnvironment.h"
#include "MAVLinkConsoleController.h"

#include <QtCore/QRegularExpression>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MAVLinkConsole");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    MAVLinkConsoleController console;
    // The first byte sets the piece length, as the vehicle's SERIAL_CONTROL cuts its output.
    const size_t piece = 1 + data[0] % 70;
    const QByteArray bytes = FuzzEnvironment::bytes(data + 1, size - 1);
    for (qsizetype offset = 0; offset < bytes.size(); offset += qsizetype(piece)) {
        console.appendShellOutput(bytes.mid(offset, qsizetype(piece)));
    }
    if (console.rowCount() > MAVLinkConsoleController::kMaxRows + 1) {
        abort();
    }
    // Vehicle text never becomes markup: only the console's own tags remain.
    QString text = console.property("text").toString();
    text.remove(QRegularExpression(QStringLiteral("<br>|<font color=\"#[0-9a-f]{6}\">|</font>")));
    if (text.contains(QLatin1Char('<'))) {
        abort();
    }
    return 0;
}
