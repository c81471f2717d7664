import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The map provider and type of the flight map, and the elevation provider.
SettingsFactGroup {
    heading: qsTr("Map Provider")
    keys: ["mapProvider", "mapType", "elevationMapProvider"]
}
