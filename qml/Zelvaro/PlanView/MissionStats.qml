import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// The statistics of the status strip: the selected waypoint, the whole mission and the batteries.
RowLayout {
    id: _root
    objectName: "missionStats"
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property var missionController: null

    readonly property var _units: Zelvaro.unitsConversion ? Zelvaro.unitsConversion : null

    // Metres in the units the user chose, with their name in the interface's language.
    function _distance(meters, digits) {
        return _units ? Logic.figureText(_units.metersToAppSettingsHorizontalDistanceUnits(meters), digits,
                                         " " + _units.appSettingsHorizontalDistanceUnitsString)
                      : Logic.figureText(meters, digits, " m")
    }
    function _height(meters, digits) {
        return _units ? Logic.figureText(_units.metersToAppSettingsVerticalDistanceUnits(meters), digits,
                                         " " + _units.appSettingsVerticalDistanceUnitsString)
                      : Logic.figureText(meters, digits, " m")
    }

    readonly property var _item: missionController ? missionController.currentPlanViewItem : null
    // Re-read whenever the item's leg changes; the item's own properties drive the binding.
    readonly property var _selected: Logic.selectedWaypointFigures(_item ? {
        sequenceNumber: _item.sequenceNumber,
        specifiesCoordinate: _item.specifiesCoordinate,
        altDifference: _item.altDifference,
        azimuth: _item.azimuth,
        distance: _item.distance,
        missionVehicleYaw: _item.missionVehicleYaw
    } : null)

    function _time(seconds) {
        if (seconds === undefined || !isFinite(seconds)) {
            return qsTr("N/A")
        }
        const s = Math.round(seconds)
        return Math.floor(s / 3600) + ":" + String(Math.floor(s / 60) % 60).padStart(2, "0") + ":"
               + String(s % 60).padStart(2, "0")
    }

    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: 0

        ZVRLabel { text: qsTr("Selected Waypoint"); font.bold: true; Layout.columnSpan: 2 }
        ZVRLabel { text: qsTr("Alt diff:") }
        ZVRLabel { objectName: "missionStats_altDiff"; text: _root._height(_root._selected.altDifference, 1) }
        ZVRLabel { text: qsTr("Azimuth:") }
        ZVRLabel { objectName: "missionStats_azimuth"; text: Logic.figureText(_root._selected.azimuth, 0, "\u00b0") }
        ZVRLabel { text: qsTr("Dist prev WP:") }
        ZVRLabel { objectName: "missionStats_distPrev"; text: _root._distance(_root._selected.distance, 1) }
        ZVRLabel { text: qsTr("Gradient:") }
        ZVRLabel { objectName: "missionStats_gradient"; text: Logic.figureText(_root._selected.gradient, 1, "\u00b0") }
        ZVRLabel { text: qsTr("Heading:") }
        ZVRLabel { objectName: "missionStats_heading"; text: Logic.figureText(_root._selected.heading, 0, "\u00b0") }
    }

    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: 0

        ZVRLabel { text: qsTr("Total Mission"); font.bold: true; Layout.columnSpan: 2 }
        ZVRLabel { text: qsTr("Distance:") }
        ZVRLabel {
            objectName: "missionStats_distance"
            text: _root.missionController ? _root._distance(_root.missionController.missionTotalDistance, 0) : qsTr("N/A")
        }
        ZVRLabel { text: qsTr("Max telem dist:") }
        ZVRLabel {
            objectName: "missionStats_maxTelemetry"
            text: _root.missionController ? _root._distance(_root.missionController.missionMaxTelemetry, 0) : qsTr("N/A")
        }
        ZVRLabel { text: qsTr("Time:") }
        ZVRLabel {
            objectName: "missionStats_time"
            text: _root.missionController ? _root._time(_root.missionController.missionTime) : qsTr("N/A")
        }
    }

    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: 0

        ZVRLabel { text: qsTr("Battery"); font.bold: true; Layout.columnSpan: 2 }
        ZVRLabel { text: qsTr("Batteries required:") }
        ZVRLabel {
            objectName: "missionStats_batteries"
            text: _root.missionController && _root.missionController.batteriesRequired > 0
                  ? _root.missionController.batteriesRequired : qsTr("N/A")
        }
    }

    Item { Layout.fillWidth: true }
}
