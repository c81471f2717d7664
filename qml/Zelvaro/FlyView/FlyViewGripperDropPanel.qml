import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// Release, grab and hold of the vehicle's gripper, each held to confirm.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var vehicle: null
    // Set by the tool strip's drop panel when it loads this page.
    property var dropPanel: null

    // MAVLink GRIPPER_ACTIONS.
    readonly property int gripperActionRelease: 0
    readonly property int gripperActionGrab: 1
    readonly property int gripperActionHold: 2

    function sendAction(action) {
        if (vehicle) {
            vehicle.sendGripperAction(action)
        }
        if (dropPanel) {
            dropPanel.hide()
        }
    }

    ZVRLabel {
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Gripper")
    }

    ZVRDelayButton {
        objectName: "gripperRelease"
        Layout.fillWidth: true
        text: qsTr("Release")
        onActivated: _root.sendAction(_root.gripperActionRelease)
    }

    ZVRDelayButton {
        objectName: "gripperGrab"
        Layout.fillWidth: true
        text: qsTr("Grab")
        onActivated: _root.sendAction(_root.gripperActionGrab)
    }

    ZVRDelayButton {
        objectName: "gripperHold"
        Layout.fillWidth: true
        text: qsTr("Hold")
        onActivated: _root.sendAction(_root.gripperActionHold)
    }
}
