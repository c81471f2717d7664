import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// How closely the path follows the ground; only flown when altitudes are calculated above terrain.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null

    // The value of ZelvaroQmlGlobal.AltitudeFrameCalcAboveTerrain.
    readonly property int _calcAboveTerrain: 3
    readonly property bool _following: missionItem !== null && missionItem.cameraCalc.distanceMode === _calcAboveTerrain

    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: !_root._following
        text: qsTr("Terrain following applies when altitudes are calculated above terrain.")
    }
    LabelledFactTextField {
        objectName: "transectTerrain_tolerance"
        Layout.fillWidth: true
        enabled: _root._following
        label: qsTr("Tolerance")
        fact: _root.missionItem ? _root.missionItem.terrainAdjustTolerance : null
    }
    LabelledFactTextField {
        objectName: "transectTerrain_maxClimbRate"
        Layout.fillWidth: true
        enabled: _root._following
        label: qsTr("Max Climb Rate")
        fact: _root.missionItem ? _root.missionItem.terrainAdjustMaxClimbRate : null
    }
    LabelledFactTextField {
        objectName: "transectTerrain_maxDescentRate"
        Layout.fillWidth: true
        enabled: _root._following
        label: qsTr("Max Descent Rate")
        fact: _root.missionItem ? _root.missionItem.terrainAdjustMaxDescentRate : null
    }
}
