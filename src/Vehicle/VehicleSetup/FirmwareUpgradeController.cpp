#include "FirmwareUpgradeController.h"

#include "BrantelModCorePlugin.h"
#include "Fact.h"
#include "FirmwareImage.h"
#include "FirmwareUpgradeSettings.h"
#include "JsonParsing.h"
#include "LinkManager.h"
#include "MultiVehicleManager.h"
#include "PX4FirmwareUpgradeThread.h"
#include "SettingsManager.h"
#include "ZVRFileDownload.h"
#include "ZVROptions.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

ZVR_LOGGING_CATEGORY(FirmwareUpgradeControllerLog, "Vehicle.VehicleSetup.FirmwareUpgradeController")

namespace {

constexpr int kEraseTickMs = 500;
constexpr double kEraseFillMs = 15000.0;
constexpr uint32_t kSiK1060BoardId = 80;
constexpr uint32_t kSiK1000BoardId = 78;
constexpr uint32_t kNamesFmuV2BoardId = 9;
constexpr uint32_t kNamesFmuV3BoardId = 255;

// Guards the endpoints, which only tests change.
QMutex s_endpointsMutex;
FirmwareUpgradeController::Endpoints s_endpoints;

const QHash<int, QString> &px4BoardTargets()
{
    static const QHash<int, QString> targets = {
        {9, QStringLiteral("px4_fmu-v2_default")},
        {11, QStringLiteral("px4_fmu-v4_default")},
        {12, QStringLiteral("bitcraze_crazyflie_default")},
        {13, QStringLiteral("px4_fmu-v4pro_default")},
        {14, QStringLiteral("bitcraze_crazyflie21_default")},
        {20, QStringLiteral("uvify_core_default")},
        {28, QStringLiteral("nxp_fmuk66-v3_default")},
        {30, QStringLiteral("nxp_fmuk66-e_default")},
        {31, QStringLiteral("nxp_fmurt1062-v1_default")},
        {33, QStringLiteral("mro_x21_default")},
        {35, QStringLiteral("px4_fmu-v6xrt_default")},
        {37, QStringLiteral("nxp_mr-tropic_default")},
        {42, QStringLiteral("omnibus_f4sd_default")},
        {50, QStringLiteral("px4_fmu-v5_default")},
        {51, QStringLiteral("px4_fmu-v5x_default")},
        {52, QStringLiteral("px4_fmu-v6_default")},
        {53, QStringLiteral("px4_fmu-v6x_default")},
        {54, QStringLiteral("px4_fmu-v6u_default")},
        {55, QStringLiteral("sky-drones_smartap-airlink_default")},
        {56, QStringLiteral("px4_fmu-v6c_default")},
        {57, QStringLiteral("ark_fmu-v6x_default")},
        {59, QStringLiteral("ark_fpv_default")},
        {65, QStringLiteral("intel_aerofc-v1_default")},
        {78, QStringLiteral("holybro_pix32v5_default")},
        {79, QStringLiteral("holybro_can-gps-v1_default")},
        {85, QStringLiteral("freefly_can-rtk-gps_default")},
        {88, QStringLiteral("airmind_mindpx-v2_default")},
        {120, QStringLiteral("cubepilot_cubeyellow_default")},
        {123, QStringLiteral("holybro_kakutef7_default")},
        {136, QStringLiteral("mro_x21-777_default")},
        {139, QStringLiteral("holybro_durandal-v1_default")},
        {140, QStringLiteral("cubepilot_cubeorange_default")},
        {141, QStringLiteral("mro_ctrl-zero-f7_default")},
        {142, QStringLiteral("mro_ctrl-zero-f7-oem_default")},
        {212, QStringLiteral("thepeach_k1_default")},
        {213, QStringLiteral("thepeach_r1_default")},
        {255, QStringLiteral("px4_fmu-v3_default")},
        {1009, QStringLiteral("cuav_nora_default")},
        {1010, QStringLiteral("cuav_x7pro_default")},
        {1017, QStringLiteral("mro_pixracerpro_default")},
        {1022, QStringLiteral("mro_ctrl-zero-classic_default")},
        {1023, QStringLiteral("mro_ctrl-zero-h7_default")},
        {1024, QStringLiteral("mro_ctrl-zero-h7-oem_default")},
        {1048, QStringLiteral("holybro_kakuteh7_default")},
        {1053, QStringLiteral("holybro_kakuteh7v2_default")},
        {1054, QStringLiteral("holybro_kakuteh7mini_default")},
        {1058, QStringLiteral("holybro_kakuteh7mini_default")},
        {1063, QStringLiteral("cubepilot_cubeorangeplus_default")},
        {1105, QStringLiteral("holybro_kakuteh7-wing_default")},
        {1110, QStringLiteral("jfb_jfb110_default")},
        {1123, QStringLiteral("siyi_n7_default")},
        {1124, QStringLiteral("3dr_ctrl-zero-h7-oem-revg_default")},
        {1198, QStringLiteral("aedrox_aedroxh7_default")},
        {1200, QStringLiteral("jfb_jfb200_default")},
        {1209, QStringLiteral("gearup_airbrainh743_default")},
        {5600, QStringLiteral("zeroone_x6_default")},
        {6110, QStringLiteral("svehicle_e2_default")},
        {7000, QStringLiteral("cuav_7-nano_default")},
        {7001, QStringLiteral("cuav_fmu-v6x_default")},
        {7002, QStringLiteral("cuav_x25-evo_default")},
        {7003, QStringLiteral("cuav_x25-super_default")},
        {7004, QStringLiteral("cuav_x25-mega_default")},
        {7120, QStringLiteral("accton-godwit_ga1_default")},
        {41775, QStringLiteral("modalai_fc-v1_default")},
        {41776, QStringLiteral("modalai_fc-v2_default")},
    };
    return targets;
}

template <typename Enum>
const char *enumName(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

} // namespace

FirmwareUpgradeController::Endpoints FirmwareUpgradeController::endpoints()
{
    const QMutexLocker locker(&s_endpointsMutex);
    return s_endpoints;
}

void FirmwareUpgradeController::setEndpoints(const Endpoints &endpoints)
{
    const QMutexLocker locker(&s_endpointsMutex);
    s_endpoints = endpoints;
}

QString FirmwareUpgradeController::secureUrl(const QString &url)
{
    QUrl parsed(url);
    if (parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        return url;
    }
    const QString host = parsed.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback()) {
        return url;
    }
    parsed.setScheme(QStringLiteral("https"));
    if (parsed.port() == 80) {
        parsed.setPort(-1);
    }
    return parsed.toString();
}

