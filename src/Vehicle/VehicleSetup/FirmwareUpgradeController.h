#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include <optional>

#include "ZVRLoggingCategory.h"
#include "ZVRSerialPortInfo.h"

ZVR_DECLARE_LOGGING_CATEGORY(FirmwareUpgradeControllerLog)

class Fact;
class QJsonArray;
class QJsonDocument;
class FirmwareImage;
class PX4FirmwareUpgradeThreadController;
class ZVRFileDownload;
class ZVROptions;

// The firmware page's controller: finds the board, resolves the user's choice to a file from
// the release catalogues or a path, downloads and loads it, and has the worker thread flash
// it. Automatic link connections are suspended from the board search until the flash ends,
// fails or the controller goes.
class FirmwareUpgradeController : public QObject
{
    Q_OBJECT

public:
    enum AutoPilotStackType_t { AutoPilotStackPX4, AutoPilotStackAPM, SiKRadio, SingleFirmwareMode };
    Q_ENUM(AutoPilotStackType_t)

    enum FirmwareBuildType_t { StableFirmware, BetaFirmware, DeveloperFirmware, CustomFirmware };
    Q_ENUM(FirmwareBuildType_t)

    enum FirmwareVehicleType_t {
        CopterFirmware,
        HeliFirmware,
        PlaneFirmware,
        RoverFirmware,
        SubFirmware,
        DefaultVehicleFirmware
    };
    Q_ENUM(FirmwareVehicleType_t)

    struct FirmwareIdentity {
        AutoPilotStackType_t autopilotStackType = AutoPilotStackPX4;
        FirmwareBuildType_t firmwareType = StableFirmware;
        FirmwareVehicleType_t firmwareVehicleType = DefaultVehicleFirmware;

        bool operator==(const FirmwareIdentity &other) const
        {
            return autopilotStackType == other.autopilotStackType && firmwareType == other.firmwareType &&
                   firmwareVehicleType == other.firmwareVehicleType;
        }
    };

    // Where the catalogues and the PX4 and SiK images come from; tests point them at loopback.
    struct Endpoints {
        QString px4ReleasesUrl = QStringLiteral("https://api.github.com/repos/PX4/Firmware/releases");
        QString ardupilotManifestUrl = QStringLiteral("https://firmware.ardupilot.org/manifest.json.gz");
        QString px4FirmwareBaseUrl = QStringLiteral("https://px4-travis.s3.amazonaws.com");
    };
    static Endpoints endpoints();
    static void setEndpoints(const Endpoints &endpoints);

    // Only https leaves the machine: http becomes https on the same host, except on loopback.
    static QString secureUrl(const QString &url);

    // The PX4 build target of a bootloader board id, empty when there is none.
    static QString px4BoardTarget(int boardId);

    // The firmware files offered for a board: its SiK image or its PX4 builds, and the
    // single firmware when the edition names one.
    using FirmwareTable = QHash<FirmwareIdentity, QString>;
    static FirmwareTable firmwareTable(uint32_t boardId, const QString &baseUrl, const QString &singleFirmwareUrl);

    // One ArduPilot firmware of the server's manifest.
    struct ManifestFirmwareInfo {
        uint32_t boardId = 0;
        FirmwareBuildType_t firmwareBuildType = StableFirmware;
        FirmwareVehicleType_t vehicleType = DefaultVehicleFirmware;
        QString url;
        QString version;
        QStringList rgBootloaderPortString;
        QString friendlyName;
        bool chibios = false;
        bool fmuv2 = false;
    };
    // The firmware a manifest offers, in its order: entries of unknown vehicle or build types,
    // of formats other than "apj" and "px4", and other vehicles' entries of helicopter
    // platforms are left out.
    static QList<ManifestFirmwareInfo> manifestFirmware(const QJsonDocument &manifest);

    // What the page offers a board: names and urls index for index, and the one preselected.
    struct ApmFirmwareChoice {
        QStringList names;
        QStringList urls;
        int bestIndex = 0;
    };
    static ApmFirmwareChoice apmFirmwareChoice(const QList<ManifestFirmwareInfo> &manifest,
                                               FirmwareBuildType_t buildType, bool chibios,
                                               FirmwareVehicleType_t vehicleType, uint32_t bootloaderBoardId,
                                               const QString &portDescription);

