#include "MissionPlanFile.h"

#include "AppSettings.h"
#include "BoundedLineReader.h"
#include "CameraSection.h"
#include "ComplexMissionItem.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"
#include "MissionCommandTree.h"
#include "MissionController.h"
#include "MissionItem.h"
#include "MissionSettingsItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "SimpleMissionItem.h"
#include "SpeedSection.h"
#include "TakeoffMissionItem.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QTextStream>

#include <cmath>
#include <limits>

ZVR_DECLARE_LOGGING_CATEGORY(MissionControllerLog)

namespace {

constexpr const char *kMissionFileVersionKey = "version";
constexpr const char *kMissionFileItemsKey = "items";
constexpr const char *kMissionFilePlannedHomeKey = "plannedHomePosition";
constexpr const char *kMissionFileFirmwareTypeKey = "firmwareType";
constexpr const char *kMissionFileVehicleTypeKey = "vehicleType";
constexpr const char *kMissionFileCruiseSpeedKey = "cruiseSpeed";
constexpr const char *kMissionFileHoverSpeedKey = "hoverSpeed";
constexpr const char *kMissionFileAltitudeModeKey = "globalPlanAltitudeMode";
constexpr const char *kMissionFileSimpleItemType = "SimpleItem";
constexpr int kMissionFileVersion = 2;

} // namespace

MissionPlanFile::MissionPlanFile(MissionController *controller)
    : _controller(controller)
{
}

void MissionPlanFile::save(QJsonObject &json) const
{
    json[QLatin1String(kMissionFileVersionKey)] = kMissionFileVersion;

    QmlObjectListModel *visualItems = _controller->visualItems();
    auto *settingsItem = visualItems->value<MissionSettingsItem>(0);
    if (!settingsItem) {
        qWarning() << "First item is not MissionSettingsItem";
        return;
    }

    Vehicle *controllerVehicle = _controller->masterController()->controllerVehicle();
    QJsonValue coordinateValue;
    GeoJsonHelper::saveGeoCoordinate(settingsItem->coordinate(), true /* writeAltitude */, coordinateValue);
    json[QLatin1String(kMissionFilePlannedHomeKey)] = coordinateValue;
    json[QLatin1String(kMissionFileFirmwareTypeKey)] = int(controllerVehicle->firmwareType());
    json[QLatin1String(kMissionFileVehicleTypeKey)] = int(controllerVehicle->vehicleType());
    json[QLatin1String(kMissionFileCruiseSpeedKey)] = controllerVehicle->defaultCruiseSpeed();
    json[QLatin1String(kMissionFileHoverSpeedKey)] = controllerVehicle->defaultHoverSpeed();
    json[QLatin1String(kMissionFileAltitudeModeKey)] = int(_controller->globalAltitudeFrame());

    QJsonArray items;
    for (int i = 0; i < visualItems->count(); ++i) {
        visualItems->value<VisualMissionItem>(i)->save(items);
    }
    json[QLatin1String(kMissionFileItemsKey)] = items;
}

void MissionPlanFile::_takeFileVehicleTypes(int firmwareType, int vehicleType)
{
    _controller->_stopFollowingOfflineSettings();
    Vehicle *controllerVehicle = _controller->masterController()->controllerVehicle();
    controllerVehicle->_offlineFirmwareTypeSettingChanged(firmwareType);
    controllerVehicle->_offlineVehicleTypeSettingChanged(vehicleType);
}

