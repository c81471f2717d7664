#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// What the vehicle's Remote ID manager broadcasts (operator, self and basic id, operator
// location, EU classification) and the region whose rules apply. EU operator ids are
// checked (EN 4709-002) and stored as their 16-character public part.
class RemoteIDSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(bool operatorIDValidForRegion READ operatorIDValidForRegion NOTIFY operatorIDValidForRegionChanged)
    Q_PROPERTY(bool basicIDValid READ basicIDValid NOTIFY basicIDValidChanged)

public:
    explicit RemoteIDSettings(QObject *parent = nullptr);

    enum RegionOperation {
        FAA = 0,
        EU = 1,
    };
    Q_ENUM(RegionOperation)

    enum LocationType {
        TAKEOFF = 0,
        LIVE = 1,
        FIXED = 2,
    };
    Q_ENUM(LocationType)

    // Scoped: its EU would clash with the region's.
    enum class ClassificationType {
        UNDEFINED = 0,
        EU = 1,
    };
    Q_ENUM(ClassificationType)

    DEFINE_SETTINGFACT(operatorIDEU)
    DEFINE_SETTINGFACT(operatorIDFAA)
    DEFINE_SETTINGFACT(operatorIDType)
    DEFINE_SETTINGFACT(sendOperatorID)
    DEFINE_SETTINGFACT(selfIDFree)
    DEFINE_SETTINGFACT(selfIDEmergency)
    DEFINE_SETTINGFACT(selfIDExtended)
    DEFINE_SETTINGFACT(selfIDType)
    DEFINE_SETTINGFACT(sendSelfID)
    DEFINE_SETTINGFACT(basicID)
    DEFINE_SETTINGFACT(basicIDType)
    DEFINE_SETTINGFACT(basicIDUaType)
    DEFINE_SETTINGFACT(sendBasicID)
    DEFINE_SETTINGFACT(region)
    DEFINE_SETTINGFACT(locationType)
    DEFINE_SETTINGFACT(latitudeFixed)
    DEFINE_SETTINGFACT(longitudeFixed)
    DEFINE_SETTINGFACT(altitudeFixed)
    DEFINE_SETTINGFACT(classificationType)
    DEFINE_SETTINGFACT(categoryEU)
    DEFINE_SETTINGFACT(classEU)

    bool operatorIDValidForRegion() const { return _operatorIDValidForRegion; }
    bool basicIDValid() const { return _basicIDValid; }

    // The full check of an EU operator id as the user types it (with the secret characters).
    static bool _isEUOperatorIDValid(const QString &id);

    static constexpr int euPublicLength = 16;

signals:
    void operatorIDValidForRegionChanged();
    void basicIDValidChanged();

private slots:
    void _operatorIDEUChanged();
    void _updateOperatorIDValidity();
    void _regionChanged();
    void _updateBasicIDValidity();

private:
    void _moveOldOperatorID();

    bool _operatorIDValidForRegion = false;
    bool _basicIDValid = false;
    bool _shorteningOperatorID = false;
};