QString FirmwareUpgradeController::px4BoardTarget(int boardId)
{
    return px4BoardTargets().value(boardId);
}

FirmwareUpgradeController::FirmwareUpgradeController(QObject *parent)
    : FirmwareUpgradeController(nullptr, parent)
{
}

FirmwareUpgradeController::FirmwareUpgradeController(const ZVROptions *options, QObject *parent)
    : QObject(parent)
{
    if (!options) {
        if (ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance()) {
            options = corePlugin->options();
        }
    }
    _singleFirmwareURL = options ? options->firmwareUpgradeSingleURL() : QString();

    FirmwareUpgradeSettings *settings = SettingsManager::instance()->firmwareUpgradeSettings();
    _apmChibiOSSetting = settings->apmChibiOS();
    _apmVehicleTypeSetting = settings->apmVehicleType();

    _threadController = new PX4FirmwareUpgradeThreadController(this);
    using Thread = PX4FirmwareUpgradeThreadController;
    connect(_threadController, &Thread::foundBoard, this, &FirmwareUpgradeController::_foundBoard);
    connect(_threadController, &Thread::noBoardFound, this, &FirmwareUpgradeController::_noBoardFound);
    connect(_threadController, &Thread::boardGone, this, &FirmwareUpgradeController::_boardGone);
    connect(_threadController, &Thread::foundBoardInfo, this, &FirmwareUpgradeController::_foundBoardInfo);
    connect(_threadController, &Thread::error, this, &FirmwareUpgradeController::_error);
    connect(_threadController, &Thread::status, this, &FirmwareUpgradeController::_status);
    connect(_threadController, &Thread::updateProgress, this, &FirmwareUpgradeController::_updateProgress);
    connect(_threadController, &Thread::eraseStarted, this, &FirmwareUpgradeController::_eraseStarted);
    connect(_threadController, &Thread::eraseComplete, this, &FirmwareUpgradeController::_eraseComplete);
    connect(_threadController, &Thread::flashComplete, this, &FirmwareUpgradeController::_flashComplete);
    connect(_threadController, &Thread::portsAvailable, this, &FirmwareUpgradeController::_portsAvailable);

    _eraseTimer.setInterval(kEraseTickMs);
    connect(&_eraseTimer, &QTimer::timeout, this, &FirmwareUpgradeController::_eraseProgressTick);
    connect(_apmChibiOSSetting, &Fact::rawValueChanged, this, &FirmwareUpgradeController::_buildAPMFirmwareNames);
    connect(_apmVehicleTypeSetting, &Fact::rawValueChanged, this, &FirmwareUpgradeController::_buildAPMFirmwareNames);

    _determinePX4StableVersion();
    _downloadArduPilotManifest();
}

