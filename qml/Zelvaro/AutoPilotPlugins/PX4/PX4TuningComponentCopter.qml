import QtQuick

// A multirotor's rate, attitude, velocity and position controller gains.
PX4ParameterGroupsPage {
    groups: [
        { title: qsTr("Rate Controller"), params: ["MC_ROLLRATE_P", "MC_ROLLRATE_I", "MC_ROLLRATE_D", "MC_PITCHRATE_P", "MC_PITCHRATE_I", "MC_PITCHRATE_D", "MC_YAWRATE_P", "MC_YAWRATE_I"] },
        { title: qsTr("Attitude Controller"), params: ["MC_ROLL_P", "MC_PITCH_P", "MC_YAW_P"] },
        { title: qsTr("Velocity Controller"), params: ["MPC_XY_VEL_P_ACC", "MPC_XY_VEL_I_ACC", "MPC_XY_VEL_D_ACC", "MPC_Z_VEL_P_ACC", "MPC_Z_VEL_I_ACC"] },
        { title: qsTr("Position Controller"), params: ["MPC_XY_P", "MPC_Z_P"] }
    ]
}