    // The names of the first stable and the first beta release of a PX4 releases list.
    struct Px4Versions {
        std::optional<QString> stable;
        std::optional<QString> beta;
    };
    static Px4Versions px4Versions(const QJsonArray &releases);

    Q_PROPERTY(bool downloadingFirmwareList MEMBER _downloadingFirmwareList NOTIFY downloadingFirmwareListChanged)
    Q_PROPERTY(QString boardPort READ boardPort NOTIFY boardFound)
    Q_PROPERTY(QString boardDescription READ boardDescription NOTIFY boardFound)
    Q_PROPERTY(QString boardType MEMBER _boardTypeName NOTIFY boardFound)
    Q_PROPERTY(bool pixhawkBoard READ pixhawkBoard NOTIFY boardFound)
    Q_PROPERTY(FirmwareBuildType_t selectedFirmwareBuildType READ selectedFirmwareBuildType WRITE
                   setSelectedFirmwareBuildType NOTIFY selectedFirmwareBuildTypeChanged)
    Q_PROPERTY(QStringList apmFirmwareNames MEMBER _apmFirmwareNames NOTIFY apmFirmwareNamesChanged)
    Q_PROPERTY(int apmFirmwareNamesBestIndex MEMBER _apmFirmwareNamesBestIndex NOTIFY apmFirmwareNamesChanged)
    Q_PROPERTY(QStringList apmFirmwareUrls MEMBER _apmFirmwareUrls NOTIFY apmFirmwareNamesChanged)
    Q_PROPERTY(QString px4StableVersion READ px4StableVersion NOTIFY px4StableVersionChanged)
    Q_PROPERTY(QString px4BetaVersion READ px4BetaVersion NOTIFY px4BetaVersionChanged)
    Q_PROPERTY(QVariantList availablePorts MEMBER _availablePorts NOTIFY availablePortsChanged)
    Q_PROPERTY(QQuickItem *statusLog MEMBER _statusLog)
    Q_PROPERTY(QQuickItem *progressBar MEMBER _progressBar)

    explicit FirmwareUpgradeController(QObject *parent = nullptr);
    // The options give the single-firmware URL; null takes the core plugin's.
    FirmwareUpgradeController(const ZVROptions *options, QObject *parent);
    ~FirmwareUpgradeController() override;

    // A creatable type of "ZVR": the firmware page makes one per visit.
    static void registerQmlType();

    Q_INVOKABLE void startBoardSearch();
    Q_INVOKABLE void flashPort(const QString &systemLocation);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void flash(AutoPilotStackType_t stackType, FirmwareBuildType_t firmwareType = StableFirmware,
                           FirmwareVehicleType_t vehicleType = DefaultVehicleFirmware);
    Q_INVOKABLE void flashFirmwareUrl(const QString &firmwareUrl);
    Q_INVOKABLE void flashSingleFirmwareMode(FirmwareBuildType_t firmwareType);
    Q_INVOKABLE FirmwareVehicleType_t vehicleTypeFromFirmwareSelectionIndex(int index);
    Q_INVOKABLE QStringList availableBoardsName();