void FirmwareUpgradeController::registerQmlType()
{
    qmlRegisterType<FirmwareUpgradeController>("ZVR", 1, 0, "FirmwareUpgradeController");
}

FirmwareUpgradeController::~FirmwareUpgradeController()
{
    LinkManager::instance()->allowConnections();
}

void FirmwareUpgradeController::startBoardSearch()
{
    LinkManager *linkManager = LinkManager::instance();
    linkManager->suspendConnections(tr("Connect not allowed during Firmware Upgrade."));
    MultiVehicleManager *vehicles = MultiVehicleManager::instance();
    if (!vehicles || !vehicles->activeVehicle()) {
        linkManager->disconnectAll();
    }
    _bootloaderFound = false;
    _deferred = DeferredFlash::None;
    _threadController->startFindBoardLoop();
}

void FirmwareUpgradeController::flashPort(const QString &systemLocation)
{
    qCDebug(FirmwareUpgradeControllerLog) << "flashPort" << systemLocation;
    _bootloaderFound = false;
    _deferred = DeferredFlash::None;
    _threadController->setTargetPort(systemLocation);
}

void FirmwareUpgradeController::cancel()
{
    _eraseTimer.stop();
    _downloadCancelled = true;
    if (_firmwareDownload) {
        _firmwareDownload->cancel();
    }
    _threadController->cancel();
}

QStringList FirmwareUpgradeController::availableBoardsName()
{
    QStringList names;
    const QList<ZVRSerialPortInfo> ports = ZVRSerialPortInfo::availablePorts();
    for (const ZVRSerialPortInfo &port : ports) {
        if (!port.canFlash()) {
            continue;
        }
        ZVRSerialPortInfo::BoardType_t boardType;
        QString name;
        port.getBoardInfo(boardType, name);
        names.append(name);
    }
    return names;
}

FirmwareUpgradeController::FirmwareVehicleType_t FirmwareUpgradeController::vehicleTypeFromFirmwareSelectionIndex(
    int index)
{
    // Nothing fills the selection list; the warning marks a page that still asks.
    qCWarning(FirmwareUpgradeControllerLog) << "Invalid index, index:count" << index << 0;
    return CopterFirmware;
}

void FirmwareUpgradeController::_foundBoard(bool firstAttempt, const ZVRSerialPortInfo &portInfo, int boardType,
                                            const QString &boardName)
{
    _foundPort = portInfo;
    _foundBoardType = boardType;
    if (!boardName.isEmpty()) {
        _boardTypeName = boardName;
    } else if (!portInfo.description().isEmpty()) {
        _boardTypeName = portInfo.description();
    } else {
        _boardTypeName = portInfo.portName();
    }

    _deferred = DeferredFlash::None;
    if (!firstAttempt && boardType == ZVRSerialPortInfo::BoardTypeSiKRadio) {
        // Back from a replug (or found in its bootloader): flashed with the stable image at once.
        _deferred = DeferredFlash::Identity;
        _deferredIdentity = {SiKRadio, StableFirmware, DefaultVehicleFirmware};
    }
    emit boardFound();
}

void FirmwareUpgradeController::_noBoardFound()
{
    emit noBoardFound();
}

void FirmwareUpgradeController::_boardGone()
{
    emit boardGone();
}

