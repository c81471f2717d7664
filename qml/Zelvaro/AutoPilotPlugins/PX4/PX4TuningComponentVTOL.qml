import QtQuick

// A VTOL's hover and forward-flight controller gains and its transitions.
PX4ParameterGroupsPage {
    groups: [
        { title: qsTr("Hover Rate Controller"), params: ["MC_ROLLRATE_P", "MC_ROLLRATE_I", "MC_PITCHRATE_P", "MC_PITCHRATE_I", "MC_YAWRATE_P"] },
        { title: qsTr("Hover Attitude Controller"), params: ["MC_ROLL_P", "MC_PITCH_P", "MC_YAW_P"] },
        { title: qsTr("Forward Flight Rate Controller"), params: ["FW_RR_P", "FW_RR_I", "FW_PR_P", "FW_PR_I", "FW_YR_P"] },
        { title: qsTr("Transition"), params: ["VT_ARSP_TRANS", "VT_F_TRANS_DUR", "VT_B_TRANS_DUR"] }
    ]
}
