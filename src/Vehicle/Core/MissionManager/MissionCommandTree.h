#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

#include "ZVRMAVLink.h"

class MissionCommandList;
class MissionCommandUIInfo;
class Vehicle;

// The one catalogue of mission commands: every MavCmdInfo file the firmware plugins name,
// and per firmware and vehicle class the merged descriptions and the categories to offer.
class MissionCommandTree : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Vehicle.h")

public:
    // Made on first use; gone with the application object. Null only after process exit.
    static MissionCommandTree *instance();
    ~MissionCommandTree() override;

    // Names and flags from the base file, whatever the vehicle; "MAV_CMD(%1)" when unknown.
    QString friendlyName(MAV_CMD command) const;
    QString rawName(MAV_CMD command) const;
    QString friendlyName(int command) const { return friendlyName(static_cast<MAV_CMD>(command)); }
    QString rawName(int command) const { return rawName(static_cast<MAV_CMD>(command)); }
    bool isLandCommand(MAV_CMD command) const;
    bool isTakeoffCommand(MAV_CMD command) const;
    QList<MAV_CMD> allCommandIds() const;

    // The merged description for the vehicle; a VTOL vehicle with a non-zero vtolMode is
    // treated as that vehicle class. Null when the command set lacks the command.
    MissionCommandUIInfo *getUIInfo(Vehicle *vehicle, ZVRMAVLink::VehicleClass_t vtolMode, MAV_CMD command);

    Q_INVOKABLE QStringList categoriesForVehicle(Vehicle *vehicle);
    Q_INVOKABLE QVariantList getCommandsForCategory(Vehicle *vehicle, const QString &category,
                                                    bool showFlyThroughCommands);

    QString allCommandsCategory() const { return _allCommandsCategory; }

private:
    explicit MissionCommandTree(QObject *parent = nullptr);

    static void _classes(Vehicle *vehicle, ZVRMAVLink::VehicleClass_t vtolMode,
                         ZVRMAVLink::FirmwareClass_t &firmwareClass, ZVRMAVLink::VehicleClass_t &vehicleClass);
    void _buildAllCommands(Vehicle *vehicle, ZVRMAVLink::VehicleClass_t vtolMode);
    void _mergeCommandList(MissionCommandList *commandList, QMap<int, MissionCommandUIInfo *> &commandSet);
    MissionCommandUIInfo *_baseInfo(MAV_CMD command) const;
    MissionCommandList *_commandList(ZVRMAVLink::FirmwareClass_t firmwareClass,
                                     ZVRMAVLink::VehicleClass_t vehicleClass) const;

    QString _allCommandsCategory;
    QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, MissionCommandList *>> _staticCommandTree;
    QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, QMap<int, MissionCommandUIInfo *>>> _allCommands;
    QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, QStringList>> _availableCategories;
};
