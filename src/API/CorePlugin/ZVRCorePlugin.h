#pragma once

#include <functional>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>

#include "mavlink_types.h"

class ComplexMissionItem;
class FactMetaData;
class FactValueGrid;
class LinkInterface;
class PlanCreator;
class PlanMasterController;
class QFile;
class QGeoPositionInfoSource;
class QJsonObject;
class QQmlApplicationEngine;
class QQmlComponent;
class SettingsManager;
class QQuickItem;
class QmlObjectListModel;
class Vehicle;
class VideoReceiver;
class ZVROptions;
class ZVRPositionManager;

// The one object through which an edition adjusts the product. The base holds the
// defaults; an edition derives from it and overrides what it needs. Reached through
// BrantelModCorePlugin::instance(), and from QML as Zelvaro.corePlugin.
class ZVRCorePlugin : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ZVROptions.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(bool showAdvancedUI READ showAdvancedUI WRITE setShowAdvancedUI NOTIFY showAdvancedUIChanged)
    Q_PROPERTY(bool showTouchAreas READ showTouchAreas WRITE setShowTouchAreas NOTIFY showTouchAreasChanged)
    Q_PROPERTY(int defaultSettings READ defaultSettings CONSTANT)
    Q_PROPERTY(int initialSetupPromptId READ initialSetupPromptId CONSTANT)
    Q_PROPERTY(const ZVROptions *options READ options CONSTANT)
    Q_PROPERTY(const QmlObjectListModel *customMapItems READ customMapItems CONSTANT)
    Q_PROPERTY(QString showAdvancedUIMessage READ showAdvancedUIMessage CONSTANT)
    Q_PROPERTY(QVariantList analyzePages READ analyzePages CONSTANT)
    Q_PROPERTY(QVariantList toolBarIndicators READ toolBarIndicators CONSTANT)

