import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The spacing a camera gives a pattern: altitude or ground resolution, overlaps, and for a
// manual camera the spacing and trigger distance themselves.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var cameraCalc: null
    property string distanceToSurfaceLabel: qsTr("Altitude")
    // What the side and frontal figures are to the pattern: a structure scan's frontal one is
    // its layer height, not a trigger distance.
    property string frontalOverlapLabel: qsTr("Front lap")
    property string sideOverlapLabel: qsTr("Side lap")
    property string spacingLabel: qsTr("Spacing")
    property string triggerDistanceLabel: qsTr("Trigger distance")
    // The pattern's altitude frame; off for patterns whose items are always above home.
    property bool showDistanceMode: true
    property var vehicle: null

    readonly property bool _manual: cameraCalc ? cameraCalc.isManualCamera : true

    RowLayout {
        objectName: "cameraCalcGrid_altFrameRow"
        Layout.fillWidth: true
        visible: _root.showDistanceMode && !!_root.cameraCalc
        ZVRLabel {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            wrapMode: Text.WordWrap
            text: qsTr("Alt Frame")
        }
        AltFrameCombo {
            objectName: "cameraCalcGrid_altFrame"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            altitudeFrame: _root.cameraCalc ? _root.cameraCalc.distanceMode : Zelvaro.AltitudeFrameRelative
            vehicle: _root.vehicle
            // A choice overwrites the binding: hand it to the pattern, then follow it again.
            onAltitudeFrameChanged: {
                if (_root.cameraCalc && _root.cameraCalc.distanceMode !== altitudeFrame) {
                    _root.cameraCalc.distanceMode = altitudeFrame
                    altitudeFrame = Qt.binding(function() {
                        return _root.cameraCalc ? _root.cameraCalc.distanceMode : Zelvaro.AltitudeFrameRelative
                    })
                }
            }
        }
    }

    LabelledFactTextField {
        objectName: "cameraCalcGrid_altitude"
        Layout.fillWidth: true
        label: {
            if (!_root.showDistanceMode || !_root.cameraCalc) {
                return _root.distanceToSurfaceLabel
            }
            return "%1 (%2)".arg(_root.distanceToSurfaceLabel).arg(Zelvaro.altitudeFrameExtraUnits(_root.cameraCalc.distanceMode))
        }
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
        // Its label wraps: a long one (as in Ukrainian) would widen the column and push
        // the value fields of the whole editor past the panel's edge.
        FactCheckBox {
            objectName: "cameraCalcGrid_valueSetIsDistance"
            Layout.fillWidth: true
            text: qsTr("Fixed altitude (resolution follows)")
            fact: _root.cameraCalc ? _root.cameraCalc.valueSetIsDistance : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: _root.frontalOverlapLabel
            fact: _root.cameraCalc ? _root.cameraCalc.frontalOverlap : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: _root.sideOverlapLabel
            fact: _root.cameraCalc ? _root.cameraCalc.sideOverlap : null
        }
    }

    LabelledFactTextField {
        objectName: "cameraCalcGrid_spacing"
        Layout.fillWidth: true
        label: _root.spacingLabel
        enabled: _root._manual
        fact: _root.cameraCalc ? _root.cameraCalc.adjustedFootprintSide : null
    }
    LabelledFactTextField {
        objectName: "cameraCalcGrid_triggerDistance"
        Layout.fillWidth: true
        label: _root.triggerDistanceLabel
        enabled: _root._manual
        fact: _root.cameraCalc ? _root.cameraCalc.adjustedFootprintFrontal : null
    }
}
