#pragma once

#include "Fact.h"
#include "FactMetaData.h"
#include "MissionItem.h"
#include "VisualMissionItem.h"
#include "PlanAltitude.h"

#include <QtCore/QTextStream>

#include <functional>

class CameraSection;
class MissionCmdParamInfo;
class MissionCommandUIInfo;
class SpeedSection;

// One MAVLink mission command as an editable plan item: the raw command, made editable in
// the command's own terms, with a camera and a speed section whose commands follow it.
class SimpleMissionItem : public VisualMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("CameraSection.h")
    Q_MOC_INCLUDE("SpeedSection.h")
    Q_PROPERTY(QString category READ category NOTIFY commandChanged)
    Q_PROPERTY(bool friendlyEditAllowed READ friendlyEditAllowed NOTIFY friendlyEditAllowedChanged)
    Q_PROPERTY(bool rawEdit READ rawEdit WRITE setRawEdit NOTIFY rawEditChanged)
    Q_PROPERTY(bool specifiesAltitude READ specifiesAltitude NOTIFY commandChanged)
    Q_PROPERTY(Fact *altitude READ altitude CONSTANT)
    Q_PROPERTY(PlanAltitude::AltitudeFrame altitudeFrame READ altitudeFrame WRITE setAltitudeFrame
                   NOTIFY altitudeFrameChanged)
    Q_PROPERTY(Fact *amslAltAboveTerrain READ amslAltAboveTerrain CONSTANT)
    Q_PROPERTY(int command READ command WRITE setCommand NOTIFY commandChanged)
    Q_PROPERTY(bool isLoiterItem READ isLoiterItem NOTIFY isLoiterItemChanged)
    Q_PROPERTY(bool showLoiterRadius READ showLoiterRadius NOTIFY showLoiterRadiusChanged)
    Q_PROPERTY(double loiterRadius READ loiterRadius WRITE setRadius NOTIFY loiterRadiusChanged)
    Q_PROPERTY(QObject *speedSection READ speedSection NOTIFY speedSectionChanged)
    Q_PROPERTY(QObject *cameraSection READ cameraSection NOTIFY cameraSectionChanged)
    Q_PROPERTY(QmlObjectListModel *comboboxFacts READ comboboxFacts CONSTANT)
    Q_PROPERTY(QmlObjectListModel *comboboxFactsAdvanced READ comboboxFactsAdvanced CONSTANT)
    Q_PROPERTY(QmlObjectListModel *textFieldFacts READ textFieldFacts CONSTANT)
    Q_PROPERTY(QmlObjectListModel *textFieldFactsAdvanced READ textFieldFactsAdvanced CONSTANT)
    Q_PROPERTY(QmlObjectListModel *nanFacts READ nanFacts CONSTANT)
    Q_PROPERTY(QmlObjectListModel *nanFactsAdvanced READ nanFactsAdvanced CONSTANT)

public:
    // A new item; with forLoad it waits for one of the loads to finish its set-up.
    SimpleMissionItem(PlanMasterController *masterController, bool flyView, bool forLoad);
    // An item for a command from the vehicle or a file.
    SimpleMissionItem(PlanMasterController *masterController, bool flyView, const MissionItem &missionItem);
    ~SimpleMissionItem() override;

    const MissionItem &missionItem() const { return _missionItem; }
    MissionItem &missionItem() { return _missionItem; }
    Fact *altitude() { return &_altitudeFact; }
    Fact *amslAltAboveTerrain() { return &_amslAltAboveTerrainFact; }
    CameraSection *cameraSection() const { return _cameraSection; }
    SpeedSection *speedSection() const { return _speedSection; }
    QmlObjectListModel *textFieldFacts() const { return _textFieldFacts; }
    QmlObjectListModel *textFieldFactsAdvanced() const { return _textFieldFactsAdvanced; }
    QmlObjectListModel *nanFacts() const { return _nanFacts; }
    QmlObjectListModel *nanFactsAdvanced() const { return _nanFactsAdvanced; }
    QmlObjectListModel *comboboxFacts() const { return _comboboxFacts; }
    QmlObjectListModel *comboboxFactsAdvanced() const { return _comboboxFactsAdvanced; }

    int command() const { return int(_missionItem.command()); }
    QString category() const;
    bool friendlyEditAllowed() const;
    bool rawEdit() const;
    bool specifiesAltitude() const { return specifiesCoordinate() || specifiesAltitudeOnly(); }
    PlanAltitude::AltitudeFrame altitudeFrame() const { return _altitudeFrame; }
    bool isLoiterItem() const;
    bool showLoiterRadius() const;
    double loiterRadius() const;

    void setRawEdit(bool rawEdit);
    void setAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame);
    void setCommand(int command);
    void setRadius(double radius);

    Q_INVOKABLE void setMapCenterHintForCommandChange(QGeoCoordinate mapCenter) { _mapCenterHint = mapCenter; }

    // Whether an item shows its loiter radius on the map. loiterTimeShowsRadius is null when
    // the vehicle's command set has no description of MAV_CMD_NAV_LOITER_TIME.
    static bool showLoiterRadiusFor(bool isLoiterItem, int command, const bool *loiterTimeShowsRadius,
                                    bool specifiesCoordinate, MAV_TYPE vehicleType);

    // The command's merged description for the plan's vehicle and this item's VTOL mode;
    // null when the vehicle's command set lacks the command.
    MissionCommandUIInfo *uiInfo() const;

    bool dirty() const override { return _dirty; }
    bool isSimpleItem() const override { return true; }
    bool isLandCommand() const override;
    bool isStandaloneCoordinate() const override;
    bool specifiesCoordinate() const override;
    bool specifiesAltitudeOnly() const override;
    QString commandDescription() const override;
    QString commandName() const override;
    QString abbreviation() const override;
    QGeoCoordinate coordinate() const override;
    QGeoCoordinate entryCoordinate() const override { return coordinate(); }
    QGeoCoordinate exitCoordinate() const override { return coordinate(); }
    double editableAlt() const override;
    double amslEntryAlt() const override;
    double amslExitAlt() const override { return amslEntryAlt(); }
    int sequenceNumber() const override { return _missionItem.sequenceNumber(); }
    double specifiedFlightSpeed() override;
    double specifiedGimbalYaw() override;
    double specifiedGimbalPitch() override;
    double specifiedVehicleYaw() override;
    void setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus) override;
    bool exitCoordinateSameAsEntry() const override { return true; }
    void setDirty(bool dirty) override;
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    void setSequenceNumber(int sequenceNumber) override;
    int lastSequenceNumber() const override;
    ReadyForSaveState readyForSaveState() const override;
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("SimpleItemMapVisual.qml"); }
    void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) override;
    void applyNewAltitude(double newAltitude) override;
    double additionalTimeDelay() const override;

    virtual bool load(QTextStream &loadStream);
    virtual bool load(const QJsonObject &json, int sequenceNumber, QString &errorString);

