#include "ZVRApplication.h"

#include "Actuators.h"
#include "AppSettings.h"
#include "AppUpdateManager.h"
#include "AudioOutput.h"
#include "BrantelModCorePlugin.h"
#include "CorePluginValueGridHost.h"
#include "FactValueGridHost.h"
#include "FactMetaData.h"
#include "FactMetaDataUnitsBackend.h"
#include "FollowMe.h"
#include "FollowMeVehicles.h"
#include "GeometryImage.h"
#include "GPSManager.h"
#include "GPSRtk.h"
#include "GraphicsSetup.h"
#include "JoystickActiveVehicle.h"
#include "JoystickManager.h"
#include "JsonParsing.h"
#include "LinkManager.h"
#include "LogManager.h"
#include "LogReplayLink.h"
#include "AutoPilotPlugin.h"
#include "VehicleComponent.h"
#include "RadioComponentController.h"
#include "SetupControllersRegistration.h"
#include "JoystickConfigController.h"
#include "JoystickButtonMonitor.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "FirmwareUpgradeController.h"
#include "GeoFenceController.h"
#include "LogReplayLinkController.h"
#include "MAVLinkEnums.h"
#include "ZVRMAVLink.h"
#include "MavlinkActionManager.h"
#include "PIDTuningSampler.h"
#include "MissionCommandTree.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "RallyPointController.h"
#include "MAVLinkProtocol.h"
#include "MAVLinkSigningKeys.h"
#include "CredentialStore.h"
#include "MavlinkSettings.h"
#include "MerovoService.h"
#include "MultiVehicleManager.h"
#include "NTRIPManager.h"
#include "ParameterManager.h"
#include "CameraVideoBridge.h"
#include "ComponentInformationManager.h"
#include "FTPController.h"
#include "LogFileParser.h"
#include "LogViewerController.h"
#include "MAVLinkConsoleController.h"
#include "MAVLinkInspectorController.h"
#include "MAVLinkLogFiles.h"
#include "MAVLinkLogManager.h"
#include "OnboardLogController.h"
#include "GeoTagController.h"
#include "GenericAutoPilotPlugin.h"
#include "GimbalController.h"
#include "PlanPatterns.h"
#include "APMDataFlashLogParser.h"
#include "MavlinkCameraControlInterface.h"
#include "QmlComponentInfo.h"
#include "FlightPathRegistration.h"
#include "MapShapesRegistration.h"
#include "ZVRMapEngine.h"
#include "ZVRLocationRegistration.h"
#include "QmlControlsRegistration.h"
#include "QmlObjectListModel.h"
#include "RCControllersRegistration.h"
#include "TerrainProfile.h"
#include "TransformPositionController.h"
#include "QmlUnitsConversion.h"
#include "QGeoServiceProviderFactoryZVR.h"
#include "ScreenToolsController.h"
#include "ZVRKeyRepeatFilter.h"
#include "SettingsFileFormat.h"
#include "SettingsManager.h"
#include "DiskSpaceWatcher.h"
#include "SigningQmlRegistration.h"
#include "LogManagerQmlRegistration.h"
#include "SimulatedPosition.h"
#include "UpdateSettings.h"
#include "Vehicle.h"
#include "VideoManager.h"
#include "VideoRecordingFiles.h"
#include "Viewer3DManager.h"
#include "ZVRArchiveModel.h"
#include "ZVRCameraManager.h"
#include "ZVRVideoStreamInfo.h"
#include "ZVRCommandLineParser.h"
#include "ZVRCorePlugin.h"
#include "ZVRFileDownload.h"
#include "ZVRFlyViewOptions.h"
#include "ZVRImageProvider.h"
#include "ZVRLoggingCategory.h"
#include "ZVRLoggingCategoryManager.h"
#include "ZVROwnedTemporaryDir.h"
#include "ZVROptions.h"
#include "ZVRPositionManager.h"
#include "ZVRStartupTrace.h"
#include "ZelvaroQmlGlobal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextDocument>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <iterator>
#include <utility>

// The QML modules are static plugins linked into the program.
Q_IMPORT_QML_PLUGIN(ZelvaroPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FirstRunPromptDialogsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FirmwarePlugin_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_PX4Plugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FirmwarePlugin_PX4Plugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlyViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlightMapPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_MerovoPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_ToolbarPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_Viewer3DPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AnalyzeViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogViewerPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogManagerPlugin)

ZVR_LOGGING_CATEGORY(ZVRApplicationLog, "API.ZVRApplication")
ZVR_LOGGING_CATEGORY(ZVRApplicationAppMessageLog, "API.ZVRApplication.AppMessage")

namespace {

constexpr int kSettingsVersion = 9;
constexpr int kDelayedMessageRetryMs = 200;
constexpr int kMissingParamsDelayMs = 1000;
constexpr int kBootTestVideoTimeoutMs = 60000;
constexpr int kFirstFrameFallbackMs = 5000;
constexpr int kSignOutAtQuitMs = 2000;
const QString kAppName = QStringLiteral("ZVR-Brantel-Mod");

const FactMetaDataUnitsBackend s_unitsBackend;

// The update settings group may not exist in every build.
UpdateSettings *updateSettingsOf(SettingsManager *manager)
{
    if constexpr (requires { manager->updateSettings(); }) {
        return manager->updateSettings();
    } else {
        return nullptr;
    }
}

void addFont(const char *resource)
{
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(resource)) < 0) {
        qCWarning(ZVRApplicationLog) << QStringLiteral("Could not load %1 font").arg(QString::fromLatin1(resource + 1));
    }
}

bool removeRecursively(const QString &path)
{
    QDir dir(path);
    return !dir.exists() || dir.removeRecursively();
}

} // namespace

