import QtQuick

// A spacecraft's rate and attitude controller gains.
PX4ParameterGroupsPage {
    groups: [
        { title: qsTr("Rate Controller"), params: ["SC_ROLLRATE_P", "SC_ROLLRATE_I", "SC_PITCHRATE_P", "SC_PITCHRATE_I", "SC_YAWRATE_P", "SC_YAWRATE_I"] },
        { title: qsTr("Attitude Controller"), params: ["SC_ROLL_P", "SC_PITCH_P", "SC_YAW_P"] }
    ]
}
