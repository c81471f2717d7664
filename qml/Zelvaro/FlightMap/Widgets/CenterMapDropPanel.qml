import QtQuick
import QtQuick.Layouts
import QtPositioning

import Zelvaro
import Zelvaro.Controls

// The centring entries as a column inside a drop panel, acting through MapFitFunctions.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 0.5

    property var map: null
    property var fitFunctions: null
    property bool showMission: true
    property bool showAllItems: true

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    function _hidePanel() {
        if (typeof dropPanel !== "undefined" && dropPanel) {
            dropPanel.hide()
        }
    }

    ZVRLabel { text: qsTr("Center map on:") }
    ZVRButton {
        objectName: "panelMission"
        text: qsTr("Mission")
        Layout.fillWidth: true
        visible: _root.showMission
        onClicked: { _root._hidePanel(); _root.fitFunctions.fitMapViewportToMissionItems() }
    }
    ZVRButton {
        objectName: "panelAllItems"
        text: qsTr("All items")
        Layout.fillWidth: true
        visible: _root.showAllItems
        onClicked: { _root._hidePanel(); _root.fitFunctions.fitMapViewportToAllItems() }
    }
    ZVRButton {
        objectName: "panelHome"
        text: qsTr("Home")
        Layout.fillWidth: true
        onClicked: { _root._hidePanel(); _root.map.center = _root.fitFunctions.fitHomePosition() }
    }
    ZVRButton {
        objectName: "panelVehicle"
        text: qsTr("Vehicle")
        Layout.fillWidth: true
        enabled: !!_root._activeVehicle && !!_root._activeVehicle.coordinate && _root._activeVehicle.coordinate.isValid
        onClicked: { _root._hidePanel(); _root.map.center = _root._activeVehicle.coordinate }
    }
    ZVRButton {
        objectName: "panelCurrentLocation"
        text: qsTr("Current Location")
        Layout.fillWidth: true
        enabled: !!(_root.map && _root.map.gcsPosition && _root.map.gcsPosition.isValid)
        onClicked: { _root._hidePanel(); _root.map.center = _root.map.gcsPosition }
    }
    ZVRButton {
        objectName: "panelSpecifiedLocation"
        text: qsTr("Specified Location")
        Layout.fillWidth: true
        onClicked: { _root._hidePanel(); _root.map.centerToSpecifiedLocation() }
    }
}
