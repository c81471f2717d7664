import QtQuick

// How a multirotor responds: responsiveness, mission speeds, position hold and altitude mode.
PX4ParameterGroupsPage {
    groups: [
        { title: qsTr("Responsiveness"), params: ["SYS_VEHICLE_RESP", "MPC_XY_VEL_ALL", "MPC_Z_VEL_ALL"] },
        { title: qsTr("Mission"), params: ["MIS_TAKEOFF_ALT", "MPC_XY_CRUISE", "MPC_YAWRAUTO_MAX"] },
        { title: qsTr("Position Hold"), params: ["MPC_POS_MODE", "MPC_VEL_MANUAL", "MPC_ACC_HOR", "MPC_XY_VEL_MAX"] },
        { title: qsTr("Altitude Mode"), params: ["MPC_ALT_MODE", "MPC_Z_VEL_MAX_UP", "MPC_Z_VEL_MAX_DN", "MPC_LAND_SPEED"] }
    ]
}
