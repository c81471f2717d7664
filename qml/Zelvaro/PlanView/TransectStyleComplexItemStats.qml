import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// What a transect pattern amounts to: area, photos, time between them and distance.
GridLayout {
    id: _root
    columns: 2
    columnSpacing: ScreenTools.defaultFontPixelWidth
    rowSpacing: 0

    property var missionItem: null

    readonly property bool _ready: missionItem !== null

    ZVRLabel { text: qsTr("Survey Area") }
    ZVRLabel {
        objectName: "transectStats_area"
        // A number given to arg() reads 5.1e+06 from a million on: whole metres go as text.
        text: _root._ready ? qsTr("%1 m²").arg(String(Math.round(_root.missionItem.coveredArea))) : "-"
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
              ? qsTr("%1 m").arg(String(Math.round(_root.missionItem.complexDistance))) : "-"
    }
}
