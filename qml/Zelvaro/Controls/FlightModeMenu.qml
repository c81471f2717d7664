import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// The vehicle's flight mode; a click offers the vehicle's modes and sets the chosen one.
ZVRLabel {
    id: _root
    text: currentVehicle ? currentVehicle.flightMode : qsTr("N/A")

    property var currentVehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null
    property real mouseAreaLeftMargin: 0

    function _rebuildMenu() {
        while (_menu.count > 0) {
            _menu.takeItem(0).destroy()
        }
        if (!currentVehicle) {
            return
        }
        const modes = currentVehicle.flightModes
        for (let i = 0; i < modes.length; i++) {
            const item = _itemComponent.createObject(_root, { text: modes[i], objectName: "flightModeMenuItem_" + modes[i] })
            _menu.addItem(item)
        }
    }

    onCurrentVehicleChanged: _rebuildMenu()
    Component.onCompleted: _rebuildMenu()

    Connections {
        target: _root.currentVehicle
        ignoreUnknownSignals: true
        function onFlightModesChanged() { _root._rebuildMenu() }
    }

    Component {
        id: _itemComponent
        ZVRMenuItem {
            onTriggered: _root.currentVehicle.flightMode = text
        }
    }

    ZVRMenu {
        id: _menu
        objectName: "flightModeMenu"
        y: _root.height
        x: (_root.width - width) / 2
    }

    MouseArea {
        anchors.fill: parent
        anchors.leftMargin: _root.mouseAreaLeftMargin
        visible: !!_root.currentVehicle && !!_root.currentVehicle.flightModeSetAvailable
        onClicked: _menu.open()
    }
}