ZVRApplication::ZVRApplication(int &argc, char *argv[], const ZVRCommandLineParser::CommandLineParseResult &args)
    : QApplication(argc, argv)
    , _simpleBootTest(args.simpleBootTest)
    , _runningUnitTests(args.runningUnitTests)
    , _fakeMobile(args.fakeMobile)
    , _logOutput(args.logOutput)
    , _systemId(args.systemId.value_or(0))
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Hold-to-confirm controls ignore a key's repeats; this marks those X11 leaves unmarked.
    installEventFilter(new ZVRKeyRepeatFilter(this));

    const QString loggingRules = args.loggingRules.value_or(QString());

    _missingParamsTimer.setSingleShot(true);
    _missingParamsTimer.setInterval(kMissingParamsDelayMs);
    connect(&_missingParamsTimer, &QTimer::timeout, this, &ZVRApplication::_missingParamsDisplay);

    // A boot test runs under a name of its own, and so on a settings file of its own.
    if (_simpleBootTest) {
        const QString testName = QStringLiteral("%1_unittest_%2").arg(kAppName).arg(QCoreApplication::applicationPid());
        setApplicationName(testName);
        setApplicationDisplayName(testName);
    } else {
        setApplicationName(kAppName);
        setApplicationDisplayName(QStringLiteral("Zelvaro - Brantel Mod"));
    }
    setDesktopFileName(QStringLiteral("org.zelvaro.Zelvaro"));
    setOrganizationName(QStringLiteral("Zelvaro"));
    setOrganizationDomain(QStringLiteral("zelvaro.org"));
    setApplicationVersion(QStringLiteral("v5.1.106"));

    // Qt's INI text, written by a writer that never replaces the file with a failed write.
    SettingsFileFormat::install();
    SettingsFileFormat::holdMessages(true);
    {
        QSettings settings;
        qCDebug(ZVRApplicationLog) << "Settings location" << settings.fileName() << "Is writable?:" << settings.isWritable();
        if (!settings.isWritable()) {
            qCWarning(ZVRApplicationLog) << "Setings location is not writable";
        }

        const bool clearSettingsNextBoot = settings.value(QStringLiteral("clearSettingsNextBoot"), false).toBool();
        if (_simpleBootTest || args.clearSettings || clearSettingsNextBoot) {
            // The secrets go with the settings that point at them; a boot test has none of its own.
            if (!_simpleBootTest) {
                _clearStoredSecrets(settings);
            }
            settings.clear();
            const QDir cacheDir = ParameterManager::parameterCacheDir();
            removeRecursively(cacheDir.absolutePath());
            QDir().mkpath(cacheDir.absolutePath());
        } else if (settings.contains(_settingsVersionKey) && settings.value(_settingsVersionKey).toInt() != kSettingsVersion) {
            settings.clear();
            _settingsUpgraded = true;
        }
        settings.setValue(_settingsVersionKey, kSettingsVersion);

        if (args.clearCache) {
            removeRecursively(ParameterManager::parameterCacheDir().absolutePath());
            QFile::remove(cachedParameterMetaDataFile());
            QFile::remove(cachedAirframeMetaDataFile());
            const QString cacheLocation = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
            if (!cacheLocation.isEmpty()) {
                removeRecursively(cacheLocation + QStringLiteral("/ParameterMetaData"));
            }
        }

        ZVRLoggingCategoryManager::instance()->installFilter(loggingRules);

        setLanguage();

        // Restricting SVG to Tiny 1.2 process-wide needs QSvgRenderer::setDefaultOptions (Qt 6.7).
        settings.sync();
        SettingsFileFormat::checkSaved(settings);
        SettingsFileFormat::holdMessages(false);
    }

    ScreenToolsController::setFakeMobile(_fakeMobile);
    _installStaticHooks();
}

ZVRApplication::~ZVRApplication()
{
    _removeStaticHooks();
}

// Every static hook the application installs, in one place (src/README.md, "Static hooks"):
// each lets a lower component ask a higher one with no object between them to hand over.
void ZVRApplication::_installStaticHooks()
{
    // The QML support controls read the interface language and the units from the settings.
    ScreenToolsController::setLanguageSettingReader([] {
        AppSettings *appSettings = SettingsManager::instance()->appSettings();
        return appSettings ? appSettings->qLocaleLanguage()->rawValue().toInt() : 0;
    });
    QmlUnitsConversion::setBackend(&s_unitsBackend);
    // Value grids take their defaults and presets from the core plugin, and their vehicle
    // from the vehicle manager; the host lives as long as the plugin.
    if (!FactValueGridHost::instance()) {
        FactValueGridHost::setInstance(new CorePluginValueGridHost(BrantelModCorePlugin::instance()));
    }
    // A replay link, below the vehicles, asks whether a vehicle is active.
    LogReplayLink::setActiveVehicleQuery([] { return MultiVehicleManager::instance()->activeVehicle() != nullptr; });
}

void ZVRApplication::_removeStaticHooks()
{
    LogReplayLink::setActiveVehicleQuery(nullptr);
    QmlUnitsConversion::setBackend(nullptr);
    ScreenToolsController::setLanguageSettingReader(nullptr);
}
namespace {

// Asked for by Qt's file dialog in its own context; listed here so that our catalogue has them.
constexpr const char *kQtDialogTexts[] = {QT_TRANSLATE_NOOP("ZVRApplication", "Filter"),
                                          QT_TRANSLATE_NOOP("ZVRApplication", "File name")};

} // namespace

QString ZVRApplication::QtDialogTexts::translate(const char *context, const char *sourceText,
                                                 const char *disambiguation, int n) const
{
    if (qstrcmp(context, "FileDialog") == 0) {
        for (const char *text : kQtDialogTexts) {
            if (qstrcmp(sourceText, text) == 0) {
                return _ours.translate("ZVRApplication", sourceText, disambiguation, n);
            }
        }
    }
    return QString();
}


