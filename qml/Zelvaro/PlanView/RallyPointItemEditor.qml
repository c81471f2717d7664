import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// One rally point: its position and a delete button.
RowLayout {
    id: _root
    objectName: "rallyPointItemEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _rally: planMasterController ? planMasterController.rallyPointController : null

    ZVRLabel {
        Layout.fillWidth: true
        text: _root.object && _root.object.coordinate
              ? qsTr("%1, %2").arg(_root.object.coordinate.latitude.toFixed(6)).arg(_root.object.coordinate.longitude.toFixed(6))
              : ""
    }
    ZVRButton {
        text: qsTr("Delete")
        onClicked: _root._rally.removePoint(_root.object)
    }
}
