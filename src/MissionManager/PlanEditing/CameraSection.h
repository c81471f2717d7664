#pragma once

#include "Fact.h"
#include "Section.h"

#include <QtCore/QMap>

class FactMetaData;

// Camera settings of a plan item: an action (photos, video), a gimbal orientation and a
// camera mode, each expanding into its own mission command.
class CameraSection : public Section
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool specifyGimbal READ specifyGimbal WRITE setSpecifyGimbal NOTIFY specifyGimbalChanged)
    Q_PROPERTY(Fact *gimbalPitch READ gimbalPitch CONSTANT)
    Q_PROPERTY(Fact *gimbalYaw READ gimbalYaw CONSTANT)
    Q_PROPERTY(Fact *cameraAction READ cameraAction CONSTANT)
    Q_PROPERTY(Fact *cameraPhotoIntervalTime READ cameraPhotoIntervalTime CONSTANT)
    Q_PROPERTY(Fact *cameraPhotoIntervalDistance READ cameraPhotoIntervalDistance CONSTANT)
    Q_PROPERTY(bool cameraModeSupported READ cameraModeSupported CONSTANT)
    Q_PROPERTY(bool specifyCameraMode READ specifyCameraMode WRITE setSpecifyCameraMode NOTIFY specifyCameraModeChanged)
    Q_PROPERTY(Fact *cameraMode READ cameraMode CONSTANT)

public:
    enum CameraAction {
        CameraActionNone = 0,
        TakePhotosIntervalTime = 1,
        TakePhotoIntervalDistance = 2,
        StopTakingPhotos = 3,
        TakeVideo = 4,
        StopTakingVideo = 5,
        TakePhoto = 6,
    };
    Q_ENUM(CameraAction)

    CameraSection(PlanMasterController *masterController, QObject *parent = nullptr);

    bool specifyGimbal() const { return _specifyGimbal; }
    bool specifyCameraMode() const { return _specifyCameraMode; }
    bool cameraModeSupported() const;
    Fact *gimbalYaw() { return &_gimbalYawFact; }
    Fact *gimbalPitch() { return &_gimbalPitchFact; }
    Fact *cameraAction() { return &_cameraActionFact; }
    Fact *cameraPhotoIntervalTime() { return &_cameraPhotoIntervalTimeFact; }
    Fact *cameraPhotoIntervalDistance() { return &_cameraPhotoIntervalDistanceFact; }
    Fact *cameraMode() { return &_cameraModeFact; }

    void setSpecifyGimbal(bool specifyGimbal);
    void setSpecifyCameraMode(bool specifyCameraMode);

    // NaN unless the gimbal is specified.
    double specifiedGimbalYaw() const;
    double specifiedGimbalPitch() const;

    bool available() const override { return _available; }
    bool settingsSpecified() const override { return _settingsSpecified; }
    bool dirty() const override { return _dirty; }
    void setAvailable(bool available) override;
    void setDirty(bool dirty) override;
    bool scanForSection(QmlObjectListModel *visualItems, int scanIndex) override;
    void appendSectionItems(QList<MissionItem *> &items, QObject *missionItemParent, int &nextSequenceNumber) override;
    int itemCount() const override;

    // The stop commands on their own, for the landing patterns' stop options as well.
    static void appendStopTakingPhotos(QList<MissionItem *> &items, int &nextSequenceNumber, QObject *missionItemParent);
    static void appendStopTakingVideo(QList<MissionItem *> &items, int &nextSequenceNumber, QObject *missionItemParent);
    static bool scanStopTakingPhotos(QmlObjectListModel *visualItems, int scanIndex, bool removeScannedItems);
    static bool scanStopTakingVideo(QmlObjectListModel *visualItems, int scanIndex, bool removeScannedItems);

signals:
    void specifyGimbalChanged(bool specifyGimbal);
    void specifyCameraModeChanged(bool specifyCameraMode);
    void specifiedGimbalYawChanged(double gimbalYaw);
    void specifiedGimbalPitchChanged(double gimbalPitch);

private slots:
    void _setDirty();
    void _setDirtyAndUpdateItemCount();
    void _updateSpecifiedGimbalYaw();
    void _updateSpecifiedGimbalPitch();
    void _specifyChanged();
    void _updateSettingsSpecified();
    void _cameraActionChanged();
    void _dirtyIfSpecified();

private:
    bool _scanGimbal(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanTakePhoto(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanTakePhotosIntervalTime(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanTriggerStart(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanTriggerStop(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanTakeVideo(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanStopVideo(QmlObjectListModel *visualItems, int scanIndex);
    bool _scanSetCameraMode(QmlObjectListModel *visualItems, int scanIndex);
    void _initFact(Fact &fact);

    bool _available = false;
    bool _settingsSpecified = false;
    bool _specifyGimbal = false;
    bool _specifyCameraMode = false;
    bool _dirty = false;
    int _photoSequenceCounter = 0;

    Fact _gimbalYawFact;
    Fact _gimbalPitchFact;
    Fact _cameraActionFact;
    Fact _cameraPhotoIntervalDistanceFact;
    Fact _cameraPhotoIntervalTimeFact;
    Fact _cameraModeFact;

    static QMap<QString, FactMetaData *> s_metaDataMap;
};