bool MissionPlanFile::loadJson(const QJsonObject &json, QmlObjectListModel *visualItems, QString &errorString)
{
    static const QList<JsonParsing::KeyValidateInfo> s_missionFileKeyInfo = {
        {kMissionFilePlannedHomeKey, QJsonValue::Array, true},
        {kMissionFileItemsKey, QJsonValue::Array, true},
        {kMissionFileFirmwareTypeKey, QJsonValue::Double, true},
        {kMissionFileVehicleTypeKey, QJsonValue::Double, false},
        {kMissionFileCruiseSpeedKey, QJsonValue::Double, false},
        {kMissionFileHoverSpeedKey, QJsonValue::Double, false},
        {kMissionFileAltitudeModeKey, QJsonValue::Double, false},
    };
    if (!JsonParsing::validateKeys(json, s_missionFileKeyInfo, errorString)) {
        return false;
    }

    _controller->setGlobalAltitudeFrame(PlanAltitude::AltitudeFrameMixed);

    PlanMasterController *masterController = _controller->masterController();
    const bool flyView = _controller->flyView();
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    const int firmwareType = json.value(QLatin1String(kMissionFileFirmwareTypeKey)).toInt();
    const bool hasVehicleType = json.contains(QLatin1String(kMissionFileVehicleTypeKey));
    const int vehicleType = hasVehicleType ? json.value(QLatin1String(kMissionFileVehicleTypeKey)).toInt()
                                           : appSettings->offlineEditingVehicleClass()->rawValue().toInt();
    if (masterController->offline()) {
        appSettings->offlineEditingFirmwareClass()->setRawValue(
            int(ZVRMAVLink::firmwareClassFromAutopilot(static_cast<MAV_AUTOPILOT>(firmwareType))));
        if (hasVehicleType) {
            appSettings->offlineEditingVehicleClass()->setRawValue(
                int(ZVRMAVLink::vehicleClassFromMavType(static_cast<MAV_TYPE>(vehicleType))));
        }
    }
    _takeFileVehicleTypes(firmwareType, vehicleType);

    // A speed of zero or less would make every time estimate meaningless, so it is not kept.
    const double cruiseSpeed = json.value(QLatin1String(kMissionFileCruiseSpeedKey)).toDouble(0.0);
    if (cruiseSpeed > 0.0) {
        appSettings->offlineEditingCruiseSpeed()->setRawValue(cruiseSpeed);
    }
    const double hoverSpeed = json.value(QLatin1String(kMissionFileHoverSpeedKey)).toDouble(0.0);
    if (hoverSpeed > 0.0) {
        appSettings->offlineEditingHoverSpeed()->setRawValue(hoverSpeed);
    }
    if (json.contains(QLatin1String(kMissionFileAltitudeModeKey))) {
        const int mode = json.value(QLatin1String(kMissionFileAltitudeModeKey)).toInt();
        if (mode >= PlanAltitude::AltitudeFrameMixed && mode <= PlanAltitude::AltitudeFrameNone) {
            _controller->setGlobalAltitudeFrame(static_cast<PlanAltitude::AltitudeFrame>(mode));
        }
    }

    QGeoCoordinate plannedHome;
    if (!GeoJsonHelper::loadGeoCoordinate(json.value(QLatin1String(kMissionFilePlannedHomeKey)), true, plannedHome,
                                          errorString)) {
        return false;
    }
    auto *settingsItem = new MissionSettingsItem(masterController, flyView);
    settingsItem->setCoordinate(plannedHome);
    // The home item takes its altitude from this Fact, not from the coordinate.
    settingsItem->setGivenAltitude(plannedHome.altitude());
    visualItems->insert(0, settingsItem);
    qCDebug(MissionControllerLog) << "_loadJsonMissionFile items:home"
                                  << json.value(QLatin1String(kMissionFileItemsKey)).toArray().count() << plannedHome;

    const QJsonArray items = json.value(QLatin1String(kMissionFileItemsKey)).toArray();
    int nextSequenceNumber = 1;
    for (int i = 0; i < items.count(); ++i) {
        if (!items[i].isObject()) {
            errorString = QCoreApplication::translate("MissionController", "Mission item %1 is not an object")
                              .arg(i);
            return false;
        }
        const QJsonObject itemObject = items[i].toObject();
        static const QList<JsonParsing::KeyValidateInfo> s_missionFileItemKeyInfo = {
            {"type", QJsonValue::String, true},
        };
        if (!JsonParsing::validateKeys(itemObject, s_missionFileItemKeyInfo, errorString)) {
            return false;
        }
        const QString itemType = itemObject.value(QLatin1String("type")).toString();
        if (itemType == QLatin1String(kMissionFileSimpleItemType)) {
            auto *simpleItem = new SimpleMissionItem(masterController, flyView, true /* forLoad */);
            if (!simpleItem->load(itemObject, nextSequenceNumber, errorString)) {
                delete simpleItem;
                return false;
            }
            SimpleMissionItem *item = simpleItem;
            if (MissionCommandTree::instance()->isTakeoffCommand(static_cast<MAV_CMD>(simpleItem->command()))) {
                auto *takeoffItem = new TakeoffMissionItem(masterController, flyView, settingsItem, true);
                const bool loaded = takeoffItem->load(itemObject, nextSequenceNumber, errorString);
                delete simpleItem;
                if (!loaded) {
                    delete takeoffItem;
                    return false;
                }
                takeoffItem->setWizardMode(false);
                item = takeoffItem;
            }
            nextSequenceNumber = item->sequenceNumber() + item->cameraSection()->itemCount()
                                 + item->speedSection()->itemCount() + 1;
            visualItems->append(item);
        } else if (itemType == QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue)) {
            ComplexMissionItem *complexItem = ComplexMissionItem::createFromJson(
                itemObject, masterController, flyView, nextSequenceNumber, errorString);
            if (!complexItem) {
                return false;
            }
            nextSequenceNumber = complexItem->lastSequenceNumber() + 1;
            visualItems->append(complexItem);
        } else {
            errorString = QCoreApplication::translate("MissionController", "Unknown item type: %1").arg(itemType);
            return false;
        }
    }

    // Jumps name their target by its doJumpId; the list knows it by sequence number.
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *jumpItem = visualItems->value<SimpleMissionItem>(i);
        if (!jumpItem || jumpItem->command() != MAV_CMD_DO_JUMP) {
            continue;
        }
        const double targetValue = jumpItem->missionItem().param1();
        // A target no int can hold names no item (and converting it would be undefined).
        const bool inRange = std::isfinite(targetValue) && targetValue >= double(std::numeric_limits<int>::min())
                             && targetValue <= double(std::numeric_limits<int>::max());
        const int targetId = inRange ? int(targetValue) : -1;
        bool found = false;
        for (int j = 0; j < visualItems->count(); ++j) {
            auto *target = visualItems->value<SimpleMissionItem>(j);
            if (target && target->missionItem().doJumpId() == targetId) {
                jumpItem->missionItem().setParam1(target->sequenceNumber());
                found = true;
                break;
            }
        }
        if (!found) {
            errorString =
                QCoreApplication::translate("MissionController", "Could not find doJumpId: %1").arg(targetId);
            return false;
        }
    }
    return true;
}

