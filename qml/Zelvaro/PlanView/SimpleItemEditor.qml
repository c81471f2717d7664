import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The fields of a simple or takeoff item.
ColumnLayout {
    id: _root
    objectName: "simpleItemEditor"
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var missionItem: null
    property var editorMap: null

    readonly property bool _takeoff: missionItem ? !!missionItem.isTakeoffItem : false
    readonly property bool _wizard: _takeoff && !!missionItem.wizardMode
    readonly property var _vehicle: missionItem && missionItem.masterController
                                    ? missionItem.masterController.controllerVehicle : null
    readonly property bool _vtol: _vehicle ? !!_vehicle.vtol : false
    readonly property var _missionController: missionItem && missionItem.masterController
                                              ? missionItem.masterController.missionController : null
    // AltitudeFrameMixed in ZelvaroQmlGlobal::AltitudeFrame.
    readonly property bool _mixedFrames: _missionController ? _missionController.globalAltitudeFrame === 0 : false

    // Wizard-mode placement of a takeoff item.
    ColumnLayout {
        objectName: "simpleItemEditor_wizard"
        visible: _root._wizard
        Layout.fillWidth: true
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root._wizard && _root.missionItem.launchCoordinate !== undefined
                     && !_root.missionItem.launchCoordinate.isValid
            text: _root._vtol ? qsTr("Click in map to set planned Launch location.")
                              : qsTr("Click in map to set planned Takeoff location.")
        }
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Move '%1' %2 to the %3 location. %4")
                  .arg(qsTr("T"))
                  .arg(_root._vtol ? qsTr("Transition Direction") : qsTr("Takeoff"))
                  .arg(_root._vtol ? qsTr("desired") : qsTr("climbout"))
                  .arg(_root._vtol ? qsTr("Ensure distance from launch to transition direction is far enough to complete transition.")
                                   : "")
        }
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Ensure clear of obstacles and into the wind.")
        }
        ZVRButton {
            objectName: "simpleItemEditor_done"
            text: qsTr("Done")
            onClicked: _root.missionItem.wizardMode = false
        }
    }

    ColumnLayout {
        objectName: "simpleItemEditor_fields"
        visible: !_root._wizard
        Layout.fillWidth: true

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root.missionItem ? _root.missionItem.commandDescription : ""
        }

        RowLayout {
            visible: _root.missionItem && !!_root.missionItem.specifiesAltitude
            Layout.fillWidth: true
            ZVRLabel { text: qsTr("Altitude%1").arg("") }
            FactTextField {
                objectName: "simpleItemEditor_altitude"
                Layout.fillWidth: true
                fact: _root.missionItem && _root.missionItem.altitude ? _root.missionItem.altitude : null
            }
        }

        Repeater {
            model: _root.missionItem && _root.missionItem.comboboxFacts ? _root.missionItem.comboboxFacts : null
            RowLayout {
                Layout.fillWidth: true
                ZVRLabel { text: object.name }
                FactComboBox {
                    Layout.fillWidth: true
                    fact: object
                    indexModel: false
                }
            }
        }
        Repeater {
            model: _root.missionItem && _root.missionItem.textFieldFacts ? _root.missionItem.textFieldFacts : null
            RowLayout {
                Layout.fillWidth: true
                ZVRLabel { text: object.name }
                FactTextField {
                    Layout.fillWidth: true
                    fact: object
                }
            }
        }
        Repeater {
            model: _root.missionItem && _root.missionItem.nanFacts ? _root.missionItem.nanFacts : null
            RowLayout {
                Layout.fillWidth: true
                ZVRLabel { text: object.name }
                FactTextField {
                    Layout.fillWidth: true
                    fact: object
                }
            }
        }

        RowLayout {
            readonly property var _speedSection: _root.missionItem ? _root.missionItem.speedSection : null
            visible: !!_speedSection && !!_speedSection.available
            Layout.fillWidth: true
            ZVRCheckBox {
                objectName: "simpleItemEditor_flightSpeed"
                text: qsTr("Flight Speed")
                checked: parent._speedSection ? !!parent._speedSection.specifyFlightSpeed : false
                onClicked: parent._speedSection.specifyFlightSpeed = checked
            }
            FactTextField {
                Layout.fillWidth: true
                enabled: parent._speedSection ? !!parent._speedSection.specifyFlightSpeed : false
                fact: parent._speedSection ? parent._speedSection.flightSpeed : null
            }
        }

        CameraSection {
            Layout.fillWidth: true
            cameraSection: _root.missionItem ? _root.missionItem.cameraSection : null
            visible: !!cameraSection && !!cameraSection.available
        }
    }
}
