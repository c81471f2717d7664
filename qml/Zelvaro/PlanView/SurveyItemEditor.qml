import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The survey's editor: the shared transect pages, with the grid's angle, alternate transects
// and entry point on the grid page.
TransectStyleComplexItemEditor {
    id: _root

    gridContent: [
        LabelledFactTextField {
            objectName: "surveyEditor_angle"
            Layout.fillWidth: true
            label: qsTr("Angle")
            fact: _root.missionItem ? _root.missionItem.gridAngle : null
        },
        FactCheckBox {
            objectName: "surveyEditor_alternate"
            text: qsTr("Fly alternate transects")
            fact: _root.missionItem ? _root.missionItem.flyAlternateTransects : null
        },
        ZVRButton {
            objectName: "surveyEditor_rotateEntry"
            text: qsTr("Rotate Entry Point")
            enabled: _root.missionItem !== null
            onClicked: _root.missionItem.rotateEntryPoint()
        }
    ]
}
