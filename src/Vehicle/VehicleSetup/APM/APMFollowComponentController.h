#pragma once

#include <QtCore/QMap>
#include <QtCore/QVariantList>

#include "FactPanelController.h"

class Fact;
class FactMetaData;
class SettingsFact;

Q_MOC_INCLUDE("Fact.h")

// Behind the follow-me page: where the vehicle keeps itself relative to the ground station,
// as angle, distance and height settings that the page turns into the vehicle's follow offsets.
class APMFollowComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(Fact *angle READ angle CONSTANT)
    Q_PROPERTY(Fact *distance READ distance CONSTANT)
    Q_PROPERTY(Fact *height READ height CONSTANT)
    Q_PROPERTY(bool roverFirmware READ roverFirmware CONSTANT)

public:
    explicit APMFollowComponentController(QObject *parent = nullptr);

    Fact *angle() const;
    Fact *distance() const;
    Fact *height() const;
    bool roverFirmware() const { return _roverFirmware; }

    // [X, Y, Z] of FOLL_OFS_* for an angle (degrees from +X towards +Y), distance and height.
    Q_INVOKABLE QVariantList offsetsFromSettings(double angle, double distance, double height) const;
    // [angle, distance, height] back from the offsets; all 0 when every offset is 0.
    Q_INVOKABLE QVariantList settingsFromOffsets(double x, double y, double z) const;

private:
    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_angle = nullptr;
    SettingsFact *_distance = nullptr;
    SettingsFact *_height = nullptr;
    bool _roverFirmware = false;
};
