import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The survey's editor: its grid settings and entry point, its camera, then the shared
// transect settings and statistics.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Survey")
    }
    LabelledFactTextField {
        objectName: "surveyEditor_angle"
        Layout.fillWidth: true
        label: qsTr("Angle")
        fact: _root.missionItem ? _root.missionItem.gridAngle : null
    }
    FactCheckBox {
        objectName: "surveyEditor_alternate"
        text: qsTr("Fly alternate transects")
        fact: _root.missionItem ? _root.missionItem.flyAlternateTransects : null
    }
    ZVRButton {
        objectName: "surveyEditor_rotateEntry"
        text: qsTr("Rotate Entry Point")
        enabled: _root.missionItem !== null
        onClicked: _root.missionItem.rotateEntryPoint()
    }

    CameraCalcCamera {
        Layout.fillWidth: true
        cameraCalc: _root.missionItem ? _root.missionItem.cameraCalc : null
    }
    CameraCalcGrid {
        Layout.fillWidth: true
        cameraCalc: _root.missionItem ? _root.missionItem.cameraCalc : null
        vehicle: _root.missionItem && _root.missionItem.masterController
                 ? _root.missionItem.masterController.controllerVehicle : null
    }

    TransectStyleComplexItemEditor {
        Layout.fillWidth: true
        missionItem: _root.missionItem
    }
}
