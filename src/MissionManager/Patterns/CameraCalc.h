#pragma once

#include "CameraOptics.h"
#include "PlanAltitude.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

class CameraMetaData;
class PlanMasterController;

// The camera side of a camera-driven pattern: which camera (manual, custom or a known
// one), the distance to the surface or the ground resolution, the overlaps, and from them
// the spacing between passes and the distance between shots.
class CameraCalc : public CameraOptics
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(QString xlatCustomCameraName READ xlatCustomCameraName CONSTANT)
    Q_PROPERTY(QString xlatManualCameraName READ xlatManualCameraName CONSTANT)
    Q_PROPERTY(bool isManualCamera READ isManualCamera NOTIFY isManualCameraChanged)
    Q_PROPERTY(bool isCustomCamera READ isCustomCamera NOTIFY isCustomCameraChanged)
    Q_PROPERTY(QString cameraBrand READ cameraBrand WRITE setCameraBrand NOTIFY cameraBrandChanged)
    Q_PROPERTY(QString cameraModel READ cameraModel WRITE setCameraModel NOTIFY cameraModelChanged)
    Q_PROPERTY(QStringList cameraBrandList READ cameraBrandList CONSTANT)
    Q_PROPERTY(QStringList cameraModelList MEMBER _cameraModelList NOTIFY cameraModelListChanged)
    Q_PROPERTY(Fact *valueSetIsDistance READ valueSetIsDistance CONSTANT)
    Q_PROPERTY(Fact *distanceToSurface READ distanceToSurface CONSTANT)
    Q_PROPERTY(Fact *imageDensity READ imageDensity CONSTANT)
    Q_PROPERTY(Fact *frontalOverlap READ frontalOverlap CONSTANT)
    Q_PROPERTY(Fact *sideOverlap READ sideOverlap CONSTANT)
    Q_PROPERTY(Fact *adjustedFootprintSide READ adjustedFootprintSide CONSTANT)
    Q_PROPERTY(Fact *adjustedFootprintFrontal READ adjustedFootprintFrontal CONSTANT)
    Q_PROPERTY(PlanAltitude::AltitudeFrame distanceMode READ distanceMode WRITE setDistanceMode
                   NOTIFY distanceModeChanged)
    Q_PROPERTY(double imageFootprintSide READ imageFootprintSide NOTIFY imageFootprintSideChanged)
    Q_PROPERTY(double imageFootprintFrontal READ imageFootprintFrontal NOTIFY imageFootprintFrontalChanged)

public:
    CameraCalc(PlanMasterController *masterController, const QString &settingsGroup, QObject *parent = nullptr);
    ~CameraCalc() override;

    // The canonical names the kind tests compare with; never translated.
    static const QString kManualCameraName;
    static const QString kCustomCameraName;
    static constexpr int kCameraCalcVersion = 2;
    static constexpr const char *kJsonName = "CameraCalc";

    static QString xlatManualCameraName();
    static QString xlatCustomCameraName();

    bool isManualCamera() const;
    bool isCustomCamera() const;

    Fact *cameraName() const;
    Fact *valueSetIsDistance() const;
    Fact *distanceToSurface() const;
    Fact *imageDensity() const;
    Fact *frontalOverlap() const;
    Fact *sideOverlap() const;
    Fact *adjustedFootprintSide() const;
    Fact *adjustedFootprintFrontal() const;

    PlanAltitude::AltitudeFrame distanceMode() const { return _distanceMode; }
    void setDistanceMode(PlanAltitude::AltitudeFrame distanceMode);
    double imageFootprintSide() const { return _imageFootprintSide; }
    double imageFootprintFrontal() const { return _imageFootprintFrontal; }

    QString cameraBrand() const { return _cameraBrand; }
    QString cameraModel() const { return _cameraModel; }
    QStringList cameraBrandList() const { return _cameraBrandList; }
    QStringList cameraModelList() const { return _cameraModelList; }
    void setCameraBrand(const QString &cameraBrand);
    void setCameraModel(const QString &cameraModel);

    void save(QJsonObject &json) const;
    bool load(const QJsonObject &json, bool followTerrainFromOlderFormat, QString &errorString,
              bool recalcWhileLoading);

    // The older survey format names the camera in its own block; its optics are already set.
    void _setCameraNameFromV3TransectLoad(const QString &cameraName);

signals:
    void imageFootprintSideChanged(double imageFootprintSide);
    void imageFootprintFrontalChanged(double imageFootprintFrontal);
    void distanceModeChanged(int altFrame);
    void isManualCameraChanged();
    void isCustomCameraChanged();
    void cameraBrandChanged();
    void cameraModelChanged();
    void cameraModelListChanged();

private slots:
    void _recalcTriggerDistance();
    void _setDirty();
    void _cameraNameChanged();

private:
    void _rebuildCameraModelList();
    void _setBrandModelFromCanonicalName(const QString &cameraName);
    QString _validCanonicalCameraName(const QString &cameraName) const;
    // A loaded overlap within the metadata range, with a warning when it was not.
    static double _overlapInRange(const Fact *overlapFact, double overlap);
    // The first known camera for which the test holds, or null.
    template<typename Pred>
    const CameraMetaData *_findKnownCamera(Pred pred) const;

    bool _disableRecalc = false;
    QString _cameraBrand;
    QString _cameraModel;
    QStringList _cameraBrandList;
    QStringList _cameraModelList;
    PlanAltitude::AltitudeFrame _distanceMode = PlanAltitude::AltitudeFrameRelative;
    double _imageFootprintSide = 0.0;
    double _imageFootprintFrontal = 0.0;
    QVariantList _knownCameraList;
    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_cameraNameFact = nullptr;
    SettingsFact *_valueSetIsDistanceFact = nullptr;
    SettingsFact *_distanceToSurfaceFact = nullptr;
    SettingsFact *_imageDensityFact = nullptr;
    SettingsFact *_frontalOverlapFact = nullptr;
    SettingsFact *_sideOverlapFact = nullptr;
    SettingsFact *_adjustedFootprintSideFact = nullptr;
    SettingsFact *_adjustedFootprintFrontalFact = nullptr;
};
