#include "MissionCommandTree.h"

#include "MissionCommandList.h"
#include "MissionCommandUIInfo.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

ZVR_LOGGING_CATEGORY(MissionCommandTreeLog, "Plan.MissionCommandTree")

namespace {

// Guards the creation in instance(); everything else runs on the main thread.
QMutex s_missionCommandTreeMutex;
MissionCommandTree *s_missionCommandTree = nullptr;
bool s_processExited = false;

// Deletes a catalogue that outlived every application object.
struct ExitGuard
{
    ~ExitGuard()
    {
        delete s_missionCommandTree;
        s_missionCommandTree = nullptr;
        s_processExited = true;
    }
};

} // namespace

MissionCommandTree *MissionCommandTree::instance()
{
    static ExitGuard exitGuard;
    QMutexLocker locker(&s_missionCommandTreeMutex);
    if (!s_missionCommandTree && !s_processExited) {
        s_missionCommandTree = new MissionCommandTree();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, s_missionCommandTree, [] {
                QMutexLocker destroyLocker(&s_missionCommandTreeMutex);
                delete std::exchange(s_missionCommandTree, nullptr);
            }, Qt::DirectConnection);
        }
    }
    return s_missionCommandTree;
}

MissionCommandTree::MissionCommandTree(QObject *parent)
    : QObject(parent)
    , _allCommandsCategory(tr("All commands"))
{
    qRegisterMetaType<MissionCommandUIInfo *>();
    qCDebug(MissionCommandTreeLog) << this;
}

MissionCommandTree::~MissionCommandTree()
{
    // Merged descriptions have no parent; the file lists go with us as children.
    for (auto &vehicleSets : _allCommands) {
        for (auto &commandSet : vehicleSets) {
            qDeleteAll(commandSet);
            commandSet.clear();
        }
    }
    _allCommands.clear();
    qCDebug(MissionCommandTreeLog) << "destroyed" << static_cast<void *>(this);
}

void MissionCommandTree::setFirmwareSource(FirmwareSource source)
{
    _firmwareSource = std::move(source);
}

bool MissionCommandTree::_loadCommandLists() const
{
    if (_commandListsLoaded) {
        return true;
    }
    const FirmwareSource &source = _firmwareSource;
    if (!source.firmwareClasses || !source.commandFile) {
        return false;
    }
    const QList<ZVRMAVLink::FirmwareClass_t> firmwareClasses = source.firmwareClasses();
    if (firmwareClasses.isEmpty()) {
        return false; // the process is ending: an empty catalogue, names read "MAV_CMD(n)"
    }
    _commandListsLoaded = true;
    auto *self = const_cast<MissionCommandTree *>(this);
    for (ZVRMAVLink::FirmwareClass_t firmwareClass : firmwareClasses) {
        for (ZVRMAVLink::VehicleClass_t vehicleClass : ZVRMAVLink::allVehicleClasses()) {
            const QString overrideFile = source.commandFile(firmwareClass, vehicleClass);
            if (overrideFile.isEmpty()) {
                continue;
            }
            const bool baseFile = firmwareClass == ZVRMAVLink::FirmwareClassGeneric
                                  && vehicleClass == ZVRMAVLink::VehicleClassGeneric;
            _staticCommandTree[firmwareClass][vehicleClass] = new MissionCommandList(overrideFile, baseFile, self);
        }
    }
    return true;
}

MissionCommandList *MissionCommandTree::_commandList(ZVRMAVLink::FirmwareClass_t firmwareClass,
                                                     ZVRMAVLink::VehicleClass_t vehicleClass) const
{
    _loadCommandLists();
    return _staticCommandTree.value(firmwareClass).value(vehicleClass, nullptr);
}

MissionCommandUIInfo *MissionCommandTree::_baseInfo(MAV_CMD command) const
{
    const MissionCommandList *baseList = _commandList(ZVRMAVLink::FirmwareClassGeneric, ZVRMAVLink::VehicleClassGeneric);
    return baseList ? baseList->uiInfoForCommand(command) : nullptr;
}