void FirmwareUpgradeController::_foundBoardInfo(int bootloaderVersion, int boardID, int flashSize)
{
    _bootloaderFound = true;
    _bootloaderVersion = uint32_t(bootloaderVersion);
    _bootloaderBoardID = uint32_t(boardID);
    _bootloaderBoardFlashSize = uint32_t(flashSize);

    _appendStatusLog(tr("Connected to bootloader:"));
    _appendStatusLog(tr("  Version: %1").arg(bootloaderVersion));
    _appendStatusLog(tr("  Board ID: %1").arg(boardID));
    _appendStatusLog(tr("  Flash size: %1").arg(flashSize));

    if (_deferred == DeferredFlash::Identity) {
        flash(_deferredIdentity.autopilotStackType, _deferredIdentity.firmwareType,
              _deferredIdentity.firmwareVehicleType);
        return;
    }
    if (_deferred == DeferredFlash::Url) {
        // The URL given before the bootloader answered is the one flashed.
        _deferred = DeferredFlash::None;
        _downloadFirmware();
        return;
    }
    if (!_rgManifestFirmwareInfo.isEmpty()) {
        _buildAPMFirmwareNames();
    }
    emit showFirmwareSelectDlg();
}

void FirmwareUpgradeController::_error(const QString &errorString)
{
    _errorCancel(QStringLiteral("Error: %1").arg(errorString));
}

void FirmwareUpgradeController::_status(const QString &statusString)
{
    _appendStatusLog(statusString);
}

void FirmwareUpgradeController::_setProgress(double value)
{
    if (_progressBar) {
        _progressBar->setProperty("value", value);
    }
}

void FirmwareUpgradeController::_updateProgress(int curr, int total)
{
    if (total >= 1) {
        _setProgress(float(curr) / float(total));
    }
}

void FirmwareUpgradeController::_eraseStarted()
{
    _eraseTickCount = 0;
    _eraseTimer.start(kEraseTickMs);
    emit eraseStarted();
}

void FirmwareUpgradeController::_eraseProgressTick()
{
    ++_eraseTickCount;
    _setProgress(float((_eraseTickCount * kEraseTickMs) / kEraseFillMs));
}

void FirmwareUpgradeController::_eraseComplete()
{
    _eraseTimer.stop();
}

void FirmwareUpgradeController::_flashComplete()
{
    _appendStatusLog(tr("Upgrade complete"), true);
    emit flashComplete();
    LinkManager::instance()->allowConnections();
}

void FirmwareUpgradeController::_portsAvailable(const QVariantList &ports)
{
    _availablePorts = ports;
    emit availablePortsChanged();
}

void FirmwareUpgradeController::setSelectedFirmwareBuildType(FirmwareBuildType_t firmwareType)
{
    _selectedFirmwareBuildType = firmwareType;
    emit selectedFirmwareBuildTypeChanged(_selectedFirmwareBuildType);
    _buildAPMFirmwareNames();
}

void FirmwareUpgradeController::flash(AutoPilotStackType_t stackType, FirmwareBuildType_t firmwareType,
                                      FirmwareVehicleType_t vehicleType)
{
    qCDebug(FirmwareUpgradeControllerLog) << "FirmwareUpgradeController::flash stackType:firmwareType:vehicleType"
                                          << enumName(stackType) << enumName(firmwareType) << enumName(vehicleType);

    const FirmwareIdentity identity{stackType, firmwareType, vehicleType};
    if (!_bootloaderFound) {
        _deferred = DeferredFlash::Identity;
        _deferredIdentity = identity;
        _firmwareFilename.clear();
        return;
    }
    _deferred = DeferredFlash::None;

    _rgFirmwareDynamic = firmwareTable(_bootloaderBoardID, endpoints().px4FirmwareBaseUrl, _singleFirmwareURL);

    if (firmwareType == CustomFirmware) {
        _firmwareFilename.clear();
        _errorCancel(tr("Custom firmware selected but no filename given."));
    } else if (!_rgFirmwareDynamic.contains(identity)) {
        _errorCancel(tr("Unable to find specified firmware for board type"));
        return;
    } else {
        _firmwareFilename = _rgFirmwareDynamic.value(identity);
    }

    if (_firmwareFilename.isEmpty()) {
        _errorCancel(tr("No firmware file selected"));
    } else {
        _downloadFirmware();
    }
}

