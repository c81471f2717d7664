import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The corridor scan's editor: width and entry point, its camera, then the shared transect
// settings and statistics.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Corridor")
    }
    LabelledFactTextField {
        objectName: "corridorEditor_width"
        Layout.fillWidth: true
        label: qsTr("Width")
        fact: _root.missionItem ? _root.missionItem.corridorWidth : null
    }
    ZVRButton {
        objectName: "corridorEditor_rotateEntry"
        text: qsTr("Rotate Entry Point")
        enabled: _root.missionItem !== null
        onClicked: _root.missionItem.rotateEntryPoint()
    }

    CameraCalcCamera {
        Layout.fillWidth: true
        cameraCalc: _root.missionItem ? _root.missionItem.cameraCalc : null
    }
    CameraCalcGrid {
        Layout.fillWidth: true
        cameraCalc: _root.missionItem ? _root.missionItem.cameraCalc : null
        vehicle: _root.missionItem && _root.missionItem.masterController
                 ? _root.missionItem.masterController.controllerVehicle : null
    }

    TransectStyleComplexItemEditor {
        Layout.fillWidth: true
        missionItem: _root.missionItem
    }
}