bool MissionPlanFile::loadText(QIODevice &device, QmlObjectListModel *visualItems, QString &errorString)
{
    const QString corrupted = QCoreApplication::translate("MissionController", "The mission file is corrupted.");
    BoundedLineReader reader(device);
    QString headerLine;
    reader.readLine(headerLine);
    if (reader.hasError()) {
        errorString = reader.errorString();
        return false;
    }
    const QStringList header = headerLine.split(QLatin1Char(' '));
    // Other tools put their own tag before "WPL 110" and write the same lines, so any tag
    // reads; "120", with its jump numbering, is only ever ours.
    const bool versionOk =
        header.count() == 3 && header[1] == QLatin1String("WPL")
        && ((header[2] == QLatin1String("110") && !header[0].isEmpty())
            || (header[2] == QLatin1String("120") && header[0] == QLatin1String("ZVR")));
    if (!versionOk) {
        errorString = QCoreApplication::translate("MissionController",
                                                  "The mission file is not compatible with this version of %1.")
                          .arg(QCoreApplication::applicationName());
        return false;
    }
    const bool homeLine = header[2] == QLatin1String("110");

    // The item lines, without the blank and comment ("#") lines other tools write; read whole
    // before any item is made, so a fence or rally file is refused before it becomes a mission.
    QStringList lines;
    QString line;
    while (reader.readLine(line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        MissionItem item;
        QTextStream lineStream(&line, QIODevice::ReadOnly);
        if (!item.load(lineStream)) {
            errorString = corrupted;
            return false;
        }
        const int command = item.command();
        if (command >= MAV_CMD_NAV_FENCE_RETURN_POINT && command <= MAV_CMD_NAV_FENCE_CIRCLE_EXCLUSION) {
            errorString = QCoreApplication::translate("MissionController",
                                                      "This file holds a geofence, not a mission.");
            return false;
        }
        if (command == MAV_CMD_NAV_RALLY_POINT) {
            errorString = QCoreApplication::translate("MissionController",
                                                      "This file holds rally points, not a mission.");
            return false;
        }
        lines.append(line);
    }
    if (reader.hasError()) {
        errorString = reader.errorString();
        return false;
    }
    PlanMasterController *masterController = _controller->masterController();
    const bool flyView = _controller->flyView();
    MissionSettingsItem *settingsItem = _controller->_addMissionSettings(visualItems);
    qsizetype next = 0;
    if (homeLine && next < lines.size()) {
        SimpleMissionItem homeItem(masterController, flyView, true /* forLoad */);
        QTextStream lineStream(&lines[next++], QIODevice::ReadOnly);
        if (!homeItem.load(lineStream)) {
            errorString = corrupted;
            return false;
        }
        // The line's own altitude: the item keeps its altitude apart from its coordinate.
        const MissionItem &home = homeItem.missionItem();
        settingsItem->setCoordinate(QGeoCoordinate(home.param5(), home.param6(), home.param7()));
        settingsItem->setGivenAltitude(home.param7());
    }
    for (; next < lines.size(); ++next) {
        QString &itemLine = lines[next];
        MissionItem probe;
        QTextStream probeStream(&itemLine, QIODevice::ReadOnly);
        probe.load(probeStream);
        // A takeoff is read as a plan file reads it: its position is the file's, and the
        // planned home stays the file's home line.
        SimpleMissionItem *item = nullptr;
        if (MissionCommandTree::instance()->isTakeoffCommand(probe.command())) {
            item = new TakeoffMissionItem(masterController, flyView, settingsItem, true /* forLoad */);
        } else {
            item = new SimpleMissionItem(masterController, flyView, true /* forLoad */);
        }
        QTextStream lineStream(&itemLine, QIODevice::ReadOnly);
        if (!item->load(lineStream)) {
            delete item;
            errorString = corrupted;
            return false;
        }
        visualItems->append(item);
    }

    if (!homeLine) {
        // Version 120 numbered jump targets from zero, without the home line.
        for (int i = 1; i < visualItems->count(); ++i) {
            auto *item = visualItems->value<SimpleMissionItem>(i);
            if (item && item->command() == MAV_CMD_DO_JUMP) {
                const double target = item->missionItem().param1();
                item->missionItem().setParam1(std::isfinite(target) ? std::trunc(target) + 1 : target);
            }
        }
    }
    return true;
}