void FirmwareUpgradeController::flashFirmwareUrl(const QString &firmwareUrl)
{
    _firmwareFilename = firmwareUrl;
    if (_bootloaderFound) {
        _downloadFirmware();
    } else {
        _deferred = DeferredFlash::Url;
    }
}

void FirmwareUpgradeController::flashSingleFirmwareMode(FirmwareBuildType_t firmwareType)
{
    flash(SingleFirmwareMode, firmwareType, DefaultVehicleFirmware);
}

FirmwareUpgradeController::FirmwareTable FirmwareUpgradeController::firmwareTable(uint32_t boardId,
                                                                                 const QString &baseUrl,
                                                                                 const QString &singleFirmwareUrl)
{
    FirmwareTable table;
    if (!singleFirmwareUrl.isEmpty()) {
        table.insert({SingleFirmwareMode, StableFirmware, DefaultVehicleFirmware}, secureUrl(singleFirmwareUrl));
    }
    if (boardId == kSiK1060BoardId) {
        table.insert({SiKRadio, StableFirmware, DefaultVehicleFirmware},
                     secureUrl(baseUrl + QStringLiteral("/SiK/stable/radio~hb1060.ihx")));
        return table;
    }
    // Tested before the PX4 targets, which list 78 too.
    if (boardId == kSiK1000BoardId) {
        table.insert({SiKRadio, StableFirmware, DefaultVehicleFirmware},
                     secureUrl(baseUrl + QStringLiteral("/SiK/stable/radio~hm_trp.ihx")));
        return table;
    }
    const QString target = px4BoardTarget(int(boardId));
    if (target.isEmpty()) {
        return table;
    }
    const QString pattern = baseUrl + QStringLiteral("/Firmware/%1/%2.px4");
    table.insert({AutoPilotStackPX4, StableFirmware, DefaultVehicleFirmware},
                 secureUrl(pattern.arg(QStringLiteral("stable"), target)));
    table.insert({AutoPilotStackPX4, BetaFirmware, DefaultVehicleFirmware},
                 secureUrl(pattern.arg(QStringLiteral("beta"), target)));
    table.insert({AutoPilotStackPX4, DeveloperFirmware, DefaultVehicleFirmware},
                 secureUrl(pattern.arg(QStringLiteral("master"), target)));
    return table;
}

void FirmwareUpgradeController::_downloadFirmware()
{
    _downloadCancelled = false;
    const bool remote = _firmwareFilename.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    if (remote) {
        _firmwareFilename = secureUrl(_firmwareFilename);
        _appendStatusLog(tr("Downloading firmware from %1").arg(_firmwareFilename));
    } else {
        _appendStatusLog(tr("Using firmware file %1").arg(_firmwareFilename));
    }

    auto *download = new ZVRFileDownload(this);
    _firmwareDownload = download;
    connect(download, &ZVRFileDownload::finished, download, &QObject::deleteLater);
    connect(download, &ZVRFileDownload::finished, this, &FirmwareUpgradeController::_firmwareDownloadComplete);
    connect(download, &ZVRFileDownload::downloadProgress, this, &FirmwareUpgradeController::_firmwareDownloadProgress);
    if (!download->start(_firmwareFilename)) {
        const QString message = download->errorString();
        download->deleteLater();
        _firmwareDownload = nullptr;
        _errorCancel(message.isEmpty() ? tr("Firmware download failed") : message);
    }
}

void FirmwareUpgradeController::_firmwareDownloadProgress(qint64 curr, qint64 total)
{
    if (total > 0) {
        _setProgress(float(curr) / float(total));
    }
}

void FirmwareUpgradeController::_firmwareDownloadComplete(bool success, const QString &localFile,
                                                          const QString &errorMsg)
{
    _firmwareDownload = nullptr;
    if (_downloadCancelled) {
        return;
    }
    if (!success) {
        // A failure without a text still ends the upgrade visibly.
        _errorCancel(errorMsg.isEmpty() ? tr("Firmware download failed") : errorMsg);
        return;
    }
    if (_firmwareFilename.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        _appendStatusLog(tr("Download complete"));
    }

    auto *image = new FirmwareImage(this);
    connect(image, &FirmwareImage::statusMessage, this, &FirmwareUpgradeController::_status);
    connect(image, &FirmwareImage::errorMessage, this, &FirmwareUpgradeController::_error);

    if (!image->load(localFile, _bootloaderBoardID)) {
        _errorCancel(tr("Image load failed"));
        return;
    }
    if (!_bootloaderFound) {
        _errorCancel(tr("Bootloader not found"));
        return;
    }
    if (_bootloaderBoardFlashSize != 0 && image->imageSize() > _bootloaderBoardFlashSize) {
        _errorCancel(tr("Image size of %1 is too large for board flash size %2")
                         .arg(image->imageSize())
                         .arg(_bootloaderBoardFlashSize));
        return;
    }
    _threadController->flash(image);
}

