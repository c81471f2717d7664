// The firmware server's catalogues as the firmware page reads them: the ArduPilot manifest
// into its firmware entries and into the choice offered for the boards the entries name, and
// the PX4 releases list into its versions. An entry is a known vehicle and build, no url leaves
// the machine unencrypted, and the choice's names and urls go index for index with a
// preselected entry among them.
#include "FirmwareUpgradeController.h"
#include "FuzzEnvironment.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using Controller = FirmwareUpgradeController;

bool plainHttpOut(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString host = parsed.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 && !QHostAddress(host).isLoopback();
}

void checkChoice(const QList<Controller::ManifestFirmwareInfo> &firmware, const Controller::ManifestFirmwareInfo &wanted,
                 uint32_t boardId, const QString &description)
{
    const Controller::ApmFirmwareChoice choice = Controller::apmFirmwareChoice(
        firmware, wanted.firmwareBuildType, wanted.chibios, wanted.vehicleType, boardId, description);
    const uint32_t matchedId = boardId == 255 ? 9 : boardId;
    qsizetype matching = 0;
    for (const Controller::ManifestFirmwareInfo &info : firmware) {
        matching += info.firmwareBuildType == wanted.firmwareBuildType && info.chibios == wanted.chibios
            && info.vehicleType == wanted.vehicleType && info.boardId == matchedId && !(info.fmuv2 && boardId == 255);
    }
    const bool chooseFirst = choice.names.size() == matching + 1;
    if (choice.names.size() != choice.urls.size() || (choice.names.size() != matching && !chooseFirst)
        || (chooseFirst && (matching < 2 || !choice.urls.first().isEmpty() || choice.bestIndex != 0))
        || choice.bestIndex < 0 || choice.bestIndex >= std::max<qsizetype>(1, choice.names.size())) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "FirmwareManifest");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzEnvironment::bytes(data, size));
    (void)Controller::px4Versions(document.array());

    const QList<Controller::ManifestFirmwareInfo> firmware = Controller::manifestFirmware(document);
    if (firmware.size() > document.object().value(QLatin1String("firmware")).toArray().size()) {
        std::abort();
    }
    for (const Controller::ManifestFirmwareInfo &info : firmware) {
        if (info.vehicleType == Controller::DefaultVehicleFirmware || info.firmwareBuildType == Controller::CustomFirmware
            || plainHttpOut(info.url) || !info.friendlyName.endsWith(QStringLiteral(" - ") + info.version)) {
            std::abort();
        }
    }
    // The choice for the boards and bootloader names of the first entries, and for a large-flash FMUv2.
    for (qsizetype i = 0; i < std::min<qsizetype>(firmware.size(), 4); ++i) {
        const Controller::ManifestFirmwareInfo &info = firmware.at(i);
        checkChoice(firmware, info, info.boardId, QString());
        checkChoice(firmware, info, 255, QStringLiteral("fmuv3-BL"));
        for (const QString &description : info.rgBootloaderPortString.mid(0, 4)) {
            checkChoice(firmware, info, info.boardId, description);
        }
    }
    return 0;
}
