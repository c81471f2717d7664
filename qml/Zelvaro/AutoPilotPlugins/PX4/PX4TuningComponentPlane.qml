import QtQuick

// A fixed wing's rate and attitude controller gains and its speeds.
PX4ParameterGroupsPage {
    groups: [
        { title: qsTr("Rate Controller"), params: ["FW_RR_P", "FW_RR_I", "FW_RR_FF", "FW_PR_P", "FW_PR_I", "FW_PR_FF", "FW_YR_P", "FW_YR_FF"] },
        { title: qsTr("Attitude Controller"), params: ["FW_R_TC", "FW_P_TC"] },
        { title: qsTr("Speeds"), params: ["FW_AIRSPD_MIN", "FW_AIRSPD_TRIM", "FW_AIRSPD_MAX"] }
    ]
}
