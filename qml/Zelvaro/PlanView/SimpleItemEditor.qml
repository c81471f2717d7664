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
    readonly property bool _mixedFrames: _missionController ? _missionController.globalAltitudeFrame === Zelvaro.AltitudeFrameMixed : false
    readonly property bool _showAltitude: missionItem ? !!missionItem.specifiesAltitude && !missionItem.rawEdit : false
    readonly property int _altitudeFrame: missionItem && missionItem.altitudeFrame !== undefined
                                          ? missionItem.altitudeFrame : Zelvaro.AltitudeFrameNone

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
            objectName: "simpleItemEditor_altFrameRow"
            visible: _root._showAltitude && _root._mixedFrames
            Layout.fillWidth: true
            ZVRLabel {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                wrapMode: Text.WordWrap
                text: qsTr("Alt Frame")
            }
            AltFrameCombo {
                objectName: "simpleItemEditor_altFrame"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                altitudeFrame: _root._altitudeFrame
                vehicle: _root._vehicle
                // A choice overwrites the binding: hand it to the item, then follow the item again.
                onAltitudeFrameChanged: {
                    if (_root.missionItem && _root.missionItem.altitudeFrame !== altitudeFrame) {
                        _root.missionItem.altitudeFrame = altitudeFrame
                        altitudeFrame = Qt.binding(function() { return _root._altitudeFrame })
                    }
                }
            }
        }

        RowLayout {
            visible: _root._showAltitude
            Layout.fillWidth: true
            ZVRLabel {
                objectName: "simpleItemEditor_altitudeLabel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                wrapMode: Text.WordWrap
                text: {
                    var units = Zelvaro.altitudeFrameExtraUnits(_root._altitudeFrame)
                    return qsTr("Altitude%1").arg(units === "" ? "" : " (" + units + ")")
                }
            }
            FactTextField {
                objectName: "simpleItemEditor_altitude"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                fact: _root.missionItem && _root.missionItem.altitude ? _root.missionItem.altitude : null
            }
        }

        ZVRLabel {
            objectName: "simpleItemEditor_amslAlt"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root._showAltitude && _root._altitudeFrame === Zelvaro.AltitudeFrameCalcAboveTerrain
            text: {
                var fact = _root.missionItem ? _root.missionItem.amslAltAboveTerrain : null
                return fact ? qsTr("Actual AMSL alt sent: %1 %2").arg(fact.valueString).arg(fact.units) : ""
            }
        }

        ParamFields {
            Layout.fillWidth: true
            comboFacts: _root.missionItem ? _root.missionItem.comboboxFacts : null
            textFacts: _root.missionItem ? _root.missionItem.textFieldFacts : null
            nanFacts: _root.missionItem ? _root.missionItem.nanFacts : null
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

        SectionHeader {
            id: _advancedHeader
            objectName: "simpleItemEditor_advanced"
            Layout.fillWidth: true
            text: qsTr("Advanced")
            checked: false
            visible: _advancedFields.count > 0
        }
        ParamFields {
            id: _advancedFields
            objectName: "simpleItemEditor_advancedFields"
            Layout.fillWidth: true
            visible: _advancedHeader.checked && count > 0
            comboFacts: _root.missionItem ? _root.missionItem.comboboxFactsAdvanced : null
            textFacts: _root.missionItem ? _root.missionItem.textFieldFactsAdvanced : null
            nanFacts: _root.missionItem ? _root.missionItem.nanFactsAdvanced : null
        }
    }

    // One labelled row per parameter: choices, plain numbers, then numbers that may be left
    // unchanged (unticked sends NaN, which the vehicle reads as "keep the current value").
    component ParamFields: ColumnLayout {
        id: _fields
        property var comboFacts: null
        property var textFacts: null
        property var nanFacts: null
        readonly property int count: _combos.count + _texts.count + _nans.count

        Repeater {
            id: _combos
            model: _fields.comboFacts
            RowLayout {
                Layout.fillWidth: true
                // The raw command and frame have no label: their choice takes the whole row,
                // so a name such as "MAV_FRAME_GLOBAL_RELATIVE_ALT" shows whole.
                readonly property bool _labelled: object.name !== ""
                ZVRLabel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    wrapMode: Text.WordWrap
                    visible: parent._labelled
                    text: object.name
                }
                FactComboBox {
                    objectName: "simpleItemEditor_param_" + (parent._labelled ? object.name : "choice" + index)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    fact: object
                    indexModel: false
                }
            }
        }
        Repeater {
            id: _texts
            model: _fields.textFacts
            RowLayout {
                Layout.fillWidth: true
                ZVRLabel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    wrapMode: Text.WordWrap
                    text: object.name
                }
                FactTextField {
                    objectName: "simpleItemEditor_param_" + object.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    fact: object
                }
            }
        }
        Repeater {
            id: _nans
            model: _fields.nanFacts
            RowLayout {
                Layout.fillWidth: true
                readonly property bool _set: !isNaN(object.rawValue)
                ZVRCheckBox {
                    objectName: "simpleItemEditor_paramSet_" + object.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: object.name
                    checked: parent._set
                    onClicked: {
                        if (checked) {
                            var start = object.defaultValue
                            object.value = start === undefined || start === null || isNaN(start) ? 0 : start
                        } else {
                            object.rawValue = NaN
                        }
                    }
                }
                FactTextField {
                    objectName: "simpleItemEditor_param_" + object.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    enabled: parent._set
                    fact: object
                }
            }
        }
    }
}
