#include "ZVRCorePlugin.h"

#include "AppSettings.h"
#include "Fact.h"
#include "FactGroup.h"
#include "FactMetaData.h"
#include "FactValueGrid.h"
#include "GstVideoReceiver.h"
#include "InstrumentValueData.h"
#include "JoystickManager.h"
#include "QmlComponentInfo.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "VideoBackend.h"
#include "ZVRLoggingCategory.h"
#include "ZVROptions.h"
#include "ZVRPalette.h"
#include "FactValueGridHost.h"

#include <mavlink.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>

ZVR_LOGGING_CATEGORY(ZVRCorePluginLog, "API.ZVRCorePlugin")

namespace {

constexpr const char *kSiteRootUrl = "https://zelvaro.org/";
constexpr const char *kUpdateFeedUrl = "https://zelvaro.org/updates";
constexpr const char *kMainWindowUrl = "qrc:/qml/Zelvaro/MainWindow.qml";

QUrl mainWindowUrl()
{
    return QUrl(QString::fromLatin1(kMainWindowUrl), QUrl::TolerantMode);
}

QVariant pageInfo(const QString &title, const char *url, const char *icon, bool requiresVehicle)
{
    // No parent: the pages outlive every QML view that lists them.
    auto *info = new QmlComponentInfo(title, QUrl::fromUserInput(QString::fromLatin1(url)),
                                      QUrl::fromUserInput(QString::fromLatin1(icon)), nullptr, requiresVehicle);
    return QVariant::fromValue(info);
}

} // namespace

ZVRCorePlugin::ZVRCorePlugin(QObject *parent)
    : QObject(parent)
    , _defaultOptions(new ZVROptions(this))
    , _customMapItems(new QmlObjectListModel(this))
{
    // The palette asks the plugin through this seam; the application hands the plugin to
    // the settings manager.
    ZVRPalette::setPaletteOverrideHook([this](const QString &name, ZVRPalette::PaletteColorInfo &colorInfo) {
        paletteOverride(name, colorInfo.color);
    });

    qCDebug(ZVRCorePluginLog) << Q_FUNC_INFO << this;
}

ZVRCorePlugin::~ZVRCorePlugin()
{
    ZVRPalette::setPaletteOverrideHook(nullptr);
    // The application installs a value-grid host that it parents to the plugin.
    FactValueGridHost::setInstance(nullptr);

    qCDebug(ZVRCorePluginLog) << Q_FUNC_INFO << this;
}

const QVariantList &ZVRCorePlugin::analyzePages()
{
    static const QVariantList pages = {
        pageInfo(tr("Log Viewer"), "qrc:/qml/Zelvaro/AnalyzeView/LogViewer/LogViewerPage.qml",
                 "qrc:/qmlimages/MAVLinkInspector.svg", false),
        pageInfo(tr("Onboard Logs"), "qrc:/qml/Zelvaro/AnalyzeView/OnboardLogs/OnboardLogPage.qml",
                 "qrc:/qmlimages/OnboardLogIcon.svg", true),
        pageInfo(tr("GeoTag Images"), "qrc:/qml/Zelvaro/AnalyzeView/GeoTag/GeoTagPage.qml",
                 "qrc:/qml/Zelvaro/AnalyzeView/GeoTag/GeoTagIcon.svg", false),
        pageInfo(tr("MAVLink Console"), "qrc:/qml/Zelvaro/AnalyzeView/MAVLinkConsole/MAVLinkConsolePage.qml",
                 "qrc:/qmlimages/MAVLinkConsoleIcon.svg", true),
        pageInfo(tr("MAVLink Inspector"), "qrc:/qml/Zelvaro/AnalyzeView/MAVLinkInspector/MAVLinkInspectorPage.qml",
                 "qrc:/qmlimages/MAVLinkInspector.svg", true),
        pageInfo(tr("Vibration"), "qrc:/qml/Zelvaro/AnalyzeView/Vibration/VibrationPage.qml",
                 "qrc:/qmlimages/VibrationPageIcon.svg", true),
    };
    return pages;
}

