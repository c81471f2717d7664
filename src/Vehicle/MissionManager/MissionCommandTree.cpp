#include "MissionCommandTree.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(MissionCommandTreeLog, "MissionManager.MissionCommandTree")

namespace {
MissionCommandTree *s_instance = nullptr;
}

MissionCommandTree *MissionCommandTree::instance()
{
    if (!s_instance) {
        s_instance = new MissionCommandTree();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

MissionCommandTree::MissionCommandTree(QObject *parent)
    : QObject(parent)
{
}


namespace {

struct CommandNames {
    int command;
    const char *rawName;
    const char *friendlyName;
};

// The commands the vehicle core itself sends; the full catalogue comes with the mission editor.
constexpr CommandNames kCommandNames[] = {
    {16, "MAV_CMD_NAV_WAYPOINT", QT_TRANSLATE_NOOP("MissionCommandTree", "Waypoint")},
    {20, "MAV_CMD_NAV_RETURN_TO_LAUNCH", QT_TRANSLATE_NOOP("MissionCommandTree", "Return")},
    {21, "MAV_CMD_NAV_LAND", QT_TRANSLATE_NOOP("MissionCommandTree", "Land")},
    {22, "MAV_CMD_NAV_TAKEOFF", QT_TRANSLATE_NOOP("MissionCommandTree", "Takeoff")},
    {34, "MAV_CMD_DO_ORBIT", QT_TRANSLATE_NOOP("MissionCommandTree", "Orbit")},
    {176, "MAV_CMD_DO_SET_MODE", QT_TRANSLATE_NOOP("MissionCommandTree", "Set mode")},
    {178, "MAV_CMD_DO_CHANGE_SPEED", QT_TRANSLATE_NOOP("MissionCommandTree", "Change speed")},
    {179, "MAV_CMD_DO_SET_HOME", QT_TRANSLATE_NOOP("MissionCommandTree", "Set home")},
    {183, "MAV_CMD_DO_SET_SERVO", QT_TRANSLATE_NOOP("MissionCommandTree", "Set servo")},
    {192, "MAV_CMD_DO_REPOSITION", QT_TRANSLATE_NOOP("MissionCommandTree", "Reposition")},
    {193, "MAV_CMD_DO_PAUSE_CONTINUE", QT_TRANSLATE_NOOP("MissionCommandTree", "Pause/Continue")},
    {195, "MAV_CMD_DO_SET_ROI_LOCATION", QT_TRANSLATE_NOOP("MissionCommandTree", "Region of interest")},
    {197, "MAV_CMD_DO_SET_ROI_NONE", QT_TRANSLATE_NOOP("MissionCommandTree", "Cancel region of interest")},
    {201, "MAV_CMD_DO_SET_ROI", QT_TRANSLATE_NOOP("MissionCommandTree", "Region of interest")},
    {209, "MAV_CMD_DO_MOTOR_TEST", QT_TRANSLATE_NOOP("MissionCommandTree", "Motor test")},
    {212, "MAV_CMD_DO_AUTOTUNE_ENABLE", QT_TRANSLATE_NOOP("MissionCommandTree", "Autotune")},
    {224, "MAV_CMD_DO_SET_MISSION_CURRENT", QT_TRANSLATE_NOOP("MissionCommandTree", "Set current mission item")},
    {241, "MAV_CMD_PREFLIGHT_CALIBRATION", QT_TRANSLATE_NOOP("MissionCommandTree", "Calibration")},
    {245, "MAV_CMD_PREFLIGHT_STORAGE", QT_TRANSLATE_NOOP("MissionCommandTree", "Store parameters")},
    {246, "MAV_CMD_PREFLIGHT_REBOOT_SHUTDOWN", QT_TRANSLATE_NOOP("MissionCommandTree", "Reboot/Shutdown")},
    {300, "MAV_CMD_MISSION_START", QT_TRANSLATE_NOOP("MissionCommandTree", "Mission start")},
    {400, "MAV_CMD_COMPONENT_ARM_DISARM", QT_TRANSLATE_NOOP("MissionCommandTree", "Arm/Disarm")},
    {401, "MAV_CMD_RUN_PREARM_CHECKS", QT_TRANSLATE_NOOP("MissionCommandTree", "Run prearm checks")},
    {410, "MAV_CMD_GET_HOME_POSITION", QT_TRANSLATE_NOOP("MissionCommandTree", "Get home position")},
    {511, "MAV_CMD_SET_MESSAGE_INTERVAL", QT_TRANSLATE_NOOP("MissionCommandTree", "Set message interval")},
    {512, "MAV_CMD_REQUEST_MESSAGE", QT_TRANSLATE_NOOP("MissionCommandTree", "Request message")},
    {519, "MAV_CMD_REQUEST_PROTOCOL_VERSION", QT_TRANSLATE_NOOP("MissionCommandTree", "Request protocol version")},
    {520, "MAV_CMD_REQUEST_AUTOPILOT_CAPABILITIES", QT_TRANSLATE_NOOP("MissionCommandTree", "Request autopilot capabilities")},
    {2000, "MAV_CMD_IMAGE_START_CAPTURE", QT_TRANSLATE_NOOP("MissionCommandTree", "Take photo")},
    {2600, "MAV_CMD_CONTROL_HIGH_LATENCY", QT_TRANSLATE_NOOP("MissionCommandTree", "High latency control")},
};

const CommandNames *findCommandNames(int command)
{
    for (const CommandNames &names : kCommandNames) {
        if (names.command == command) {
            return &names;
        }
    }
    return nullptr;
}

} // namespace

QString MissionCommandTree::rawName(int command) const
{
    const CommandNames *names = findCommandNames(command);
    return names ? QString::fromLatin1(names->rawName) : QStringLiteral("MAV_CMD(%1)").arg(command);
}

QString MissionCommandTree::friendlyName(int command) const
{
    const CommandNames *names = findCommandNames(command);
    return names ? QCoreApplication::translate("MissionCommandTree", names->friendlyName)
                 : QStringLiteral("MAV_CMD(%1)").arg(command);
}
