import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The settings item (item 0): the planned home altitude, the mission's opening speed and
// camera settings.
ColumnLayout {
    id: _root
    objectName: "missionSettingsEditor"

    property var missionItem: null
    property var editorMap: null

    RowLayout {
        Layout.fillWidth: true
        visible: !!_root.missionItem && !!_root.missionItem.plannedHomePositionAltitude
        ZVRLabel { text: qsTr("Launch altitude") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root.missionItem ? _root.missionItem.plannedHomePositionAltitude : null
        }
    }
    RowLayout {
        readonly property var _speedSection: _root.missionItem ? _root.missionItem.speedSection : null
        visible: !!_speedSection && !!_speedSection.available
        Layout.fillWidth: true
        ZVRCheckBox {
            text: qsTr("Flight Speed")
            checked: parent._speedSection ? !!parent._speedSection.specifyFlightSpeed : false
            onClicked: parent._speedSection.specifyFlightSpeed = checked
        }
        FactTextField {
            Layout.fillWidth: true
            fact: parent._speedSection ? parent._speedSection.flightSpeed : null
        }
    }
    CameraSection {
        Layout.fillWidth: true
        cameraSection: _root.missionItem ? _root.missionItem.cameraSection : null
        visible: !!cameraSection && !!cameraSection.available
    }
}
