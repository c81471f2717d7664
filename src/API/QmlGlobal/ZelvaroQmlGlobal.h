#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QJSValue>

#include "PlanAltitude.h"

class ADSBVehicleManager;
class CredentialStore;
class FactGroup;
class LinkManager;
class MAVLinkSigningKeys;
class MissionCommandTree;
class MultiVehicleManager;
class NTRIPManager;
class QmlUnitsConversion;
class SettingsManager;
class VideoManager;
class ZVRCorePlugin;
class ZVRMapEngineManager;
class ZVRPalette;
class ZVRPositionManager;

// What every QML file reaches as the singleton "Zelvaro": the managers, constants,
// the shared flight-map position and zoom, small utilities and a key/value store.
class ZelvaroQmlGlobal : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ADSBVehicleManager.h")
    Q_MOC_INCLUDE("CredentialStore.h")
    Q_MOC_INCLUDE("FactGroup.h")
    Q_MOC_INCLUDE("LinkManager.h")
    Q_MOC_INCLUDE("MAVLinkSigningKeys.h")
    Q_MOC_INCLUDE("MissionCommandTree.h")
    Q_MOC_INCLUDE("MultiVehicleManager.h")
    Q_MOC_INCLUDE("NTRIPManager.h")
    Q_MOC_INCLUDE("QmlUnitsConversion.h")
    Q_MOC_INCLUDE("SettingsManager.h")
    Q_MOC_INCLUDE("VideoManager.h")
    Q_MOC_INCLUDE("ZVRCorePlugin.h")
    Q_MOC_INCLUDE("ZVRMapEngineManager.h")
    Q_MOC_INCLUDE("ZVRPalette.h")
    Q_MOC_INCLUDE("ZVRPositionManager.h")

    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(LinkManager *linkManager READ linkManager CONSTANT)
    Q_PROPERTY(MultiVehicleManager *multiVehicleManager READ multiVehicleManager CONSTANT)
    Q_PROPERTY(ZVRMapEngineManager *mapEngineManager READ mapEngineManager CONSTANT)
    Q_PROPERTY(ZVRPositionManager *zvrPositionManger READ zvrPositionManger CONSTANT)
    Q_PROPERTY(VideoManager *videoManager READ videoManager CONSTANT)
    Q_PROPERTY(SettingsManager *settingsManager READ settingsManager CONSTANT)
    Q_PROPERTY(ADSBVehicleManager *adsbVehicleManager READ adsbVehicleManager CONSTANT)
    Q_PROPERTY(NTRIPManager *ntripManager READ ntripManager CONSTANT)
    Q_PROPERTY(ZVRCorePlugin *corePlugin READ corePlugin CONSTANT)
    Q_PROPERTY(MissionCommandTree *missionCommandTree READ missionCommandTree CONSTANT)
    Q_PROPERTY(MAVLinkSigningKeys *mavlinkSigningKeys READ mavlinkSigningKeys CONSTANT)
    // Where secrets go without an OS key store; the main window asks the user once.
    Q_PROPERTY(CredentialStore *credentialStore READ credentialStore CONSTANT)
    Q_PROPERTY(FactGroup *gpsRtk READ gpsRtk CONSTANT)
    Q_PROPERTY(ZVRPalette *globalPalette MEMBER _globalPalette CONSTANT)
    Q_PROPERTY(QmlUnitsConversion *unitsConversion READ unitsConversion CONSTANT)
    Q_PROPERTY(bool singleFirmwareSupport READ singleFirmwareSupport CONSTANT)
    Q_PROPERTY(bool singleVehicleSupport READ singleVehicleSupport CONSTANT)
    Q_PROPERTY(bool px4ProFirmwareSupported READ px4ProFirmwareSupported CONSTANT)
    Q_PROPERTY(int apmFirmwareSupported READ apmFirmwareSupported CONSTANT)
    Q_PROPERTY(QGeoCoordinate flightMapPosition READ flightMapPosition WRITE setFlightMapPosition NOTIFY flightMapPositionChanged)
    Q_PROPERTY(double flightMapZoom READ flightMapZoom WRITE setFlightMapZoom NOTIFY flightMapZoomChanged)
    Q_PROPERTY(double flightMapInitialZoom MEMBER _flightMapInitialZoom CONSTANT)
    Q_PROPERTY(QString parameterFileExtension READ parameterFileExtension CONSTANT)
    Q_PROPERTY(QString telemetryFileExtension READ telemetryFileExtension CONSTANT)
    Q_PROPERTY(QString zvrVersion READ zvrVersion CONSTANT)
    Q_PROPERTY(QString zvrAppDate READ zvrAppDate CONSTANT)
    Q_PROPERTY(bool zvrDailyBuild READ zvrDailyBuild CONSTANT)
    Q_PROPERTY(double zOrderTopMost READ zOrderTopMost CONSTANT)
    Q_PROPERTY(double zOrderWidgets READ zOrderWidgets CONSTANT)
    Q_PROPERTY(double zOrderMapItems READ zOrderMapItems CONSTANT)
    Q_PROPERTY(double zOrderVehicles READ zOrderVehicles CONSTANT)
    Q_PROPERTY(double zOrderWaypointIndicators READ zOrderWaypointIndicators CONSTANT)
    Q_PROPERTY(double zOrderTrajectoryLines READ zOrderTrajectoryLines CONSTANT)
    Q_PROPERTY(double zOrderWaypointLines READ zOrderWaypointLines CONSTANT)
    Q_PROPERTY(bool hasAPMSupport READ hasAPMSupport CONSTANT)
    Q_PROPERTY(QString elevationProviderName READ elevationProviderName CONSTANT)
    Q_PROPERTY(QString elevationProviderNotice READ elevationProviderNotice CONSTANT)

