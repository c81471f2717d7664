import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The spacing a camera gives a pattern: altitude or ground resolution, overlaps, and for a
// manual camera the spacing and trigger distance themselves.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var cameraCalc: null
    property string distanceToSurfaceLabel: qsTr("Altitude")

    readonly property bool _manual: cameraCalc ? cameraCalc.isManualCamera : true

    LabelledFactTextField {
        objectName: "cameraCalcGrid_altitude"
        Layout.fillWidth: true
        label: _root.distanceToSurfaceLabel
        fact: _root.cameraCalc ? _root.cameraCalc.distanceToSurface : null
    }

    ColumnLayout {
        objectName: "cameraCalcGrid_camera"
        Layout.fillWidth: true
        visible: !_root._manual

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Ground resolution")
            fact: _root.cameraCalc ? _root.cameraCalc.imageDensity : null
        }
        FactCheckBox {
            text: qsTr("Fixed altitude (resolution follows)")
            fact: _root.cameraCalc ? _root.cameraCalc.valueSetIsDistance : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Front lap")
            fact: _root.cameraCalc ? _root.cameraCalc.frontalOverlap : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Side lap")
            fact: _root.cameraCalc ? _root.cameraCalc.sideOverlap : null
        }
    }

    LabelledFactTextField {
        objectName: "cameraCalcGrid_spacing"
        Layout.fillWidth: true
        label: qsTr("Spacing")
        enabled: _root._manual
        fact: _root.cameraCalc ? _root.cameraCalc.adjustedFootprintSide : null
    }
    LabelledFactTextField {
        objectName: "cameraCalcGrid_triggerDistance"
        Layout.fillWidth: true
        label: qsTr("Trigger distance")
        enabled: _root._manual
        fact: _root.cameraCalc ? _root.cameraCalc.adjustedFootprintFrontal : null
    }
}