void FirmwareUpgradeController::_appendStatusLog(const QString &text, bool critical)
{
    if (!_statusLog) {
        return;
    }
    // The log renders rich text; paths, URLs and board messages come from outside.
    QString line = text.toHtmlEscaped();
    if (critical) {
        line = QStringLiteral("<b>%1</b>").arg(line);
    }
    QMetaObject::invokeMethod(_statusLog, "append", Q_ARG(QString, line));
}

void FirmwareUpgradeController::_errorCancel(const QString &msg)
{
    _appendStatusLog(msg);
    _appendStatusLog(tr("Upgrade cancelled"), true);
    emit error();
    cancel();
    LinkManager::instance()->allowConnections();
}

void FirmwareUpgradeController::_setDownloadingFirmwareList(bool downloading)
{
    if (_downloadingFirmwareList != downloading) {
        _downloadingFirmwareList = downloading;
        emit downloadingFirmwareListChanged(downloading);
    }
}

void FirmwareUpgradeController::_determinePX4StableVersion()
{
    auto *download = new ZVRFileDownload(this);
    connect(download, &ZVRFileDownload::finished, download, &QObject::deleteLater);
    connect(download, &ZVRFileDownload::finished, this,
            &FirmwareUpgradeController::_px4ReleasesGithubDownloadComplete);
    if (!download->start(secureUrl(endpoints().px4ReleasesUrl))) {
        qCWarning(FirmwareUpgradeControllerLog) << "PX4 releases github download did not start:"
                                                << download->errorString();
        download->deleteLater();
    }
}

void FirmwareUpgradeController::_px4ReleasesGithubDownloadComplete(bool success, const QString &localFile,
                                                                   const QString &errorMsg)
{
    if (!success) {
        if (!errorMsg.isEmpty()) {
            qCWarning(FirmwareUpgradeControllerLog) << "PX4 releases github download failed" << errorMsg;
        }
        return;
    }
    QFile jsonFile(localFile);
    if (!jsonFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(FirmwareUpgradeControllerLog) << "Unable to open github px4 releases json file" << localFile
                                                << jsonFile.errorString();
        return;
    }
    const QByteArray bytes = jsonFile.readAll();
    jsonFile.close();

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(FirmwareUpgradeControllerLog) << "Unable to open px4 releases json document" << localFile
                                                << parseError.errorString();
        return;
    }
    if (!doc.isArray()) {
        qCWarning(FirmwareUpgradeControllerLog) << "px4 releases json document is not an array" << localFile;
        return;
    }

    const Px4Versions versions = px4Versions(doc.array());
    if (versions.stable) {
        _px4StableVersion = *versions.stable;
        emit px4StableVersionChanged(_px4StableVersion);
        qCDebug(FirmwareUpgradeControllerLog) << "Found px4 stable version" << _px4StableVersion;
    } else {
        qCDebug(FirmwareUpgradeControllerLog) << "Unable to find px4 stable version" << localFile;
    }
    if (versions.beta) {
        _px4BetaVersion = *versions.beta;
        emit px4BetaVersionChanged(_px4BetaVersion);
        qCDebug(FirmwareUpgradeControllerLog) << "Found px4 beta version" << _px4BetaVersion;
    } else {
        qCDebug(FirmwareUpgradeControllerLog) << "Unable to find px4 beta version" << localFile;
    }
}

FirmwareUpgradeController::Px4Versions FirmwareUpgradeController::px4Versions(const QJsonArray &releases)
{
    Px4Versions versions;
    for (const QJsonValue &value : releases) {
        if (versions.stable && versions.beta) {
            break;
        }
        const QJsonObject release = value.toObject();
        const bool prerelease = release.value(QLatin1String("prerelease")).toBool(false);
        if (!versions.stable && !prerelease) {
            versions.stable = release.value(QLatin1String("name")).toString();
        } else if (!versions.beta && prerelease) {
            versions.beta = release.value(QLatin1String("name")).toString();
        }
    }
    return versions;
}