QString MissionCommandTree::friendlyName(MAV_CMD command) const
{
    const MissionCommandUIInfo *uiInfo = _baseInfo(command);
    return uiInfo ? uiInfo->friendlyName() : QStringLiteral("MAV_CMD(%1)").arg(static_cast<int>(command));
}

QString MissionCommandTree::rawName(MAV_CMD command) const
{
    const MissionCommandUIInfo *uiInfo = _baseInfo(command);
    return uiInfo ? uiInfo->rawName() : QStringLiteral("MAV_CMD(%1)").arg(static_cast<int>(command));
}

bool MissionCommandTree::isLandCommand(MAV_CMD command) const
{
    const MissionCommandUIInfo *uiInfo = _baseInfo(command);
    return uiInfo && uiInfo->isLandCommand();
}

bool MissionCommandTree::isTakeoffCommand(MAV_CMD command) const
{
    const MissionCommandUIInfo *uiInfo = _baseInfo(command);
    return uiInfo && uiInfo->isTakeoffCommand();
}

QList<MAV_CMD> MissionCommandTree::allCommandIds() const
{
    QList<MAV_CMD> ids;
    if (const MissionCommandList *baseList = _commandList(ZVRMAVLink::FirmwareClassGeneric, ZVRMAVLink::VehicleClassGeneric)) {
        for (int id : baseList->commandIdList()) {
            ids.append(static_cast<MAV_CMD>(id));
        }
    }
    return ids;
}

void MissionCommandTree::_classes(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode,
                                  ZVRMAVLink::FirmwareClass_t &firmwareClass, ZVRMAVLink::VehicleClass_t &vehicleClass)
{
    firmwareClass = ZVRMAVLink::firmwareClassFromAutopilot(vehicle->firmwareType());
    vehicleClass = ZVRMAVLink::vehicleClassFromMavType(vehicle->vehicleType());
    if (vehicleClass == ZVRMAVLink::VehicleClassVTOL && vtolMode != ZVRMAVLink::VehicleClassGeneric) {
        vehicleClass = vtolMode;
    }
}

void MissionCommandTree::_mergeCommandList(MissionCommandList *commandList, QMap<int, MissionCommandUIInfo *> &commandSet)
{
    if (!commandList) {
        return;
    }
    for (int command : commandList->commandIdList()) {
        MissionCommandUIInfo *uiInfo = commandList->uiInfoForCommand(command);
        if (!uiInfo) {
            continue;
        }
        if (MissionCommandUIInfo *merged = commandSet.value(command, nullptr)) {
            merged->_overrideInfo(uiInfo);
        } else {
            auto *copy = new MissionCommandUIInfo();
            *copy = *uiInfo;
            commandSet[command] = copy;
        }
    }
}

void MissionCommandTree::_buildAllCommands(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode)
{
    if (!_loadCommandLists()) {
        return; // nothing to merge yet: kept for when the firmware source is known
    }
    ZVRMAVLink::FirmwareClass_t firmwareClass = ZVRMAVLink::FirmwareClassGeneric;
    ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::VehicleClassGeneric;
    _classes(vehicle, vtolMode, firmwareClass, vehicleClass);

    if (_allCommands.contains(firmwareClass) && _allCommands[firmwareClass].contains(vehicleClass)) {
        return;
    }

    QMap<int, MissionCommandUIInfo *> &commandSet = _allCommands[firmwareClass][vehicleClass];
    _mergeCommandList(_commandList(ZVRMAVLink::FirmwareClassGeneric, ZVRMAVLink::VehicleClassGeneric), commandSet);
    if (vehicleClass != ZVRMAVLink::VehicleClassGeneric) {
        _mergeCommandList(_commandList(ZVRMAVLink::FirmwareClassGeneric, vehicleClass), commandSet);
    }
    if (firmwareClass != ZVRMAVLink::FirmwareClassGeneric) {
        _mergeCommandList(_commandList(firmwareClass, ZVRMAVLink::VehicleClassGeneric), commandSet);
        if (vehicleClass != ZVRMAVLink::VehicleClassGeneric) {
            _mergeCommandList(_commandList(firmwareClass, vehicleClass), commandSet);
        }
    }

    QStringList &categories = _availableCategories[firmwareClass][vehicleClass];
    if (vehicle) {
        const QList<MAV_CMD> supported = vehicle->supportedMissionCommands(vehicleClass);
        if (!supported.isEmpty()) {
            for (auto it = commandSet.constBegin(); it != commandSet.constEnd(); ++it) {
                if (supported.contains(static_cast<MAV_CMD>(it.key()))) {
                    const QString category = it.value()->category();
                    if (!categories.contains(category)) {
                        categories.append(category);
                    }
                }
            }
        }
    }
    categories.append(_allCommandsCategory);
}