const QVariantList &ZVRCorePlugin::toolBarIndicators()
{
    static const QVariantList indicators = {
        QVariant::fromValue(QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/Toolbar/AudioMuteIndicator.qml"))),
        QVariant::fromValue(QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/Toolbar/RTKGPSIndicator.qml"))),
        QVariant::fromValue(QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/Toolbar/MerovoIndicator.qml"))),
    };
    return indicators;
}

bool ZVRCorePlugin::settingsGroupVisible(const QString &name) const
{
    Q_UNUSED(name);
    return true;
}

void ZVRCorePlugin::serveSettings(SettingsManager *settings)
{
    settings->setCorePluginHooks(
        [plugin = QPointer<ZVRCorePlugin>(this)](const QString &groupName) {
            return !plugin || plugin->settingsGroupVisible(groupName);
        },
        [plugin = QPointer<ZVRCorePlugin>(this)](const QString &settingsGroup, FactMetaData &metaData, bool &visible) {
            if (plugin) {
                plugin->adjustSettingMetaData(settingsGroup, metaData, visible);
            }
        });
}

void ZVRCorePlugin::adjustSettingMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible)
{
    if (settingsGroup != AppSettings::settingsGroup) {
        return;
    }
    const QString name = metaData.name();
    if (name == QLatin1String(AppSettings::indoorPaletteName)) {
        metaData.setRawDefaultValue(1);
    } else if (name == QLatin1String(AppSettings::qLocaleLanguageName)) {
        metaData.setRawDefaultValue(static_cast<uint>(QLocale::Ukrainian));
    } else if (name == QLatin1String(AppSettings::androidDontSaveToSDCardName)) {
        visible = false;
    }
}

QString ZVRCorePlugin::showAdvancedUIMessage() const
{
    return tr("WARNING: You are about to enter Advanced Mode. "
              "If used incorrectly, this may cause your vehicle to malfunction thus voiding your warranty. "
              "You should do so only if instructed by customer support. "
              "Are you sure you want to enable Advanced Mode?");
}

QGeoPositionInfoSource *ZVRCorePlugin::createPositionSource(ZVRPositionManager *manager)
{
    Q_UNUSED(manager);
    return nullptr;
}

void ZVRCorePlugin::paletteOverride(const QString &colorName, QColor (&colorInfo)[2][2])
{
    Q_UNUSED(colorName);
    Q_UNUSED(colorInfo);
}

bool ZVRCorePlugin::isFixedWingLike(int mavType)
{
    // Fixed wing, airship and the VTOL types keep an airspeed.
    // 19 to 25 are the VTOL types, whose names differ between dialect versions.
    return mavType == MAV_TYPE_FIXED_WING || mavType == MAV_TYPE_AIRSHIP || (mavType >= 19 && mavType <= 25);
}

int ZVRCorePlugin::valueGridVehicleType(const FactValueGrid *grid)
{
    FactGroup *vehicle = grid ? grid->gridVehicle() : nullptr;
    if (!vehicle) {
        return 0;
    }
    if (FactValueGridHost *host = FactValueGridHost::instance()) {
        return host->vehicleType(vehicle);
    }
    return vehicle->property("vehicleType").toInt();
}

void ZVRCorePlugin::setUpValueGridCell(FactValueGrid *grid, int column, int row, const QString &factGroup,
                                       const QString &factName, const QString *icon, const QString &text, bool showUnits)
{
    auto *columnModel = grid->columns()->value<QmlObjectListModel>(column);
    auto *cell = columnModel ? columnModel->value<InstrumentValueData>(row) : nullptr;
    if (!cell) {
        qCWarning(ZVRCorePluginLog) << "value grid has no cell at" << column << row;
        return;
    }
    cell->setFact(factGroup, factName);
    if (icon) {
        cell->setIcon(*icon);
    }
    if (!text.isEmpty()) {
        cell->setText(text);
    } else {
        cell->setText(cell->fact() ? cell->fact()->shortDescription() : QString());
    }
    cell->setShowUnits(showUnits);
}

void ZVRCorePlugin::factValueGridCreateDefaultSettings(FactValueGrid *grid)
{
    if (!grid) {
        return;
    }
    grid->setFontSize(FactValueGrid::MediumFontSize);

    const QString vehicle = InstrumentValueData::vehicleFactGroupName;
    const bool fixedWingLike = isFixedWingLike(valueGridVehicleType(grid));
    const QString altitudeIcon = QStringLiteral("arrow-thick-up.svg");
    const QString groundSpeedIcon = QStringLiteral("arrow-simple-right.svg");

    if (grid->specificVehicleForCard()) {
        grid->appendColumn();
        grid->appendColumn();
        setUpValueGridCell(grid, 0, 0, vehicle, QStringLiteral("AltitudeRelative"), &altitudeIcon, {}, true);
        if (fixedWingLike) {
            setUpValueGridCell(grid, 1, 0, vehicle, QStringLiteral("AirSpeed"), nullptr, tr("AirSpd"), true);
        } else {
            setUpValueGridCell(grid, 1, 0, vehicle, QStringLiteral("GroundSpeed"), &groundSpeedIcon, {}, true);
        }
        return;
    }

    const int columnCount = fixedWingLike ? 4 : 3;
    for (int i = 0; i < columnCount; i++) {
        grid->appendColumn();
    }
    grid->appendRow();

    const QString homeIcon = QStringLiteral("bookmark copy 3.svg");
    const QString climbIcon = QStringLiteral("arrow-simple-up.svg");
    const QString timerIcon = QStringLiteral("timer.svg");
    const QString distanceIcon = QStringLiteral("travel-walk.svg");
    setUpValueGridCell(grid, 0, 0, vehicle, QStringLiteral("AltitudeRelative"), &altitudeIcon, {}, true);
    setUpValueGridCell(grid, 0, 1, vehicle, QStringLiteral("DistanceToHome"), &homeIcon, {}, true);
    setUpValueGridCell(grid, 1, 0, vehicle, QStringLiteral("ClimbRate"), &climbIcon, {}, true);
    setUpValueGridCell(grid, 1, 1, vehicle, QStringLiteral("GroundSpeed"), &groundSpeedIcon, {}, true);
    if (fixedWingLike) {
        setUpValueGridCell(grid, 2, 0, vehicle, QStringLiteral("AirSpeed"), nullptr, tr("AirSpd"), true);
        setUpValueGridCell(grid, 2, 1, vehicle, QStringLiteral("ThrottlePct"), nullptr, tr("Thr"), true);
    }
    const int last = columnCount - 1;
    setUpValueGridCell(grid, last, 0, vehicle, QStringLiteral("FlightTime"), &timerIcon, {}, false);
    setUpValueGridCell(grid, last, 1, vehicle, QStringLiteral("FlightDistance"), &distanceIcon, {}, true);
}

QStringList ZVRCorePlugin::factValueGridBuiltInPresetNames(const FactValueGrid *grid) const
{
    Q_UNUSED(grid);
    return { tr("Default") };
}

bool ZVRCorePlugin::factValueGridApplyBuiltInPreset(FactValueGrid *grid, const QString &name)
{
    if (name != tr("Default")) {
        return false;
    }
    factValueGridCreateDefaultSettings(grid);
    return true;
}

QQmlApplicationEngine *ZVRCorePlugin::createQmlApplicationEngine(QObject *parent)
{
    auto *engine = new QQmlApplicationEngine(parent);
    engine->addImportPath(QStringLiteral("qrc:/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("joystickManager"), JoystickManager::instance());
    return engine;
}

void ZVRCorePlugin::createRootWindow(QQmlApplicationEngine *engine)
{
    engine->load(mainWindowUrl());
}

QQmlComponent *ZVRCorePlugin::preloadRootWindow(QQmlApplicationEngine *engine)
{
    return new QQmlComponent(engine, mainWindowUrl(), QQmlComponent::Asynchronous);
}

VideoReceiver *ZVRCorePlugin::createVideoReceiver(QObject *parent)
{
    return new GstVideoReceiver(parent);
}

void *ZVRCorePlugin::createVideoSink(QQuickItem *item, QObject *parent)
{
    return VideoBackend::createSink(item, parent);
}

void ZVRCorePlugin::releaseVideoSink(void *sink)
{
    VideoBackend::releaseSink(sink);
}

bool ZVRCorePlugin::filterMavlinkMessage(Vehicle *vehicle, LinkInterface *link, mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(link);
    Q_UNUSED(message);
    return true;
}

void ZVRCorePlugin::preSavePlanJson(PlanMasterController *, QJsonObject &) {}
void ZVRCorePlugin::postSavePlanJson(PlanMasterController *, QJsonObject &) {}
void ZVRCorePlugin::preSaveMissionJson(PlanMasterController *, QJsonObject &) {}
void ZVRCorePlugin::postSaveMissionJson(PlanMasterController *, QJsonObject &) {}
void ZVRCorePlugin::preLoadPlanJson(PlanMasterController *, const QJsonObject &) {}
void ZVRCorePlugin::postLoadPlanJson(PlanMasterController *, const QJsonObject &) {}

QString ZVRCorePlugin::downloadPageUrl() const
{
    return QString::fromLatin1(kSiteRootUrl);
}

QString ZVRCorePlugin::appUpdateServerBaseUrl() const
{
    return QString::fromLatin1(kUpdateFeedUrl);
}

QVariantList ZVRCorePlugin::complexMissionItemNamesForType(int mavType)
{
    const auto item = [](const char *name, const char *context) {
        return QVariantMap{
            { QStringLiteral("canonicalName"), QString::fromLatin1(name) },
            { QStringLiteral("translatedName"), QCoreApplication::translate(context, name) },
        };
    };

    QVariantList items{ item(QT_TRANSLATE_NOOP("SurveyComplexItem", "Survey"), "SurveyComplexItem"), item(QT_TRANSLATE_NOOP("CorridorScanComplexItem", "Corridor Scan"), "CorridorScanComplexItem") };
    // Multirotors, coaxials, helicopters and the VTOL types can fly a structure scan.
    const bool rotary = mavType == 2 || mavType == 3 || mavType == 4 || mavType == 13 || mavType == 14 || mavType == 15;
    const bool vtol = mavType >= 19 && mavType <= 25;
    if (rotary || vtol) {
        items.append(item(QT_TRANSLATE_NOOP("StructureScanComplexItem", "Structure Scan"), "StructureScanComplexItem"));
    }
    return items;
}

QVariantList ZVRCorePlugin::complexMissionItemNames(Vehicle *vehicle)
{
    const auto &vehicleType = _planPatterns.vehicleType;
    return complexMissionItemNamesForType(vehicle && vehicleType ? vehicleType(vehicle) : 0);
}

void ZVRCorePlugin::setPlanPatterns(const PlanPatternKinds &kinds)
{
    _planPatterns = kinds;
    _planItemsByName.clear();
    for (const auto &[names, factory] : kinds.items) {
        for (const QString &name : names) {
            _planItemsByName.insert(name, factory);
        }
    }
}

ComplexMissionItem *ZVRCorePlugin::createComplexMissionItem(const QString &name, PlanMasterController *controller,
                                                            bool flyView, const QString &geometryFile)
{
    const auto factory = _planItemsByName.constFind(name);
    if (factory == _planItemsByName.constEnd()) {
        qCWarning(ZVRCorePluginLog) << "ZVRCorePlugin::createComplexMissionItem - Unknown complex item type:" << name;
        return nullptr;
    }
    return (*factory)(controller, flyView, geometryFile);
}

QList<PlanCreator *> ZVRCorePlugin::planCreators(PlanMasterController *controller)
{
    QList<PlanCreator *> creators;
    for (const PlanCreatorFactory &factory : std::as_const(_planPatterns.planCreators)) {
        if (PlanCreator *creator = factory(controller)) {
            creators.append(creator);
        }
    }
    return creators;
}

QString ZVRCorePlugin::firstRunPromptResource(int id) const
{
    if (id == kInitialSetupPromptId) {
        return QStringLiteral("/qml/Zelvaro/FirstRunPromptDialogs/InitialSetupPrompt.qml");
    }
    return QString();
}

bool ZVRCorePlugin::findOfflineCameraDefinition(const QString &modelName, QFile &file)
{
    Q_UNUSED(modelName);
    Q_UNUSED(file);
    return false;
}

QVariantList ZVRCorePlugin::firstRunPromptsToShow()
{
    QList<int> ids = defaultFirstRunPromptIds();
    ids.append(customFirstRunPromptIds());

    QList<int> shown;
    if (AppSettings *appSettings = SettingsManager::instance()->appSettings()) {
        shown = AppSettings::firstRunPromptsIdsVariantToList(appSettings->firstRunPromptIdsShown()->rawValue());
    }
    for (const int id : shown) {
        ids.removeOne(id);
    }

    QVariantList result;
    for (const int id : ids) {
        result.append(id);
    }
    return result;
}

void ZVRCorePlugin::setShowAdvancedUI(bool show)
{
    if (show != _showAdvancedUI) {
        _showAdvancedUI = show;
        emit showAdvancedUIChanged(show);
    }
}

void ZVRCorePlugin::setShowTouchAreas(bool show)
{
    if (show != _showTouchAreas) {
        _showTouchAreas = show;
        emit showTouchAreasChanged(show);
    }
}

#include "moc_ZVRCorePlugin.cpp"