    QString boardPort() const { return _foundPort.portName(); }
    QString boardDescription() const { return _foundPort.description(); }
    bool pixhawkBoard() const { return _foundBoardType == ZVRSerialPortInfo::BoardTypePixhawk; }
    FirmwareBuildType_t selectedFirmwareBuildType() const { return _selectedFirmwareBuildType; }
    void setSelectedFirmwareBuildType(FirmwareBuildType_t firmwareType);
    QString px4StableVersion() const { return _px4StableVersion; }
    QString px4BetaVersion() const { return _px4BetaVersion; }
    QStringList apmFirmwareNames() const { return _apmFirmwareNames; }
    QStringList apmFirmwareUrls() const { return _apmFirmwareUrls; }
    int apmFirmwareNamesBestIndex() const { return _apmFirmwareNamesBestIndex; }
    bool downloadingFirmwareList() const { return _downloadingFirmwareList; }
    QVariantList availablePorts() const { return _availablePorts; }

signals:
    void boardFound();
    void showFirmwareSelectDlg();
    void noBoardFound();
    void boardGone();
    void flashComplete();
    void flashCancelled();
    void error();
    void eraseStarted();
    void selectedFirmwareBuildTypeChanged(FirmwareBuildType_t firmwareType);
    void apmFirmwareNamesChanged();
    void px4StableVersionChanged(const QString &px4StableVersion);
    void px4BetaVersionChanged(const QString &px4BetaVersion);
    void downloadingFirmwareListChanged(bool downloadingFirmwareList);
    void availablePortsChanged();

private slots:
    void _foundBoard(bool firstAttempt, const ZVRSerialPortInfo &portInfo, int boardType, const QString &boardName);
    void _noBoardFound();
    void _boardGone();
    void _foundBoardInfo(int bootloaderVersion, int boardID, int flashSize);
    void _error(const QString &errorString);
    void _status(const QString &statusString);
    void _updateProgress(int curr, int total);
    void _eraseStarted();
    void _eraseComplete();
    void _flashComplete();
    void _portsAvailable(const QVariantList &ports);
    void _eraseProgressTick();
    void _buildAPMFirmwareNames();
    void _px4ReleasesGithubDownloadComplete(bool success, const QString &localFile, const QString &errorMsg);
    void _ardupilotManifestDownloadComplete(bool success, const QString &localFile, const QString &errorMsg);
    void _firmwareDownloadProgress(qint64 curr, qint64 total);
    void _firmwareDownloadComplete(bool success, const QString &localFile, const QString &errorMsg);

private:
    // What a flash asked for before the bootloader answered.
    enum class DeferredFlash { None, Identity, Url };

    void _determinePX4StableVersion();
    void _downloadArduPilotManifest();
    void _downloadFirmware();
    void _appendStatusLog(const QString &text, bool critical = false);
    void _errorCancel(const QString &msg);
    void _setProgress(double value);
    void _setDownloadingFirmwareList(bool downloading);

    QString _singleFirmwareURL;
    bool _downloadingFirmwareList = false;

    ZVRSerialPortInfo _foundPort;
    int _foundBoardType = ZVRSerialPortInfo::BoardTypeUnknown;
    QString _boardTypeName;

    bool _bootloaderFound = false;
    uint32_t _bootloaderVersion = 0;
    uint32_t _bootloaderBoardID = 0;
    uint32_t _bootloaderBoardFlashSize = 0;

    DeferredFlash _deferred = DeferredFlash::None;
    FirmwareIdentity _deferredIdentity;
    QString _firmwareFilename;

    PX4FirmwareUpgradeThreadController *_threadController = nullptr;

    int _eraseTickCount = 0;
    QTimer _eraseTimer;

    QQuickItem *_statusLog = nullptr;
    QQuickItem *_progressBar = nullptr;

    FirmwareBuildType_t _selectedFirmwareBuildType = StableFirmware;
    QString _px4StableVersion;
    QString _px4BetaVersion;

    QList<ManifestFirmwareInfo> _rgManifestFirmwareInfo;
    QStringList _apmFirmwareNames;
    QStringList _apmFirmwareUrls;
    int _apmFirmwareNamesBestIndex = 0;

    Fact *_apmChibiOSSetting = nullptr;
    Fact *_apmVehicleTypeSetting = nullptr;

    QVariantList _availablePorts;

    QPointer<ZVRFileDownload> _firmwareDownload;
    bool _downloadCancelled = false;

    FirmwareTable _rgFirmwareDynamic;
};

inline size_t qHash(const FirmwareUpgradeController::FirmwareIdentity &identity, size_t seed = 0)
{
    return ::qHash(uint(identity.autopilotStackType | (identity.firmwareType << 8) |
                        (identity.firmwareVehicleType << 16)),
                   seed);
}
