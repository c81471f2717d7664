// What a caster answers, as text: status lines, error bodies shown to the user and source
// tables. Texts shown must be plain and short.
#include "FuzzEnvironment.h"
#include "NTRIPHttpTransport.h"
#include "NTRIPSourceTableModel.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "NTRIPCasterAnswer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const NTRIPHttpTransport::StatusLine status = NTRIPHttpTransport::parseStatusLine(line);
        if (status.valid && (status.code < 0 || status.code > 999)) {
            abort();
        }
    }
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QString shown = NTRIPHttpTransport::plainCasterText(text);
    if (shown.size() > NTRIPHttpTransport::kMaxCasterText || shown.contains(tag)) {
        abort();
    }
    NTRIPSourceTableModel model;
    model.parseSourceTable(text);
    model.updateDistances(QGeoCoordinate(47.0, 8.0));
    for (const NTRIPMountpointEntry &entry : model.entries()) {
        if (entry.mountpoint.size() > NTRIPHttpTransport::kMaxCasterText || std::abs(entry.latitude) > 90.0
            || std::abs(entry.longitude) > 180.0) {
            abort();
        }
    }
    return 0;
}
