import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The statistics of the status strip: the whole mission and the batteries.
GridLayout {
    id: _root
    objectName: "missionStats"
    columns: 4

    property var missionController: null

    function _value(value, digits, suffix) {
        return value === undefined || value === null || isNaN(value) ? qsTr("N/A") : value.toFixed(digits) + suffix
    }
    function _time(seconds) {
        if (seconds === undefined || isNaN(seconds)) {
            return qsTr("N/A")
        }
        const s = Math.round(seconds)
        return Math.floor(s / 3600) + ":" + String(Math.floor(s / 60) % 60).padStart(2, "0") + ":"
               + String(s % 60).padStart(2, "0")
    }

    ZVRLabel { text: qsTr("Total Mission"); Layout.columnSpan: 4 }
    ZVRLabel { text: qsTr("Distance:") }
    ZVRLabel {
        objectName: "missionStats_distance"
        text: _root.missionController ? _root._value(_root.missionController.missionTotalDistance, 0, " m") : qsTr("N/A")
    }
    ZVRLabel { text: qsTr("Max telem dist:") }
    ZVRLabel {
        text: _root.missionController ? _root._value(_root.missionController.missionMaxTelemetry, 0, " m") : qsTr("N/A")
    }
    ZVRLabel { text: qsTr("Time:") }
    ZVRLabel {
        objectName: "missionStats_time"
        text: _root.missionController ? _root._time(_root.missionController.missionTime) : qsTr("N/A")
    }
    ZVRLabel { text: qsTr("Batteries required:") }
    ZVRLabel {
        text: _root.missionController && _root.missionController.batteriesRequired > 0
              ? _root.missionController.batteriesRequired : qsTr("N/A")
    }
}
