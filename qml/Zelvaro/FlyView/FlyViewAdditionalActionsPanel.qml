import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The additional-actions drop panel: built-in actions, the edition's, then the user's MAVLink actions.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var guidedController
    property var builtInList
    property var customList
    property var mavlinkActions
    property var activeVehicle
    // Set by the tool strip's drop panel when it loads this page.
    property var dropPanel

    function _hide() {
        if (dropPanel) {
            dropPanel.hide()
        }
    }

    Repeater {
        model: (_root.builtInList ? _root.builtInList.model : []).concat(_root.customList ? _root.customList.model : [])

        ZVRButton {
            required property var modelData
            Layout.fillWidth: true
            text: modelData.title
            visible: modelData.visible
            onClicked: {
                _root._hide()
                _root.guidedController.confirmAction(modelData.action)
            }
        }
    }

    Repeater {
        model: _root.activeVehicle && _root.mavlinkActions ? _root.mavlinkActions.actions : null

        ZVRButton {
            required property var object
            Layout.fillWidth: true
            text: object.label
            onClicked: {
                _root._hide()
                object.sendTo(_root.activeVehicle)
            }
        }
    }
}