public:
    // The plan's altitude frames as QML names them (Zelvaro.AltitudeFrameRelative …): the
    // values of PlanAltitude::AltitudeFrame, which plan editing uses.
    enum AltitudeFrame : int {
        AltitudeFrameMixed = PlanAltitude::AltitudeFrameMixed,
        AltitudeFrameRelative = PlanAltitude::AltitudeFrameRelative,
        AltitudeFrameAbsolute = PlanAltitude::AltitudeFrameAbsolute,
        AltitudeFrameCalcAboveTerrain = PlanAltitude::AltitudeFrameCalcAboveTerrain,
        AltitudeFrameTerrain = PlanAltitude::AltitudeFrameTerrain,
        AltitudeFrameNone = PlanAltitude::AltitudeFrameNone,
    };
    Q_ENUM(AltitudeFrame)

    explicit ZelvaroQmlGlobal(QObject *parent = nullptr);
    ~ZelvaroQmlGlobal() override;

    // Registers the singleton as "Zelvaro" in the module "Zelvaro"; before any QML loads.
    static void registerQmlType();

    static constexpr int kFlightMapPositionSaveDelayMs = 1000;

    Q_INVOKABLE void saveGlobalSetting(const QString &key, const QString &value);
    Q_INVOKABLE QString loadGlobalSetting(const QString &key, const QString &defaultValue);
    Q_INVOKABLE void saveBoolGlobalSetting(const QString &key, bool value);
    Q_INVOKABLE bool loadBoolGlobalSetting(const QString &key, bool defaultValue);
    Q_INVOKABLE bool linesIntersect(QPointF xLine1, QPointF yLine1, QPointF xLine2, QPointF yLine2) const;
    Q_INVOKABLE QString altitudeFrameExtraUnits(AltitudeFrame altFrame) const;
    Q_INVOKABLE QString altitudeFrameShortDescription(AltitudeFrame altFrame) const;
    Q_INVOKABLE void showMessageDialog(QObject *owner, const QString &title, const QString &text, int buttons = 1024,
                                       QJSValue acceptFunction = QJSValue(), QJSValue closeFunction = QJSValue());
    Q_INVOKABLE void testAudioOutput();
    Q_INVOKABLE void copyToClipboard(const QString &text);

    // The debug settings page calls these; the program has no simulated links.
    Q_INVOKABLE void startPX4MockLink(bool, bool, bool, bool = false, int = 0) {}
    Q_INVOKABLE void startGenericMockLink(bool, bool, bool, bool = false, int = 0) {}
    Q_INVOKABLE void startAPMArduCopterMockLink(bool, bool, bool, bool = false, bool = false, int = 0) {}
    Q_INVOKABLE void startAPMArduPlaneMockLink(bool, bool, bool, bool = false, bool = false, int = 0) {}
    Q_INVOKABLE void startAPMArduSubMockLink(bool, bool, bool, bool = false, bool = false, int = 0) {}
    Q_INVOKABLE void startAPMArduRoverMockLink(bool, bool, bool, bool = false, bool = false, int = 0) {}
    Q_INVOKABLE void stopOneMockLink() {}

    QString appName() const;
    LinkManager *linkManager() const { return _linkManager; }
    MultiVehicleManager *multiVehicleManager() const { return _multiVehicleManager; }
    ZVRMapEngineManager *mapEngineManager() const { return _mapEngineManager; }
    ZVRPositionManager *zvrPositionManger() const { return _positionManager; }
    VideoManager *videoManager() const { return _videoManager; }
    SettingsManager *settingsManager() const { return _settingsManager; }
    ADSBVehicleManager *adsbVehicleManager() const { return _adsbVehicleManager; }
    NTRIPManager *ntripManager() const { return _ntripManager; }
    ZVRCorePlugin *corePlugin() const { return _corePlugin; }
    MissionCommandTree *missionCommandTree() const { return _missionCommandTree; }
    MAVLinkSigningKeys *mavlinkSigningKeys() const { return _mavlinkSigningKeys; }
    CredentialStore *credentialStore() const;
    FactGroup *gpsRtk() const { return _gpsRtk; }
    QmlUnitsConversion *unitsConversion() const { return _unitsConversion; }
    bool singleFirmwareSupport() const;
    bool singleVehicleSupport() const;
    bool px4ProFirmwareSupported() const;
    int apmFirmwareSupported() const;
    QGeoCoordinate flightMapPosition() const { return _coord; }
    double flightMapZoom() const { return _zoom; }
    void setFlightMapPosition(const QGeoCoordinate &coordinate);
    void setFlightMapZoom(double zoom);
    QString parameterFileExtension() const { return QStringLiteral("params"); }
    QString telemetryFileExtension() const { return QStringLiteral("tlog"); }
    QString zvrVersion() const;
    QString zvrAppDate() const;
    bool zvrDailyBuild() const { return false; }
    double zOrderTopMost() const { return 1000; }
    double zOrderWidgets() const { return 100; }
    double zOrderMapItems() const { return 50; }
    double zOrderVehicles() const { return 49; }
    double zOrderWaypointIndicators() const { return 50; }
    double zOrderTrajectoryLines() const { return 48; }
    double zOrderWaypointLines() const { return 47; }
    bool hasAPMSupport() const { return true; }
    QString elevationProviderName() const;
    QString elevationProviderNotice() const { return elevationProviderName(); }

