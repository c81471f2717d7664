import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The map provider and type of the flight map, the elevation provider and its service.
SettingsFactGroup {
    heading: qsTr("Map Provider")
    keys: ["mapProvider", "mapType", "elevationMapProvider", "elevationServiceUrl"]

    ZVRLabel {
        objectName: "elevationServiceHelp"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Terrain heights for Set Home, terrain following and the plan view's terrain profile come from the elevation service. Enter its base address (https://…; plain http only to this computer). While it is empty there are no terrain heights.")
    }
}