signals:
    void commandChanged(int command);
    void friendlyEditAllowedChanged(bool friendlyEditAllowed);
    void headingDegreesChanged(double heading);
    void rawEditChanged(bool rawEdit);
    void cameraSectionChanged(QObject *cameraSection);
    void speedSectionChanged(QObject *speedSection);
    void altitudeFrameChanged();
    void isLoiterItemChanged();
    void showLoiterRadiusChanged();
    void loiterRadiusChanged(double loiterRadius);

private slots:
    void _setDirty();
    void _sectionDirtyChanged(bool dirty);
    void _sendCommandChanged();
    void _sendCoordinateChanged();
    void _sendFriendlyEditAllowedChanged();
    void _altitudeChanged();
    void _altitudeFrameChanged();
    void _missionFrameChanged();
    void _param7Changed();
    void _terrainAltChanged();
    void _updateLastSequenceNumber();
    void _rebuildFacts();
    void _rebuildTextFieldFacts();
    void _possibleAdditionalTimeDelayChanged();
    void _setDefaultsForCommand();
    void _possibleVehicleYawChanged();
    void _signalIfVTOLTransitionCommand();
    void _possibleRadiusChanged();

private:
    void _initStaticMetaData();
    void _connectSignals();
    void _updateOptionalSections();
    void _completeLoad();
    void _rebuildNaNFacts();
    void _rebuildComboBoxFacts();
    Fact *_paramFact(int param);
    FactMetaData *_paramMetaData(int param);
    // Labels, limits and attaches the metadata of one described parameter, then lists it.
    void _placeParamFact(const MissionCmdParamInfo *paramInfo, int param, bool comboBox, QmlObjectListModel *list);
    // Places the shown parameters that belong to one kind of list, the advanced ones apart.
    void _placeShownParamFacts(MissionCommandUIInfo *info, bool comboBox, QmlObjectListModel *list,
                               QmlObjectListModel *advancedList,
                               const std::function<bool(const MissionCmdParamInfo *)> &belongs);
    static PlanAltitude::AltitudeFrame _altitudeFrameForMavFrame(MAV_FRAME frame);
    // The altitude frame a mission item frame means: an absolute frame keeps a terrain-calculated
    // item calculated (it sends absolute altitudes too); a frame of no altitude frame of ours gives
    // otherwise.
    static PlanAltitude::AltitudeFrame _altitudeFrameOfMissionFrame(MAV_FRAME frame,
                                                                        PlanAltitude::AltitudeFrame current,
                                                                        PlanAltitude::AltitudeFrame otherwise);

    MissionItem _missionItem;
    bool _rawEdit = false;
    bool _dirty = false;
    // While the parameter lists are rebuilt no change counts as an edit.
    bool _ignoreDirtyChangeSignals = false;
    QGeoCoordinate _mapCenterHint;
    SpeedSection *_speedSection = nullptr;
    CameraSection *_cameraSection = nullptr;
    PlanAltitude::AltitudeFrame _altitudeFrame = PlanAltitude::AltitudeFrameRelative;
    // Set while the altitude frame follows a frame chosen for the mission item: that frame stays.
    bool _followingMissionFrame = false;
    // QML reads these lists but must never delete them.
    static QmlObjectListModel *_newProgramOwnedList(QObject *parent);

    Fact _altitudeFact{0, QStringLiteral("Altitude"), FactMetaData::valueTypeDouble};
    Fact _amslAltAboveTerrainFact{0, QStringLiteral("Alt above terrain"), FactMetaData::valueTypeDouble};
    QmlObjectListModel *_textFieldFacts = _newProgramOwnedList(this);
    QmlObjectListModel *_textFieldFactsAdvanced = _newProgramOwnedList(this);
    QmlObjectListModel *_nanFacts = _newProgramOwnedList(this);
    QmlObjectListModel *_nanFactsAdvanced = _newProgramOwnedList(this);
    QmlObjectListModel *_comboboxFacts = _newProgramOwnedList(this);
    QmlObjectListModel *_comboboxFactsAdvanced = _newProgramOwnedList(this);
    FactMetaData _param1MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param2MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param3MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param4MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param5MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param6MetaData{FactMetaData::valueTypeDouble};
    FactMetaData _param7MetaData{FactMetaData::valueTypeDouble};
};
