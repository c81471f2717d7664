import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Vehicle configuration: for now the parameters panel alone.
Rectangle {
    id: _root
    color: _palette.window

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function showParametersPanel() {
        _panelLoader.source = "qrc:/qml/Zelvaro/VehicleSetup/SetupParameterEditor.qml"
    }

    Loader {
        id: _panelLoader
        objectName: "vehicleConfigPanelLoader"
        anchors.fill: parent
        source: "qrc:/qml/Zelvaro/VehicleSetup/SetupParameterEditor.qml"
    }
}
