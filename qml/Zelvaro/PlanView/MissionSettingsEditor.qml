import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The settings item (item 0): the planned home altitude, the mission's opening speed and
// camera settings. An edition asking for a simple mission start keeps only the altitude.
ColumnLayout {
    id: _root
    objectName: "missionSettingsEditor"

    property var missionItem: null
    property var editorMap: null

    readonly property bool _simpleStart: !!Zelvaro.corePlugin && !!Zelvaro.corePlugin.options
                                         && Zelvaro.corePlugin.options.showSimpleMissionStart === true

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
        objectName: "missionSettingsSpeedRow"
        visible: !_root._simpleStart && !!_speedSection && !!_speedSection.available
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
        objectName: "missionSettingsCameraSection"
        visible: !_root._simpleStart && !!cameraSection && !!cameraSection.available
    }
}
