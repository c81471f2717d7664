import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// The rally points' header: what a click on the map does.
ColumnLayout {
    id: _root
    objectName: "rallyPointHeaderEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _rally: planMasterController ? planMasterController.rallyPointController : null

    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: _root._rally && _root._rally.supported ? qsTr("Click in map to add rally points")
                                                     : qsTr("This vehicle does not support Rally Points.")
    }
}