public:
    explicit ZVRCorePlugin(QObject *parent = nullptr);
    ~ZVRCorePlugin() override;

    static constexpr int kInitialSetupPromptId = 3;

    // An extra joystick button action: its name and the joystick subsystem's flag.
    using JoystickAction = QPair<QString, bool>;

    virtual void startupInit() {}
    virtual void shutdownCleanup() {}
    virtual const QVariantList &analyzePages();
    virtual int defaultSettings() { return 0; }
    virtual ZVROptions *options() { return _defaultOptions; }
    virtual bool settingsGroupVisible(const QString &name) const;
    virtual void adjustSettingMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible);
    // Hands the two above to the settings manager, before its groups are made; a plugin gone
    // leaves every group visible and the metadata as it is.
    void serveSettings(SettingsManager *settings);
    virtual QString showAdvancedUIMessage() const;
    virtual QGeoPositionInfoSource *createPositionSource(ZVRPositionManager *manager);
    // colorInfo is indexed [theme][enabled group], as the palette builds it.
    virtual void paletteOverride(const QString &colorName, QColor (&colorInfo)[2][2]);
    virtual void factValueGridCreateDefaultSettings(FactValueGrid *grid);
    virtual QStringList factValueGridBuiltInPresetNames(const FactValueGrid *grid) const;
    virtual bool factValueGridApplyBuiltInPreset(FactValueGrid *grid, const QString &name);
    virtual QQmlApplicationEngine *createQmlApplicationEngine(QObject *parent);
    virtual void createRootWindow(QQmlApplicationEngine *engine);
    // Starts loading the root window's QML types on the engine's loader thread; the window
    // made later by createRootWindow waits for them. The caller owns the returned component.
    virtual QQmlComponent *preloadRootWindow(QQmlApplicationEngine *engine);
    virtual VideoReceiver *createVideoReceiver(QObject *parent);
    virtual void *createVideoSink(QQuickItem *item, QObject *parent);
    virtual void releaseVideoSink(void *sink);
    virtual bool filterMavlinkMessage(Vehicle *vehicle, LinkInterface *link, mavlink_message_t &message);
    virtual QmlObjectListModel *customMapItems() { return _customMapItems; }
    virtual void preSavePlanJson(PlanMasterController *controller, QJsonObject &json);
    virtual void postSavePlanJson(PlanMasterController *controller, QJsonObject &json);
    virtual void preSaveMissionJson(PlanMasterController *controller, QJsonObject &json);
    virtual void postSaveMissionJson(PlanMasterController *controller, QJsonObject &json);
    virtual void preLoadPlanJson(PlanMasterController *controller, const QJsonObject &json);
    virtual void postLoadPlanJson(PlanMasterController *controller, const QJsonObject &json);
    virtual QString versionCheckFileUrl() const { return QString(); }
    virtual QString downloadPageUrl() const;
    virtual QString appUpdateServerBaseUrl() const;
    virtual QVariantList complexMissionItemNames(Vehicle *vehicle);
    virtual ComplexMissionItem *createComplexMissionItem(const QString &name, PlanMasterController *controller,
                                                         bool flyView, const QString &geometryFile);
    virtual QList<PlanCreator *> planCreators(PlanMasterController *controller);
    virtual QList<int> defaultFirstRunPromptIds() { return { kInitialSetupPromptId }; }
    virtual QList<int> customFirstRunPromptIds() { return {}; }
    Q_INVOKABLE virtual QString firstRunPromptResource(int id) const;
    virtual const QVariantList &toolBarIndicators();
    virtual bool findOfflineCameraDefinition(const QString &modelName, QFile &file);
    virtual QList<JoystickAction> extraJoystickButtonActions() { return {}; }

    // The prompt ids not yet recorded as shown, in order.
    Q_INVOKABLE QVariantList firstRunPromptsToShow();

    // Pattern items offered for a vehicle of this MAVLink vehicle type.
    static QVariantList complexMissionItemNamesForType(int mavType);

    // The survey and pattern kinds sit above this layer: the pattern component lists them
    // (PlanPatterns::kinds) and the application hands the table to its plugin once at start,
    // before the first plan is built; tests that build plans hand it to theirs too.
    using ComplexMissionItemFactory =
        std::function<ComplexMissionItem *(PlanMasterController *controller, bool flyView, const QString &geometryFile)>;
    using PlanCreatorFactory = std::function<PlanCreator *(PlanMasterController *controller)>;
    // Folds the plain items of a loaded mission back into its pattern; true when it found any.
    using LoadedItemsScanner = std::function<bool(QmlObjectListModel *visualItems, bool flyView,
                                                  PlanMasterController *masterController)>;
    struct PlanPatternKinds
    {
        // How to make each kind, under its offered name and its plan-file type.
        QList<QPair<QStringList, ComplexMissionItemFactory>> items;
        // The plan templates; `planCreators` makes one of each, in this order.
        QList<PlanCreatorFactory> planCreators;
        // A loaded mission tries these in order until one finds its items.
        QList<LoadedItemsScanner> loadedItemsScanners;
        // The vehicle's MAV_TYPE, which decides the kinds offered: the vehicle sits above
        // this layer too.
        std::function<int(Vehicle *vehicle)> vehicleType;
    };
    // Replaces the table.
    void setPlanPatterns(const PlanPatternKinds &kinds);
    const PlanPatternKinds &planPatterns() const { return _planPatterns; }

    bool showAdvancedUI() const { return _showAdvancedUI; }
    void setShowAdvancedUI(bool show);
    bool showTouchAreas() const { return _showTouchAreas; }
    void setShowTouchAreas(bool show);
    int initialSetupPromptId() const { return kInitialSetupPromptId; }
    const ZVROptions *options() const { return _defaultOptions; }

    // Value-grid helpers shared with editions: MAV_TYPE 1, 7 and the VTOL types keep an
    // airspeed; the grid's vehicle type; one cell set up in the order the grid expects
    // (fact, icon when given, text or else the fact's short description, units).
    static bool isFixedWingLike(int mavType);
    static int valueGridVehicleType(const FactValueGrid *grid);
    static void setUpValueGridCell(FactValueGrid *grid, int column, int row, const QString &factGroup,
                                   const QString &factName, const QString *icon, const QString &text, bool showUnits);
    const QmlObjectListModel *customMapItems() const { return _customMapItems; }

signals:
    void showTouchAreasChanged(bool showTouchAreas);
    void showAdvancedUIChanged(bool showAdvancedUI);

protected:
    bool _showTouchAreas = false;
    bool _showAdvancedUI = true;
    ZVROptions *_defaultOptions = nullptr;
    QmlObjectListModel *_customMapItems = nullptr;

private:
    PlanPatternKinds _planPatterns;
    QHash<QString, ComplexMissionItemFactory> _planItemsByName;
};
