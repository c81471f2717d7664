// The camera block of a pattern in a plan file or a stored preset: its three layouts, the
// optics, and the overlaps that give pass spacing and shot distance.
#include "CameraCalc.h"
#include "FuzzEnvironment.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "CameraCalc");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    if (!document.isObject()) {
        return 0;
    }
    // Without a plan there is no camera catalogue; every name is the manual or custom camera.
    // One object serves the run: building it (metadata, settings-backed facts) cost several
    // times the load, and its values came from the stored settings of earlier inputs anyway.
    static CameraCalc calc(nullptr, QStringLiteral("CameraCalcFuzz"));
    QString errorString;
    for (const bool recalc : {false, true}) {
        if (calc.load(document.object(), recalc /* followTerrainFromOlderFormat */, errorString, recalc)) {
            QJsonObject saved;
            calc.save(saved);
        }
    }
    return 0;
}