signals:
    void flightMapPositionChanged(QGeoCoordinate flightMapPosition);
    void flightMapZoomChanged(double flightMapZoom);
    void showMessageDialogRequested(QObject *owner, const QString &title, const QString &text, int buttons,
                                    QJSValue acceptFunction, QJSValue closeFunction);

private slots:
    void _startSaveTimer();
    void _saveFlightMapPosition();

private:
    static bool _fuzzyEqual(double a, double b);

    ZVRMapEngineManager *_mapEngineManager = nullptr;
    ADSBVehicleManager *_adsbVehicleManager = nullptr;
    NTRIPManager *_ntripManager = nullptr;
    ZVRPositionManager *_positionManager = nullptr;
    MissionCommandTree *_missionCommandTree = nullptr;
    MAVLinkSigningKeys *_mavlinkSigningKeys = nullptr;
    VideoManager *_videoManager = nullptr;
    LinkManager *_linkManager = nullptr;
    MultiVehicleManager *_multiVehicleManager = nullptr;
    SettingsManager *_settingsManager = nullptr;
    ZVRCorePlugin *_corePlugin = nullptr;
    ZVRPalette *_globalPalette = nullptr;
    FactGroup *_gpsRtk = nullptr;
    double _flightMapInitialZoom = 17.0;
    QmlUnitsConversion *_unitsConversion = nullptr;
    QTimer _flightMapPositionSettledTimer;

    // Shared by every instance: one map position for all views.
    static QGeoCoordinate _coord;
    static double _zoom;
};
