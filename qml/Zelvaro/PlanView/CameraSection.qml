import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The camera section: action with its interval, mode, and gimbal pitch and yaw.
ColumnLayout {
    id: _root
    objectName: "cameraSectionEditor"

    property var cameraSection: null

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Camera")
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        ZVRLabel { text: qsTr("Action") }
        FactComboBox {
            Layout.fillWidth: true
            fact: _root.cameraSection ? _root.cameraSection.cameraAction : null
            indexModel: false
        }
        ZVRLabel { text: qsTr("Time") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root.cameraSection ? _root.cameraSection.cameraPhotoIntervalTime : null
        }
        ZVRLabel { text: qsTr("Distance") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root.cameraSection ? _root.cameraSection.cameraPhotoIntervalDistance : null
        }
        ZVRCheckBox {
            text: qsTr("Mode")
            visible: _root.cameraSection ? !!_root.cameraSection.cameraModeSupported : false
            checked: _root.cameraSection ? !!_root.cameraSection.specifyCameraMode : false
            onClicked: _root.cameraSection.specifyCameraMode = checked
        }
        FactComboBox {
            Layout.fillWidth: true
            visible: _root.cameraSection ? !!_root.cameraSection.cameraModeSupported : false
            fact: _root.cameraSection ? _root.cameraSection.cameraMode : null
            indexModel: false
        }
        ZVRCheckBox {
            text: qsTr("Gimbal")
            checked: _root.cameraSection ? !!_root.cameraSection.specifyGimbal : false
            onClicked: _root.cameraSection.specifyGimbal = checked
        }
        Item { width: 1; height: 1 }
        ZVRLabel { text: qsTr("Pitch") }
        FactTextField {
            Layout.fillWidth: true
            enabled: _root.cameraSection ? !!_root.cameraSection.specifyGimbal : false
            fact: _root.cameraSection ? _root.cameraSection.gimbalPitch : null
        }
        ZVRLabel { text: qsTr("Yaw") }
        FactTextField {
            Layout.fillWidth: true
            enabled: _root.cameraSection ? !!_root.cameraSection.specifyGimbal : false
            fact: _root.cameraSection ? _root.cameraSection.gimbalYaw : null
        }
    }
}
