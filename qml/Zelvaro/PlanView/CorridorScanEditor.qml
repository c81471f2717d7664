import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The corridor scan's editor: the shared transect pages, with the corridor's width and entry
// point on the grid page.
TransectStyleComplexItemEditor {
    id: _root

    showRefly: false
    gridContent: [
        LabelledFactTextField {
            objectName: "corridorEditor_width"
            Layout.fillWidth: true
            label: qsTr("Width")
            fact: _root.missionItem ? _root.missionItem.corridorWidth : null
        },
        ZVRButton {
            objectName: "corridorEditor_rotateEntry"
            text: qsTr("Rotate Entry Point")
            enabled: _root.missionItem !== null
            onClicked: _root.missionItem.rotateEntryPoint()
        }
    ]
}