void ZVRApplication::setLanguage()
{
    _locale = QLocale::system();
    const QStringList uiLanguages = _locale.uiLanguages();
    qCDebug(ZVRApplicationLog) << "System reported locale:" << _locale << "; Name" << _locale.name()
                               << "; Preffered (used in maps): "
                               << (uiLanguages.isEmpty() ? QStringLiteral("None") : uiLanguages.constFirst());

    const QLocale::Language language = AppSettings::_qLocaleLanguageEarlyAccess();
    if (language != QLocale::AnyLanguage) {
        _locale = QLocale(language, QLocale::AnyScript, QLocale::AnyTerritory);
    }

    if (_locale == QLocale(QLocale::Korean)) {
        qCDebug(ZVRApplicationLog) << "Loading Korean fonts" << _locale.name();
        addFont(":/fonts/NanumGothic-Regular");
        addFont(":/fonts/NanumGothic-Bold");
    }

    qCDebug(ZVRApplicationLog) << "Loading localizations for" << _locale.name();

    if (QTranslator *jsonTranslator = JsonParsing::translator()) {
        removeTranslator(jsonTranslator);
    }
    removeTranslator(&_sourceTranslator);
    removeTranslator(&_qtTranslator);
    removeTranslator(&_qtQuickTranslator);
    removeTranslator(&_qtConnectivityTranslator);
    removeTranslator(&_qtSerialPortTranslator);
    removeTranslator(&_qtDialogTexts);

    // Also for US English, so switching back leaves no earlier language as the default.
    QLocale::setDefault(_locale);
    if (_locale.name() != QLatin1String("en_US")) {
        if (_qtTranslator.load(QStringLiteral("qt_") + _locale.name(), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(&_qtTranslator);
        } else {
            qCWarning(ZVRApplicationLog) << "Qt lib localization for" << _locale.name() << "is not present";
        }
        const std::pair<QTranslator *, QString> moduleCatalogues[] = {
            {&_qtQuickTranslator, QStringLiteral("qtdeclarative_")},
            {&_qtConnectivityTranslator, QStringLiteral("qtconnectivity_")},
            {&_qtSerialPortTranslator, QStringLiteral("qtserialport_")},
        };
        for (const auto &[translator, catalogue] : moduleCatalogues) {
            if (translator->load(catalogue + _locale.name(), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                installTranslator(translator);
            }
        }
        if (_sourceTranslator.load(_locale, QStringLiteral("zvr_source_"), QString(), QStringLiteral(":/i18n"), QStringLiteral(".qm"))) {
            installTranslator(&_sourceTranslator);
            installTranslator(&_qtDialogTexts);
        } else {
            qCWarning(ZVRApplicationLog) << "Error loading source localization for" << _locale.name();
        }
        QTranslator *jsonTranslator = JsonParsing::translator();
        if (jsonTranslator && jsonTranslator->load(_locale, QStringLiteral("zvr_json_"), QString(), QStringLiteral(":/i18n"), QStringLiteral(".qm"))) {
            installTranslator(jsonTranslator);
        } else {
            qCWarning(ZVRApplicationLog) << "Error loading json localization for" << _locale.name();
        }
    }

    if (_qmlAppEngine) {
        _qmlAppEngine->retranslate();
    }
    emit languageChanged(_locale);
}

void ZVRApplication::init()
{
    // The plugin must exist before the settings groups ask it about their metadata.
    ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();

    // The settings groups ask the plugin which of them are shown and how their metadata reads.
    if (corePlugin) {
        corePlugin->serveSettings(SettingsManager::instance());
    }
    SettingsManager::instance()->init();

    if (_systemId != 0) {
        qCDebug(ZVRApplicationLog) << "Setting MAVLink System ID to:" << _systemId;
        if (MavlinkSettings *mavlinkSettings = SettingsManager::instance()->mavlinkSettings()) {
            mavlinkSettings->gcsMavlinkSystemID()->setRawValue(_systemId);
        }
    }

    _beginQml();

    if (LogManager *logManager = LogManager::instance()) {
        logManager->init();
    }

    addFont(":/fonts/opensans");
    addFont(":/fonts/opensans-demibold");

    if (_simpleBootTest) {
        MerovoService::instance()->init();
        const bool videoOk = _initVideo();
        const bool qmlOk = _initQml();
        _bootTestPassed = videoOk && qmlOk;
    } else {
        _initQml();
        _watchDiskSpace();

        FollowMeVehicles::install(FollowMe::instance());
        FollowMe::instance()->init();
        ZVRPositionManager::instance()->init();
        if (SimulatedPosition *simulated = ZVRPositionManager::instance()->simulatedSource()) {
            connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, simulated,
                    &SimulatedPosition::_vehicleAdded);
        }
        NTRIPManager::instance()->init();
        // The base station's corrections share the one forwarder with NTRIP.
        GPSManager::instance()->gpsRtk()->setRtcmMavlink(NTRIPManager::instance()->rtcmMavlink());
        // The key store records the signing timestamps of the live links' channels.
        MAVLinkSigningKeys::instance()->setControllersProvider(
            [links = QPointer<LinkManager>(LinkManager::instance())] {
                return links ? links->signingControllers() : QList<QPointer<SigningController>>();
            });
        LinkManager::instance()->init();
        // The link manager sits below the vehicles and the position manager: both are handed over.
        LinkManager::instance()->setShutdownVehicleModel(MultiVehicleManager::instance()->vehicles());
        connect(LinkManager::instance(), &LinkManager::nmeaSourceDeviceChanged, ZVRPositionManager::instance(),
                &ZVRPositionManager::setNmeaSourceDevice);

        _managersInitialized = true;

        MAVLinkProtocol::instance()->checkForLostLogFiles();
        _tidyAfterEarlierRun();
        LinkManager::instance()->loadLinkConfigurationList();

        if (_settingsUpgraded) {
            showAppMessage(tr("The format for %1 saved settings has been modified. "
                              "Your saved settings have been reset to defaults.")
                               .arg(applicationName()));
        }
        if (!_secretsNotCleared.isEmpty()) {
            showAppMessage(tr("The settings were cleared, but some saved passwords, tokens or signing keys could not "
                              "be removed: %1").arg(_secretsNotCleared),
                           tr("Secrets not removed"));
        }

        LinkManager::instance()->startAutoConnectedLinks();
        _startAfterFirstFrame();
        return;
    }

    _startUpdateCheck();
}

void ZVRApplication::_startAfterFirstFrame()
{
    QQuickWindow *window = _mainWindow();
    if (window) {
        // Emitted on the render thread; the start is queued to this one.
        connect(window, &QQuickWindow::frameSwapped, this, &ZVRApplication::_runDeferredStart, Qt::QueuedConnection);
        window->update();
    }
    // A window that never renders (hidden, no GL) must not keep the services off.
    QTimer::singleShot(window ? kFirstFrameFallbackMs : 0, this, &ZVRApplication::_runDeferredStart);
}

void ZVRApplication::_runDeferredStart()
{
    if (_deferredStartBegun) {
        return;
    }
    _deferredStartBegun = true;
    if (QQuickWindow *window = _mainWindow()) {
        disconnect(window, &QQuickWindow::frameSwapped, this, &ZVRApplication::_runDeferredStart);
    }
    _runDeferredStep(0);
}

void ZVRApplication::_runDeferredStep(int step)
{
    // What the first screen does not show starts once it is on screen, one piece per turn
    // of the event loop so that clicks get through in between.
    static constexpr void (ZVRApplication::*kSteps[])() = {
        &ZVRApplication::_startVideo, &ZVRApplication::_startAudio, &ZVRApplication::_startJoysticks,
        &ZVRApplication::_startCloud, &ZVRApplication::_startUpdates};
    if (step >= int(std::size(kSteps))) {
        _deferredServicesStarted = true;
        emit deferredServicesStartedChanged();
        return;
    }
    QTimer::singleShot(0, this, [this, step] {
        (this->*kSteps[step])();
        _runDeferredStep(step + 1);
    });
}

void ZVRApplication::_startVideo()
{
    _initVideo();
    VideoManager::instance()->init(_mainWindow());
}

void ZVRApplication::_startAudio()
{
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    AudioOutput *audio = AudioOutput::instance();
    audio->setLanguage(_locale);
    connect(this, &ZVRApplication::languageChanged, audio, &AudioOutput::setLanguage);
    audio->init(appSettings->audioVolume(), appSettings->audioMuted());
}

void ZVRApplication::_startJoysticks()
{
    JoystickManager::instance()->init();
}

void ZVRApplication::_startCloud()
{
    MerovoService::instance()->init();
}

void ZVRApplication::_startUpdates()
{
    AppUpdateManager::instance()->init();
    _startUpdateCheck();
}

void ZVRApplication::_startUpdateCheck()
{
    UpdateSettings *updateSettings = updateSettingsOf(SettingsManager::instance());
    if (AppUpdateManager::instance()->isUpdatableInstall() && updateSettings
        && updateSettings->updateCheckEnabled()->rawValue().toBool()) {
        AppUpdateManager::instance()->_startCheck(QString(), false);
    } else {
        _checkForNewVersion();
    }
}

bool ZVRApplication::_initVideo()
{
    qCDebug(ZVRApplicationLog) << "Using default graphics API for appsink → VideoOutput video path";
    (void)BrantelModCorePlugin::instance();

    VideoManager::instance()->startVideoBackendInit();
    bool result = true;
    if (_simpleBootTest) {
        result = VideoManager::instance()->waitForVideoBackendReady(kBootTestVideoTimeoutMs);
    }
    _videoInitialized = true;
    return result;
}

// The QML types and the engine, and the main window's types loading on the engine's own
// thread while the rest of the program starts beside them.
void ZVRApplication::_beginQml()
{
    if (_qmlAppEngine) {
        return;
    }
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
    plugin->startupInit();

    QmlControls::registerQmlTypes();
    MapShapes::registerQmlTypes();
    ZVRLocation::registerQmlTypes();
    FlightPath::registerQmlTypes();
    Signing::registerQmlTypes();
    LogManagerQml::registerQmlTypes();
    MAVLinkEnums::registerQmlType();
    ZVRMAVLink::registerQmlTypes();
    ZelvaroQmlGlobal::registerQmlType();
    AppUpdateManager::registerQmlType();
    Actuators::registerQmlTypes();
    qmlRegisterTypesAndRevisions<LogReplayLinkController>("ZVR", 1);
    qmlRegisterTypesAndRevisions<ParameterManager>("ZVR", 1);
    qmlRegisterTypesAndRevisions<FTPController, FTPDirectoryEntryModel>("ZVR", 1);
    qmlRegisterUncreatableType<ZVRCorePlugin>("ZVR", 1, 0, "ZVRCorePlugin", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ZVROptions>("ZVR", 1, 0, "ZVROptions", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<ZVRFlyViewOptions>("ZVR", 1, 0, "ZVRFlyViewOptions", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<QmlComponentInfo>("ZVR", 1, 0, "QmlComponentInfo", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<AutoPilotPlugin>("ZVR", 1, 0, "AutoPilotPlugin", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<MavlinkCameraControlInterface>("ZVR", 1, 0, "MavlinkCameraControlInterface", QString());
    qmlRegisterUncreatableType<ZVRCameraManager>("ZVR", 1, 0, "ZVRCameraManager", QString());
    qmlRegisterUncreatableType<ZVRVideoStreamInfo>("ZVR", 1, 0, "ZVRVideoStreamInfo", QString());
    qmlRegisterUncreatableType<VehicleComponent>("ZVR", 1, 0, "VehicleComponent", QStringLiteral("Reference only"));
    qmlRegisterTypesAndRevisions<PlanMasterController, MissionController, GeoFenceController, RallyPointController>("ZVR", 1);
    qmlRegisterTypesAndRevisions<MavlinkAction, MavlinkActionManager>("ZVR", 1);
    RCControllers::registerQmlTypes();
    RadioComponentController::registerQmlType();
    JoystickConfigController::registerQmlType();
    JoystickButtonMonitor::registerQmlType();
    FirmwareUpgradeController::registerQmlType();
    SetupControllers::registerQmlTypes();
    Viewer3D::registerQmlTypes();
    qmlRegisterTypesAndRevisions<PIDTuningSampler>("ZVR", 1);
    NTRIPManager::registerQmlTypes();
    qmlRegisterTypesAndRevisions<TransformPositionController, TerrainProfile>("ZVR", 1);
    ZVRArchiveModel::registerQmlType();
    OnboardLogController::registerQmlType();
    MAVLinkConsoleController::registerQmlType();
    GeoTagController::registerQmlTypes();
    qmlRegisterType<APMDataFlashLogParser>("ZVR", 1, 0, "APMDataFlashLogParser");
    LogFileParser::registerQmlType();
    LogViewerController::registerQmlType();
    MAVLinkInspectorController::registerQmlType();
    qmlRegisterUncreatableType<MAVLinkLogManager>("ZVR", 1, 0, "MAVLinkLogManager", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<MAVLinkLogFiles>("ZVR", 1, 0, "MAVLinkLogFiles", QStringLiteral("Reference only"));

    _qmlAppEngine = plugin->createQmlApplicationEngine(this);
    connect(_qmlAppEngine, &QQmlApplicationEngine::objectCreationFailed, this, &QCoreApplication::quit, Qt::QueuedConnection);
    QmlControls::addImageProviders(_qmlAppEngine);
    // The actuator page draws the motor layout through this one; the engine owns it.
    _qmlAppEngine->addImageProvider(QStringLiteral("actuators"), GeometryImage::VehicleGeometryImageProvider::instance());
    _rootWindowPreload.reset(plugin->preloadRootWindow(_qmlAppEngine));
}

namespace {

// What each vehicle makes above the core, in the order of VehicleServices, and what the core
// asks of the components above it.
VehicleServices applicationVehicleServices(CameraVideoBridge *cameraVideo)
{
    VehicleServices services;
    services.gimbalController = &GimbalController::makeForVehicle;
    services.cameraManager = ZVRCameraManager::makerWithVideo(cameraVideo);
    services.genericSetupPlugin = &GenericAutoPilotPlugin::makeForVehicle;
    services.sendPlan = &PlanMasterController::sendPlanToVehicle;
    services.stopVideo = [] {
        if (VideoManager *video = VideoManager::instance()) {
            video->stopVideo();
        }
    };
    return services;
}

} // namespace

bool ZVRApplication::_initQml()
{
    _beginQml();
    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();

    // Before the first vehicle: the firmware plugins, and the services every vehicle makes
    // above the core (src/README.md, "The vehicle's services").
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
    // The cameras reach the video manager through this bridge, which their managers hand them.
    auto *cameraVideo = new CameraVideoBridge(this);
    MultiVehicleManager::instance()->setVehicleServices(applicationVehicleServices(cameraVideo));
    // Before the first plan: plan editing makes its survey and pattern items from this table.
    plugin->setPlanPatterns(PlanPatterns::kinds());

    // The receiver follows the vehicle count to end its telemetry log.
    MAVLinkProtocol::instance()->init(MultiVehicleManager::instance());

    MultiVehicleManager::instance()->init();
    // The joystick manager sits below the vehicles; it learns the active one from this.
    new JoystickActiveVehicle(JoystickManager::instance(), MultiVehicleManager::instance(), this);

    // The bridge is fed here from the video manager's state; the views' streams follow the
    // active vehicle's current camera.
    VideoManager::instance()->serveCameras(cameraVideo);
    (void) connect(MultiVehicleManager::instance(), &MultiVehicleManager::activeVehicleChanged, cameraVideo,
                   &CameraVideoBridge::setActiveVehicle);

    _prepareWhileTypesLoad();
    plugin->createRootWindow(_qmlAppEngine);
    _rootWindowPreload.reset();

    GraphicsSetup::configureMainWindow(_mainWindow());
    ZVRStartupTrace::watch(_mainWindow(), [this] { quitWithoutAsking(); });
    return _mainWindow() != nullptr;
}

void ZVRApplication::_prepareWhileTypesLoad()
{
    // The window's types are loading on the engine's thread, and this one would only wait
    // for them: what the window makes first is made here instead. The map engine opens its
    // tile cache and asks whether the network is up; the interface fonts are looked up and
    // opened, as the first label would.
    QGeoServiceProviderFactoryZVR::instance()->mappingEngine(_qmlAppEngine);
    QFont font(ScreenToolsController::normalFontFamily());
    (void) QFontMetricsF(font).height();
    font.setWeight(QFont::DemiBold);
    (void) QFontMetricsF(font).height();
}

QObject *ZVRApplication::_rootQmlObject() const
{
    if (!_qmlAppEngine) {
        return nullptr;
    }
    const QList<QObject *> roots = _qmlAppEngine->rootObjects();
    return roots.isEmpty() ? nullptr : roots.constFirst();
}

QQuickWindow *ZVRApplication::_mainWindow()
{
    if (!_mainRootWindow) {
        _mainRootWindow = qobject_cast<QQuickWindow *>(_rootQmlObject());
    }
    return _mainRootWindow;
}

void ZVRApplication::quitWithoutAsking()
{
    QQuickWindow *window = _mainWindow();
    if (window && !window->property("_forceClose").toBool()
        && !QMetaObject::invokeMethod(window, "finishCloseProcess")) {
        window->setProperty("_forceClose", true);
    }
    // Also when another top-level window would keep the application open.
    QCoreApplication::quit();
}

bool ZVRApplication::event(QEvent *e)
{
    if (e->type() == QEvent::Quit && _mainWindow()) {
        const bool forceClose = _mainRootWindow->property("_forceClose").toBool();
        qCDebug(ZVRApplicationLog) << "Quit event" << (forceClose ? "true" : "false");
        if (!forceClose) {
            // The window's closing checks decide; they quit once they have passed.
            _mainRootWindow->close();
            e->ignore();
            return true;
        }
    }
    return QApplication::event(e);
}

void ZVRApplication::shutdown()
{
    qCDebug(ZVRApplicationLog) << "Exit";

    AppUpdateManager::instance()->applyPendingUpdateAtShutdown();

    MerovoService *merovo = MerovoService::instance();
    if (merovo->state() != MerovoService::LoggedOut && merovo->state() != MerovoService::Error) {
        merovo->signOut();
        // The request is sent by the event loop, which has ended: give it a moment, so the
        // server ends the session too, but never hold the quit for a silent server.
        if (!merovo->waitForSignOut(kSignOutAtQuitMs)) {
            qCWarning(ZVRApplicationLog) << "The cloud service did not answer the sign-out before the quit";
        }
        VideoManager::instance()->deactivateMerovoVideoOverride();
    }

    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
    if (_videoInitialized && plugin) {
        const QList<void *> sinks = VideoManager::instance()->videoSinks();
        for (void *sink : sinks) {
            plugin->releaseVideoSink(sink);
        }
    }

    if (plugin) {
        plugin->shutdownCleanup();
    }

    if (_simpleBootTest) {
        // The tile cache's worker writes the settings from its own thread as it starts: it ends
        // first, or on a busy machine it writes the file removed below back.
        ZVRMapEngine::instance()->shutdown();
        _removeBootTestFiles();
    }

    delete _qmlAppEngine;
    _qmlAppEngine = nullptr;
    _mainRootWindow = nullptr;

    if (_simpleBootTest) {
        // The engine may leave a QML or graphics cache under the test's own name.
        const QString cacheLocation = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cacheLocation.isEmpty() && QDir(cacheLocation).exists() && !QDir(cacheLocation).removeRecursively()) {
            qCWarning(ZVRApplicationLog) << "Failed to remove test run cache directory:" << cacheLocation;
        }
    }
}

void ZVRApplication::_clearStoredSecrets(QSettings &settings)
{
    QStringList keys = MAVLinkSigningKeys::storedSecretKeys(settings);
    const QString marker = CredentialStore::storedMarker();
    const QStringList settingKeys = settings.allKeys();
    for (const QString &key : settingKeys) {
        // A secret setting holds the marker; an address with a password, its masked copy.
        const QString value = settings.value(key).toString();
        if (value == marker || value.contains(QLatin1String("[REDACTED]"))) {
            keys.append(key);
        }
    }
    QString error;
    if (!CredentialStore::instance()->removeAll(keys, &error)) {
        _secretsNotCleared = error;
    }
}

void ZVRApplication::_tidyAfterEarlierRun()
{
    (void) ZVROwnedTemporaryDir::removeOrphans(QString::fromLatin1(ComponentInformationManager::kWorkDirPrefix));
    (void) ZVROwnedTemporaryDir::removeOrphans(QString::fromLatin1(ParameterManager::kFtpDownloadDirPrefix));
    (void) OnboardLogController::removeUnfinishedDownloads();
    (void) VideoRecordingFiles::recoverCutShort(SettingsManager::instance()->appSettings()->videoSavePath());
}

void ZVRApplication::_removeBootTestFiles()
{
    const QString settingsFile = QSettings().fileName();
    if (QFile::exists(settingsFile)) {
        if (QFile::remove(settingsFile)) {
            qCDebug(ZVRApplicationLog) << "Removed test run settings file:" << settingsFile;
        } else {
            qCWarning(ZVRApplicationLog) << "Failed to remove test run settings file:" << settingsFile;
        }
    }

    QDir settingsDir = ParameterManager::parameterCacheDir();
    settingsDir.cdUp();
    if (settingsDir.exists()) {
        if (settingsDir.removeRecursively()) {
            qCDebug(ZVRApplicationLog) << "Removed test run settings directory:" << settingsDir.absolutePath();
        } else {
            qCWarning(ZVRApplicationLog) << "Failed to remove test run settings directory:" << settingsDir.absolutePath();
        }
    }

    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    const QString savePath = appSettings ? appSettings->savePath()->rawValue().toString() : QString();
    if (!savePath.isEmpty() && QDir(savePath).exists()) {
        if (QDir(savePath).removeRecursively()) {
            qCDebug(ZVRApplicationLog) << "Removed test run app data directory:" << savePath;
        } else {
            qCWarning(ZVRApplicationLog) << "Failed to remove test run app data directory:" << savePath;
        }
    }
}

QString ZVRApplication::cachedParameterMetaDataFile()
{
    return AppSettings::cachedParameterMetaDataFile();
}

QString ZVRApplication::cachedAirframeMetaDataFile()
{
    return AppSettings::cachedAirframeMetaDataFile();
}

ZVRImageProvider *ZVRApplication::zvrImageProvider()
{
    if (!_qmlAppEngine) {
        return nullptr;
    }
    return dynamic_cast<ZVRImageProvider *>(_qmlAppEngine->imageProvider(_zvrImageProviderId));
}

void ZVRApplication::storeVehicleImage(quint8 vehicleId, const QImage &image)
{
    if (ZVRImageProvider *provider = zvrImageProvider()) {
        provider->storeImage(vehicleId, image);
    }
}

// ---- Messages to the user

void ZVRApplication::_watchDiskSpace()
{
    auto *watcher = new DiskSpaceWatcher(this);
    QStringList folders = {
        QFileInfo(QSettings().fileName()).absolutePath(),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
    };
    if (AppSettings *appSettings = SettingsManager::instance()->appSettings()) {
        folders.append(appSettings->savePath()->rawValue().toString());
    }
    watcher->setFolders(folders);
    connect(watcher, &DiskSpaceWatcher::diskFull, this, [this](const QString &folder) {
        const QString message = tr("The disk holding %1 is full: settings, logs, map tiles and recordings cannot be "
                                   "saved until space is freed on it.")
                                    .arg(QDir::toNativeSeparators(folder));
        qCWarning(ZVRApplicationLog).noquote() << message;
        showAppMessage(message, tr("Disk full"));
    });
    connect(watcher, &DiskSpaceWatcher::diskHasRoom, this, [](const QString &folder) {
        qCInfo(ZVRApplicationLog) << "The disk holding" << folder << "has room again";
    });
    watcher->start();
}

void ZVRApplication::showAppMessage(const QString &message, const QString &title)
{
    const QString dialogTitle = title.isEmpty() ? applicationDisplayName() : title;
    QObject *root = _rootQmlObject();
    if (!root) {
        _queueAppMessage(dialogTitle, message);
        return;
    }
    auto open = _openAppMessages.find(dialogTitle);
    if (open != _openAppMessages.end() && open->dialog && open->dialog->property("visible").toBool()) {
        if (open->messages.contains(message)) {
            qCDebug(ZVRApplicationAppMessageLog) << "Already showing" << dialogTitle << message;
        } else {
            qCDebug(ZVRApplicationAppMessageLog) << "Joining" << dialogTitle << message;
            open->messages.append(message);
            open->dialog->setProperty("text", _mergedMessageText(open->messages));
        }
        return;
    }
    qCDebug(ZVRApplicationAppMessageLog) << "Showing" << dialogTitle << message;
    QVariant dialog;
    QMetaObject::invokeMethod(root, "_showMessageDialog", Qt::AutoConnection, Q_RETURN_ARG(QVariant, dialog),
                              Q_ARG(QVariant, dialogTitle), Q_ARG(QVariant, message));
    if (QObject *dialogObject = dialog.value<QObject *>()) {
        _openAppMessages.insert(dialogTitle, OpenAppMessage{dialogObject, {message}});
    } else {
        _openAppMessages.remove(dialogTitle);
    }
}

QString ZVRApplication::_mergedMessageText(const QStringList &messages)
{
    QStringList paragraphs;
    for (const QString &message : messages) {
        paragraphs.append(Qt::mightBeRichText(message) ? QStringLiteral("<p>%1</p>").arg(message)
                                                       : Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    }
    return paragraphs.join(QString());
}

void ZVRApplication::_queueAppMessage(const QString &title, const QString &message)
{
    qCDebug(ZVRApplicationAppMessageLog) << "Queued" << title << message;
    _delayedAppMessages.append({ title, message });
    QTimer::singleShot(kDelayedMessageRetryMs, this, &ZVRApplication::_showDelayedAppMessages);
}

void ZVRApplication::_showDelayedAppMessages()
{
    if (_rootQmlObject()) {
        // Taken first: showing may queue nothing now, but never re-enters this list.
        const QList<QPair<QString, QString>> messages = std::exchange(_delayedAppMessages, {});
        for (const auto &[title, message] : messages) {
            showAppMessage(message, title);
        }
    } else if (!_delayedAppMessages.isEmpty()) {
        QTimer::singleShot(kDelayedMessageRetryMs, this, &ZVRApplication::_showDelayedAppMessages);
    }
}

bool ZVRApplication::_rebootMessageThrottled(qint64 &lastMs, qint64 nowMs)
{
    const qint64 previous = std::exchange(lastMs, nowMs);
    return previous >= 0 && nowMs - previous < kRebootMessageIntervalMs;
}

bool ZVRApplication::_rebootMessageAllowed()
{
    // Monotonic: a wall-clock time of day would wrap at midnight and swallow a message.
    return !_rebootMessageThrottled(_lastRebootMessageMs, msecsSinceStart());
}

void ZVRApplication::showRebootAppMessage(const QString &message, const QString &title)
{
    if (_rebootMessageAllowed()) {
        showAppMessage(message, title);
    }
}

void ZVRApplication::showRebootVehicleMessage(const QString &message, const QString &title)
{
    if (!_rebootMessageAllowed()) {
        return;
    }
    const QString dialogTitle = title.isEmpty() ? applicationDisplayName() : title;
    if (QObject *root = _rootQmlObject()) {
        QVariant unused;
        QMetaObject::invokeMethod(root, "_showRebootVehicleDialog", Qt::AutoConnection, Q_RETURN_ARG(QVariant, unused),
                                  Q_ARG(QVariant, dialogTitle), Q_ARG(QVariant, message));
    } else {
        _queueAppMessage(dialogTitle, message);
    }
}

void ZVRApplication::showCriticalVehicleMessage(const QString &message)
{
    if (message.startsWith(QLatin1String("PreArm")) || message.startsWith(QLatin1String("preflight"), Qt::CaseInsensitive)) {
        return;
    }

    QObject *root = _rootQmlObject();
    if (root && _managersInitialized) {
        // The popup renders rich text; a vehicle's text must not be markup.
        const QString escaped = message.toHtmlEscaped();
        qCDebug(ZVRApplicationAppMessageLog) << "Critical" << escaped;
        QVariant unused;
        QMetaObject::invokeMethod(root, "showCriticalVehicleMessage", Qt::AutoConnection, Q_RETURN_ARG(QVariant, unused),
                                  Q_ARG(QVariant, escaped));
    } else if (!_managersInitialized) {
        qCDebug(ZVRApplicationLog) << "ZVRApplication::showCriticalVehicleMessage unittest" << message;
    } else {
        qCWarning(ZVRApplicationLog) << "Internal error";
    }
}

void ZVRApplication::reportMissingParameter(int componentId, const QString &name)
{
    const QPair<int, QString> missing(componentId, name);
    if (!_missingParams.contains(missing)) {
        _missingParams.append(missing);
    }
    _missingParamsTimer.start();
}

void ZVRApplication::_missingParamsDisplay()
{
    if (_missingParams.isEmpty()) {
        return;
    }
    QStringList entries;
    for (const auto &[componentId, name] : std::as_const(_missingParams)) {
        entries.append(QStringLiteral("%1:%2").arg(componentId).arg(name));
    }
    _missingParams.clear();
    showAppMessage(tr("Parameters are missing from firmware. You may be running a version of firmware which is not "
                      "fully supported or your firmware has a bug in it. Missing params: %1")
                       .arg(entries.join(QStringLiteral(", "))));
}

// ---- New-version check

bool ZVRApplication::_parseVersionText(const QString &versionString, int &majorVersion, int &minorVersion, int &buildVersion)
{
    static const QRegularExpression versionRegex(QStringLiteral("v(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = versionRegex.match(versionString);
    if (!match.hasMatch() || match.lastCapturedIndex() != 3) {
        return false;
    }
    majorVersion = match.captured(1).toInt(nullptr, 10);
    minorVersion = match.captured(2).toInt(nullptr, 10);
    buildVersion = match.captured(3).toInt(nullptr, 10);
    return true;
}

void ZVRApplication::_checkForNewVersion()
{
    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
    _checkForNewVersion(plugin ? plugin->versionCheckFileUrl() : QString());
}

void ZVRApplication::_checkForNewVersion(const QString &url)
{
    if (!_parseVersionText(applicationVersion(), _majorVersion, _minorVersion, _buildVersion)) {
        return;
    }
    if (url.isEmpty()) {
        return;
    }

    auto *download = new ZVRFileDownload(this);
    connect(download, &ZVRFileDownload::finished, this, &ZVRApplication::_zvrCurrentStableVersionDownloadComplete);
    if (!download->start(url)) {
        qCDebug(ZVRApplicationLog) << "Download ZVR stable version failed to start" << download->errorString();
        download->deleteLater();
    }
}

void ZVRApplication::_zvrCurrentStableVersionDownloadComplete(bool success, QString localFile, QString errorMsg)
{
    if (success) {
        QFile versionFile(localFile);
        if (versionFile.open(QIODevice::ReadOnly)) {
            const QString versionLine = QString::fromUtf8(versionFile.readLine()).trimmed();
            qCDebug(ZVRApplicationLog) << versionLine;

            int major = 0;
            int minor = 0;
            int build = 0;
            if (_parseVersionText(versionLine, major, minor, build)) {
                const bool newer = major > _majorVersion
                                   || (major == _majorVersion && minor > _minorVersion)
                                   || (major == _majorVersion && minor == _minorVersion && build > _buildVersion);
                if (newer) {
                    ZVRCorePlugin *plugin = BrantelModCorePlugin::instance();
                    showAppMessage(tr("There is a newer version of %1 available. You can download it from %2.")
                                       .arg(applicationName(), plugin ? plugin->downloadPageUrl() : QString()),
                                   tr("New Version Available"));
                }
            }
        }
    } else if (!errorMsg.isEmpty()) {
        qCDebug(ZVRApplicationLog) << "Download ZVR stable version failed" << errorMsg;
    }

    if (QObject *download = sender()) {
        download->deleteLater();
    }
}

// ---- Compressed signals

int ZVRApplication::CompressedSignalList::_signalIndex(const QMetaMethod &method)
{
    if (method.methodType() != QMetaMethod::Signal) {
        qCWarning(ZVRApplicationLog) << "Internal error:"
                                     << "static int ZVRApplication::CompressedSignalList::_signalIndex(const QMetaMethod &)"
                                     << "not a signal" << method.methodType();
        return -1;
    }
    const int methodIndex = method.methodIndex();
    if (methodIndex < 0) {
        return -1;
    }
    const QMetaObject *metaObject = method.enclosingMetaObject();
    int signalCount = 0;
    for (int i = 0; i <= methodIndex; ++i) {
        if (metaObject->method(i).methodType() == QMetaMethod::Signal) {
            ++signalCount;
        }
    }
    return signalCount - 1;
}

void ZVRApplication::CompressedSignalList::add(const QMetaMethod &method)
{
    const int index = _signalIndex(method);
    if (index < 0) {
        return;
    }
    _signalMap[method.enclosingMetaObject()].insert(index);
}

void ZVRApplication::CompressedSignalList::remove(const QMetaMethod &method)
{
    const int index = _signalIndex(method);
    if (index < 0) {
        return;
    }
    const QMetaObject *metaObject = method.enclosingMetaObject();
    auto it = _signalMap.find(metaObject);
    if (it == _signalMap.end() || !it->contains(index)) {
        return;
    }
    it->remove(index);
    if (it->isEmpty()) {
        _signalMap.erase(it);
    }
}

bool ZVRApplication::CompressedSignalList::contains(const QMetaObject *metaObject, int signalIndex) const
{
    const auto it = _signalMap.constFind(metaObject);
    return it != _signalMap.constEnd() && it->contains(signalIndex);
}

void ZVRApplication::addCompressedSignal(const QMetaMethod &signal)
{
    QMutexLocker lock(&_compressedSignalsMutex);
    _compressedSignals.add(signal);
}

void ZVRApplication::removeCompressedSignal(const QMetaMethod &signal)
{
    QMutexLocker lock(&_compressedSignalsMutex);
    _compressedSignals.remove(signal);
}

namespace {

// The signal with this index, counting only signals over the class and its bases.
QMetaMethod signalByIndex(const QMetaObject *metaObject, int signalIndex)
{
    int count = -1;
    for (int i = 0; i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == QMetaMethod::Signal && ++count == signalIndex) {
            return method;
        }
    }
    return QMetaMethod();
}

// Whether the sender's signal reaches this receiver through a single connection, so that
// two queued calls for that receiver must be for the same slot.
bool singleConnectionTo(const QObject *sender, int signalIndex, const QObject *receiver)
{
    const QMetaMethod signal = signalByIndex(sender->metaObject(), signalIndex);
    if (!signal.isValid()) {
        return false;
    }
    const QObjectList receivers = QObjectPrivate::get(sender)->receiverList(signal.methodSignature().constData());
    return receivers.count(const_cast<QObject *>(receiver)) == 1;
}

} // namespace

bool ZVRApplication::compressEvent(QEvent *event, QObject *receiver, QPostEventList *postedEvents)
{
    if (event->type() != QEvent::MetaCall) {
        return QApplication::compressEvent(event, receiver, postedEvents);
    }
    auto *newCall = static_cast<QMetaCallEvent *>(event);
    const QObject *sender = newCall->sender();
    if (!sender) {
        return QApplication::compressEvent(event, receiver, postedEvents);
    }
    {
        QMutexLocker lock(&_compressedSignalsMutex);
        // A signal is registered under the class that declares it, and a subclass sends it
        // under the same index: the sender's bases are looked up too.
        bool registered = false;
        for (const QMetaObject *metaObject = _compressedSignals.isEmpty() ? nullptr : sender->metaObject();
             metaObject && !registered; metaObject = metaObject->superClass()) {
            registered = _compressedSignals.contains(metaObject, newCall->signalId());
        }
        if (!registered) {
            return QApplication::compressEvent(event, receiver, postedEvents);
        }
    }

    // Calls of functor and member-pointer connections all carry the same target id, so the
    // id alone cannot tell two slots apart; then only a single connection makes them equal.
    constexpr int kSlotObjectCallId = 0xffff;
    const bool targetKnown = newCall->id() != kSlotObjectCallId;
    if (!targetKnown && !singleConnectionTo(sender, newCall->signalId(), receiver)) {
        return false;
    }

    for (QPostEvent &posted : *postedEvents) {
        if (posted.receiver != receiver || !posted.event || posted.event->type() != QEvent::MetaCall) {
            continue;
        }
        auto *oldCall = static_cast<QMetaCallEvent *>(posted.event);
        if (oldCall->sender() != sender || oldCall->signalId() != newCall->signalId() || oldCall->id() != newCall->id()) {
            continue;
        }
        // The waiting call keeps its place and takes the newest arguments; the new event,
        // never posted, is dropped.
        const int argumentCount = signalByIndex(sender->metaObject(), newCall->signalId()).parameterCount();
        for (int i = 1; i <= argumentCount; ++i) {
            std::swap(oldCall->args()[i], newCall->args()[i]);
        }
        delete newCall;
        return true;
    }
    return false;
}

#include "moc_ZVRApplication.cpp"