MissionCommandUIInfo *MissionCommandTree::getUIInfo(VehicleServiceHost *vehicle, ZVRMAVLink::VehicleClass_t vtolMode, MAV_CMD command)
{
    if (!vehicle) {
        return nullptr;
    }
    ZVRMAVLink::FirmwareClass_t firmwareClass = ZVRMAVLink::FirmwareClassGeneric;
    ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::VehicleClassGeneric;
    _classes(vehicle, vtolMode, firmwareClass, vehicleClass);
    _buildAllCommands(vehicle, vtolMode);
    return _allCommands.value(firmwareClass).value(vehicleClass).value(command, nullptr);
}

QStringList MissionCommandTree::categoriesForVehicle(QObject *vehicleObject)
{
    auto *vehicle = dynamic_cast<VehicleServiceHost *>(vehicleObject);
    if (!vehicle) {
        return {};
    }
    ZVRMAVLink::FirmwareClass_t firmwareClass = ZVRMAVLink::FirmwareClassGeneric;
    ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::VehicleClassGeneric;
    _classes(vehicle, ZVRMAVLink::VehicleClassGeneric, firmwareClass, vehicleClass);
    _buildAllCommands(vehicle, ZVRMAVLink::VehicleClassGeneric);
    return _availableCategories.value(firmwareClass).value(vehicleClass);
}

QVariantList MissionCommandTree::getCommandsForCategory(QObject *vehicleObject, const QString &category,
                                                        bool showFlyThroughCommands)
{
    auto *vehicle = dynamic_cast<VehicleServiceHost *>(vehicleObject);
    if (!vehicle) {
        return {};
    }
    ZVRMAVLink::FirmwareClass_t firmwareClass = ZVRMAVLink::FirmwareClassGeneric;
    ZVRMAVLink::VehicleClass_t vehicleClass = ZVRMAVLink::VehicleClassGeneric;
    _classes(vehicle, ZVRMAVLink::VehicleClassGeneric, firmwareClass, vehicleClass);
    _buildAllCommands(vehicle, ZVRMAVLink::VehicleClassGeneric);

    QList<MAV_CMD> supported;
    if (const FirmwareSource &source = _firmwareSource; source.supportedCommands) {
        supported = source.supportedCommands(firmwareClass, vehicleClass);
    }

    QVariantList commands;
    const QMap<int, MissionCommandUIInfo *> commandSet = _allCommands.value(firmwareClass).value(vehicleClass);
    for (auto it = commandSet.constBegin(); it != commandSet.constEnd(); ++it) {
        if (!supported.isEmpty() && !supported.contains(static_cast<MAV_CMD>(it.key()))) {
            continue;
        }
        MissionCommandUIInfo *uiInfo = it.value();
        if (uiInfo->category() != category && category != _allCommandsCategory) {
            continue;
        }
        if (showFlyThroughCommands || !uiInfo->specifiesCoordinate() || uiInfo->isStandaloneCoordinate()) {
            commands.append(QVariant::fromValue(uiInfo));
        }
    }
    return commands;
}

#include "moc_MissionCommandTree.cpp"
