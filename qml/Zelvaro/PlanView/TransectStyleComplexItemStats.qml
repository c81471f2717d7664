import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// What a transect pattern amounts to: area, photos, time between them and distance.
GridLayout {
    id: _root
    columns: 2
    columnSpacing: ScreenTools.defaultFontPixelWidth
    rowSpacing: 0

    property var missionItem: null

    readonly property bool _ready: missionItem !== null
    readonly property var _units: Zelvaro.unitsConversion ? Zelvaro.unitsConversion : null

    // A figure in the units the user chose. toFixed, not arg() of a number: that reads 5.1e+06
    // from a million on. Whole units from 100 up, two decimals below (hectares, acres).
    function _number(value) {
        return Number(value).toFixed(Math.abs(value) >= 100 ? 0 : 2)
    }
    function _area(squareMeters) {
        return _units ? _number(_units.squareMetersToAppSettingsAreaUnits(squareMeters)) + " "
                        + _units.appSettingsAreaUnitsString.replace("^2", "²")
                      : qsTr("%1 m²").arg(_number(squareMeters))
    }
    function _distance(meters) {
        return _units ? _number(_units.metersToAppSettingsHorizontalDistanceUnits(meters)) + " "
                        + _units.appSettingsHorizontalDistanceUnitsString
                      : qsTr("%1 m").arg(_number(meters))
    }

    ZVRLabel { text: qsTr("Survey Area") }
    ZVRLabel {
        objectName: "transectStats_area"
        text: _root._ready ? _root._area(_root.missionItem.coveredArea) : "-"
    }
    ZVRLabel { text: qsTr("Photo Count") }
    ZVRLabel {
        objectName: "transectStats_shots"
        text: _root._ready ? String(_root.missionItem.cameraShots) : "-"
    }
    ZVRLabel { text: qsTr("Photo Interval") }
    ZVRLabel {
        objectName: "transectStats_interval"
        text: _root._ready && _root.missionItem.timeBetweenShots > 0
              ? qsTr("%1 secs").arg(_root.missionItem.timeBetweenShots.toFixed(1)) : "-"
    }
    ZVRLabel { text: qsTr("Distance") }
    ZVRLabel {
        objectName: "transectStats_distance"
        text: _root._ready && !isNaN(_root.missionItem.complexDistance)
              ? _root._distance(_root.missionItem.complexDistance) : "-"
    }
}