void FirmwareUpgradeController::_downloadArduPilotManifest()
{
    _setDownloadingFirmwareList(true);
    auto *download = new ZVRFileDownload(this);
    connect(download, &ZVRFileDownload::finished, download, &QObject::deleteLater);
    connect(download, &ZVRFileDownload::finished, this,
            &FirmwareUpgradeController::_ardupilotManifestDownloadComplete);
    download->setAutoDecompress(true);
    if (!download->start(secureUrl(endpoints().ardupilotManifestUrl))) {
        qCWarning(FirmwareUpgradeControllerLog) << "ArduPilot Manifest download did not start:"
                                                << download->errorString();
        download->deleteLater();
        _setDownloadingFirmwareList(false);
    }
}

void FirmwareUpgradeController::_ardupilotManifestDownloadComplete(bool success, const QString &localFile,
                                                                   const QString &errorMsg)
{
    if (!success) {
        if (!errorMsg.isEmpty()) {
            qCWarning(FirmwareUpgradeControllerLog) << "ArduPilot Manifest download failed" << errorMsg;
        }
        _setDownloadingFirmwareList(false);
        return;
    }

    qCDebug(FirmwareUpgradeControllerLog) << "_ardupilotManifestDownloadFinished" << localFile;
    QString errorString;
    QJsonDocument doc;
    if (!JsonParsing::isJsonFile(localFile, doc, errorString)) {
        qCWarning(FirmwareUpgradeControllerLog) << "Json file read failed" << errorString;
        _setDownloadingFirmwareList(false);
        return;
    }

    _rgManifestFirmwareInfo.append(manifestFirmware(doc));

    if (_bootloaderFound) {
        _buildAPMFirmwareNames();
    }
    _setDownloadingFirmwareList(false);
}

QList<FirmwareUpgradeController::ManifestFirmwareInfo>
FirmwareUpgradeController::manifestFirmware(const QJsonDocument &manifest)
{
    static const QHash<QString, FirmwareBuildType_t> buildTypes = {
        {QStringLiteral("OFFICIAL"), StableFirmware},
        {QStringLiteral("BETA"), BetaFirmware},
        {QStringLiteral("DEV"), DeveloperFirmware},
    };
    static const QHash<QString, FirmwareVehicleType_t> vehicleTypes = {
        {QStringLiteral("Copter"), CopterFirmware},
        {QStringLiteral("HELICOPTER"), HeliFirmware},
        {QStringLiteral("FIXED_WING"), PlaneFirmware},
        {QStringLiteral("GROUND_ROVER"), RoverFirmware},
        {QStringLiteral("SUBMARINE"), SubFirmware},
    };

    QList<ManifestFirmwareInfo> firmware;
    const QJsonArray firmwareArray = manifest.object().value(QLatin1String("firmware")).toArray();
    for (const QJsonValue &value : firmwareArray) {
        const QJsonObject entry = value.toObject();
        const FirmwareVehicleType_t vehicleType = vehicleTypes.value(
            entry.value(QLatin1String("mav-type")).toString(), DefaultVehicleFirmware);
        const FirmwareBuildType_t buildType = buildTypes.value(
            entry.value(QLatin1String("mav-firmware-version-type")).toString(), CustomFirmware);
        const QString format = entry.value(QLatin1String("format")).toString();
        const QString platform = entry.value(QLatin1String("platform")).toString();

        if (vehicleType == DefaultVehicleFirmware || buildType == CustomFirmware) {
            continue;
        }
        if (format != QLatin1String("apj") && format != QLatin1String("px4")) {
            continue;
        }
        if (platform.contains(QLatin1String("-heli")) && vehicleType != HeliFirmware) {
            continue;
        }

        ManifestFirmwareInfo info;
        info.boardId = uint32_t(entry.value(QLatin1String("board_id")).toInt(0));
        info.firmwareBuildType = buildType;
        info.vehicleType = vehicleType;
        info.url = secureUrl(entry.value(QLatin1String("url")).toString());
        info.version = entry.value(QLatin1String("mav-firmware-version")).toString();
        info.chibios = format == QLatin1String("apj");
        info.fmuv2 = platform.contains(QLatin1String("fmuv2"));
        const QJsonArray bootloaderStrings = entry.value(QLatin1String("bootloader_str")).toArray();
        for (const QJsonValue &bootloaderString : bootloaderStrings) {
            info.rgBootloaderPortString.append(bootloaderString.toString());
        }
        QString brandName = entry.value(QLatin1String("brand_name")).toString();
        if (brandName.isEmpty()) {
            brandName = platform;
        }
        info.friendlyName = QStringLiteral("%1 - %2").arg(brandName, info.version);
        firmware.append(info);
    }

    return firmware;
}

