import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The structure scan's editor: the outline steps while in wizard mode, then the camera, the
// heights and layers, the entry point and the scan's figures.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null

    readonly property bool _ready: missionItem !== null
    readonly property var _units: Zelvaro.unitsConversion ? Zelvaro.unitsConversion : null

    // An altitude in the vertical units the user chose, as the scan's height fields show it.
    function _height(meters) {
        return _units ? Number(_units.metersToAppSettingsVerticalDistanceUnits(meters)).toFixed(1) + " "
                        + _units.appSettingsVerticalDistanceUnitsString
                      : qsTr("%1 m").arg(Number(meters).toFixed(1))
    }
    readonly property bool _wizard: _ready && missionItem.wizardMode

    ZVRLabel {
        objectName: "structureScanEditor_wizardText"
        Layout.fillWidth: true
        visible: _root._wizard
        wrapMode: Text.WordWrap
        text: qsTr("Use the Polygon Tools to create the polygon which outlines the structure.")
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !_root._wizard
        spacing: _root.spacing

        CameraCalcCamera {
            Layout.fillWidth: true
            cameraCalc: _root._ready ? _root.missionItem.cameraCalc : null
        }
        // Here the camera's distance is the horizontal one to the structure, and the scan's
        // altitudes are always above home: there is no frame to choose.
        CameraCalcGrid {
            Layout.fillWidth: true
            cameraCalc: _root._ready ? _root.missionItem.cameraCalc : null
            showDistanceMode: false
            distanceToSurfaceLabel: qsTr("Scan distance")
            // The frontal figure stacks the layers; the side one spaces the photos of a layer.
            frontalOverlapLabel: qsTr("Layer overlap")
            sideOverlapLabel: qsTr("Photo overlap")
            spacingLabel: qsTr("Trigger distance")
            triggerDistanceLabel: qsTr("Layer height")
        }

        SectionHeader {
            Layout.fillWidth: true
            text: qsTr("Scan")
        }
        LabelledFactTextField {
            objectName: "structureScanEditor_structureHeight"
            Layout.fillWidth: true
            label: qsTr("Structure height")
            fact: _root._ready ? _root.missionItem.structureHeight : null
        }
        LabelledFactTextField {
            objectName: "structureScanEditor_scanBottomAlt"
            Layout.fillWidth: true
            label: qsTr("Scan bottom alt")
            fact: _root._ready ? _root.missionItem.scanBottomAlt : null
        }
        LabelledFactTextField {
            objectName: "structureScanEditor_entranceAlt"
            Layout.fillWidth: true
            label: qsTr("Entrance/Exit alt")
            fact: _root._ready ? _root.missionItem.entranceAlt : null
        }
        LabelledFactTextField {
            objectName: "structureScanEditor_gimbalPitch"
            Layout.fillWidth: true
            label: qsTr("Gimbal pitch")
            visible: _root._ready && _root.missionItem.cameraCalc.isManualCamera
            fact: _root._ready ? _root.missionItem.gimbalPitch : null
        }
        // Derived from the heights and the layer height.
        LabelledFactLabel {
            objectName: "structureScanEditor_layers"
            Layout.fillWidth: true
            label: qsTr("Layers")
            fact: _root._ready ? _root.missionItem.layers : null
        }
        FactCheckBox {
            objectName: "structureScanEditor_startFromTop"
            text: qsTr("Start scan from top")
            fact: _root._ready ? _root.missionItem.startFromTop : null
        }
        ZVRButton {
            objectName: "structureScanEditor_rotateEntry"
            text: qsTr("Rotate Entry Point")
            enabled: _root._ready
            onClicked: _root.missionItem.rotateEntryPoint()
        }

        SectionHeader {
            Layout.fillWidth: true
            text: qsTr("Statistics")
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: 0

            ZVRLabel { text: qsTr("Layer height") }
            ZVRLabel {
                objectName: "structureScanEditor_layerHeight"
                // The frontal spacing's own field shows it in the Fact's units.
                text: _root._ready ? Number(_root.missionItem.cameraCalc.adjustedFootprintFrontal.value).toFixed(1) + " "
                                     + _root.missionItem.cameraCalc.adjustedFootprintFrontal.units : "-"
            }
            ZVRLabel { text: qsTr("Top layer alt") }
            ZVRLabel {
                objectName: "structureScanEditor_topAlt"
                text: _root._ready ? _root._height(_root.missionItem.topFlightAlt) : "-"
            }
            ZVRLabel { text: qsTr("Bottom layer alt") }
            ZVRLabel {
                objectName: "structureScanEditor_bottomAlt"
                text: _root._ready ? _root._height(_root.missionItem.bottomFlightAlt) : "-"
            }
            ZVRLabel { text: qsTr("Photo count") }
            ZVRLabel {
                objectName: "structureScanEditor_shots"
                text: _root._ready ? String(_root.missionItem.cameraShots) : "-"
            }
            ZVRLabel { text: qsTr("Photo interval") }
            ZVRLabel {
                objectName: "structureScanEditor_interval"
                text: _root._ready && _root.missionItem.timeBetweenShots > 0
                      ? qsTr("%1 secs").arg(_root.missionItem.timeBetweenShots.toFixed(1)) : "-"
            }
        }
    }
}
