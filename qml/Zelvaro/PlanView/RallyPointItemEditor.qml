import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls
import Zelvaro.FactControls

// One rally point: its latitude, longitude and altitude as fields, and a delete button.
ColumnLayout {
    id: _root
    objectName: "rallyPointItemEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _rally: planMasterController ? planMasterController.rallyPointController : null

    FactTextFieldGrid {
        objectName: "rallyPointFields"
        Layout.fillWidth: true
        factList: _root.object ? _root.object.textFieldFacts : []
        useNameForLabels: false
    }
    ZVRButton {
        objectName: "rallyPointDelete"
        text: qsTr("Delete")
        onClicked: _root._rally.removePoint(_root.object)
    }
}