void FirmwareUpgradeController::_buildAPMFirmwareNames()
{
    const bool chibios = _apmChibiOSSetting->rawValue().toInt() == 0;
    const FirmwareVehicleType_t vehicleType = FirmwareVehicleType_t(_apmVehicleTypeSetting->rawValue().toInt());
    qCDebug(FirmwareUpgradeControllerLog).noquote()
        << QStringLiteral("_buildAPMFirmwareNames description(%1) vid(%2/0x%3) pid(%4/0x%5)")
               .arg(_foundPort.description())
               .arg(_foundPort.vendorIdentifier())
               .arg(_foundPort.vendorIdentifier(), 1, 16)
               .arg(_foundPort.productIdentifier())
               .arg(_foundPort.productIdentifier(), 1, 16);

    ApmFirmwareChoice choice = apmFirmwareChoice(_rgManifestFirmwareInfo, _selectedFirmwareBuildType, chibios,
                                                 vehicleType, _bootloaderBoardID, _foundPort.description());
    _apmFirmwareNames = std::move(choice.names);
    _apmFirmwareUrls = std::move(choice.urls);
    _apmFirmwareNamesBestIndex = choice.bestIndex;
    emit apmFirmwareNamesChanged();
}

FirmwareUpgradeController::ApmFirmwareChoice
FirmwareUpgradeController::apmFirmwareChoice(const QList<ManifestFirmwareInfo> &manifest, FirmwareBuildType_t buildType,
                                             bool chibios, FirmwareVehicleType_t vehicleType,
                                             uint32_t bootloaderBoardId, const QString &portDescription)
{
    const uint32_t boardId = bootloaderBoardId == kNamesFmuV3BoardId ? kNamesFmuV2BoardId : bootloaderBoardId;
    const bool bootloaderMatch = portDescription.endsWith(QLatin1String("-BL"));

    ApmFirmwareChoice choice;
    choice.bestIndex = -1;
    int currentIndex = 0;
    for (const ManifestFirmwareInfo &info : manifest) {
        const bool match = info.firmwareBuildType == buildType && info.chibios == chibios &&
                           info.vehicleType == vehicleType && info.boardId == boardId;
        if (!match) {
            continue;
        }
        if (info.fmuv2 && bootloaderBoardId == kNamesFmuV3BoardId) {
            qCDebug(FirmwareUpgradeControllerLog) << "Skipping fmuv2 manifest entry for fmuv3 board:"
                                                  << info.friendlyName << portDescription << info.rgBootloaderPortString
                                                  << info.url << enumName(vehicleType);
            continue;
        }
        qCDebug(FirmwareUpgradeControllerLog) << "Board id match:" << info.friendlyName << portDescription
                                              << info.rgBootloaderPortString << info.url << enumName(vehicleType);
        if (bootloaderMatch && choice.bestIndex == -1 && info.rgBootloaderPortString.contains(portDescription)) {
            choice.bestIndex = currentIndex;
            qCDebug(FirmwareUpgradeControllerLog) << "Bootloader best match:" << info.friendlyName << portDescription
                                                  << info.rgBootloaderPortString << info.url << enumName(vehicleType);
        }
        choice.names.append(info.friendlyName);
        choice.urls.append(info.url);
        ++currentIndex;
    }

    if (choice.bestIndex == -1) {
        choice.bestIndex = 0;
        if (choice.names.count() > 1) {
            choice.names.prepend(tr("Choose board type"));
            choice.urls.prepend(QString());
        }
    }
    return choice;
}

#include "moc_FirmwareUpgradeController.cpp"
