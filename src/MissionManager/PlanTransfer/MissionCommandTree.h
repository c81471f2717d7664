#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

#include "ZVRMAVLink.h"

class MissionCommandList;
class MissionCommandUIInfo;
class VehicleServiceHost;

// The one catalogue of mission commands: every MavCmdInfo file the firmware plugins name,
// and per firmware and vehicle class the merged descriptions and the categories to offer.
// The firmware plugins sit above it in the vehicle core; the application hands it what they
// say (setFirmwareSource) at start; until then the catalogue is empty.
class MissionCommandTree : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    // What the firmware plugins say of mission commands.
    struct FirmwareSource
    {
        // The firmware classes with plugins, and the command file of one for a vehicle class
        // (empty: none).
        std::function<QList<ZVRMAVLink::FirmwareClass_t>()> firmwareClasses;
        std::function<QString(ZVRMAVLink::FirmwareClass_t, ZVRMAVLink::VehicleClass_t)> commandFile;
        // The commands a firmware's plugin supports for a vehicle class; empty: every one.
        std::function<QList<MAV_CMD>(ZVRMAVLink::FirmwareClass_t, ZVRMAVLink::VehicleClass_t)> supportedCommands;
    };
    // Made on first use; gone with the application object. Null only after process exit.
    static MissionCommandTree *instance();
    ~MissionCommandTree() override;

    // Handed at start, before the first plan or vehicle asks; the command files are read on
    // the first question after it.
    void setFirmwareSource(FirmwareSource source);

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
    MissionCommandUIInfo *getUIInfo(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode, MAV_CMD command);

    // For the pages, which hand over the vehicle object; anything else has no commands.
    Q_INVOKABLE QStringList categoriesForVehicle(QObject *vehicle);
    Q_INVOKABLE QVariantList getCommandsForCategory(QObject *vehicle, const QString &category,
                                                    bool showFlyThroughCommands);


private:
    explicit MissionCommandTree(QObject *parent = nullptr);

    static void _classes(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode,
                         ZVRMAVLink::FirmwareClass_t &firmwareClass, ZVRMAVLink::VehicleClass_t &vehicleClass);
    // Reads the command files once the firmware source is known; false before.
    bool _loadCommandLists() const;
    void _buildAllCommands(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode);
    void _mergeCommandList(MissionCommandList *commandList, QMap<int, MissionCommandUIInfo *> &commandSet);
    MissionCommandUIInfo *_baseInfo(MAV_CMD command) const;
    MissionCommandList *_commandList(ZVRMAVLink::FirmwareClass_t firmwareClass,
                                     ZVRMAVLink::VehicleClass_t vehicleClass) const;

    QString _allCommandsCategory;
    FirmwareSource _firmwareSource;
    mutable bool _commandListsLoaded = false;
    mutable QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, MissionCommandList *>> _staticCommandTree;
    QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, QMap<int, MissionCommandUIInfo *>>> _allCommands;
    QMap<ZVRMAVLink::FirmwareClass_t, QMap<ZVRMAVLink::VehicleClass_t, QStringList>> _availableCategories;
};
