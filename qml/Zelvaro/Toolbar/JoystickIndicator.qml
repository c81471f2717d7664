import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "JoystickRules.js" as JoystickRules

// The joystick in use and whether it flies the active vehicle.
Item {
    id: _root
    objectName: "toolbar_joystickIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: height * 1.1

    // The engine's context property; absent in an engine without joystick support.
    readonly property var _joystickManager: typeof joystickManager !== "undefined" ? joystickManager : null
    readonly property var _joystick: _joystickManager ? _joystickManager.activeJoystick : null
    readonly property bool _enabled: _joystickManager !== null && _joystickManager.activeJoystickEnabledForActiveVehicle === true
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    property bool showIndicator: _joystick !== null && _joystick !== undefined

    ZVRPalette { id: _palette }

    // A label-value row whose value can take a warning colour.
    component ValueRow: RowLayout {
        property alias label: _rowLabel.text
        property alias labelText: _rowValue.text
        property alias valueColor: _rowValue.color
        spacing: ScreenTools.defaultFontPixelWidth * 2
        ZVRLabel { id: _rowLabel; Layout.fillWidth: true }
        ZVRLabel { id: _rowValue }
    }

    ZVRColoredImage {
        objectName: "joystickIcon"
        anchors.centerIn: parent
        height: parent.height
        width: height
        source: "/qmlimages/Joystick.png"
        color: !_root._activeVehicle || _root._enabled ? _palette.buttonText : "orange"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_joystickPage, _root)
    }

    Component {
        id: _joystickPage

        ToolIndicatorPage {
            showExpand: true

            contentComponent: Component {
                SettingsGroupLayout {
                    id: _group
                    readonly property var js: _root._joystick
                    heading: js ? js.name : qsTr("Joystick")

                    ValueRow {
                        objectName: "joystickEnabled"
                        Layout.fillWidth: true
                        label: qsTr("Enabled:")
                        labelText: !_root._activeVehicle ? qsTr("No Vehicle") : (_root._enabled ? qsTr("Yes") : qsTr("No"))
                        valueColor: _root._activeVehicle && !_root._enabled ? "orange" : _palette.text
                    }
                    LabelledLabel {
                        objectName: "joystickType"
                        Layout.fillWidth: true
                        label: qsTr("Type:")
                        labelText: _group.js ? JoystickRules.typeText(_group.js) : ""
                    }
                    LabelledLabel {
                        objectName: "joystickConnection"
                        Layout.fillWidth: true
                        label: qsTr("Connection:")
                        labelText: _group.js ? _group.js.connectionType : ""
                        visible: _group.js ? JoystickRules.connectionShown(_group.js.connectionType) : false
                    }
                    LabelledLabel {
                        objectName: "joystickInputs"
                        Layout.fillWidth: true
                        label: qsTr("Inputs:")
                        labelText: _group.js ? JoystickRules.inputsText(_group.js) : ""
                    }
                    ValueRow {
                        objectName: "joystickBattery"
                        Layout.fillWidth: true
                        label: qsTr("Battery:")
                        labelText: _group.js ? JoystickRules.batteryText(_group.js) : ""
                        valueColor: _group.js && _group.js.batteryPercent < 20 ? _palette.colorRed : _palette.text
                        visible: _group.js ? _group.js.batteryPercent >= 0 : false
                    }
                    LabelledLabel {
                        objectName: "joystickFeatures"
                        Layout.fillWidth: true
                        label: qsTr("Features:")
                        labelText: _group.js ? JoystickRules.featuresText(_group.js) : ""
                        visible: _group.js ? JoystickRules.featuresShown(_group.js) : false
                    }
                    LabelledLabel {
                        objectName: "joystickPlayer"
                        Layout.fillWidth: true
                        label: qsTr("Player:")
                        labelText: _group.js ? _group.js.playerIndex + 1 : ""
                        visible: _group.js ? _group.js.playerIndex >= 0 : false
                    }
                }
            }

            expandedComponent: Component {
                SettingsGroupLayout {
                    id: _details
                    readonly property var js: _root._joystick
                    heading: qsTr("Device Details")
                    visible: js !== null && js !== undefined

                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Device Type:")
                        labelText: _details.js ? _details.js.deviceType : ""
                        visible: labelText !== ""
                    }
                    LabelledLabel {
                        objectName: "joystickVendorProduct"
                        Layout.fillWidth: true
                        label: qsTr("Vendor/Product:")
                        labelText: _details.js ? JoystickRules.vendorProduct(_details.js.vendorId, _details.js.productId) : ""
                        visible: _details.js ? _details.js.vendorId > 0 : false
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Serial:")
                        labelText: _details.js ? _details.js.serial : ""
                        visible: labelText !== ""
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Firmware:")
                        labelText: _details.js ? _details.js.firmwareVersion : ""
                        visible: _details.js ? _details.js.firmwareVersion > 0 : false
                    }
                    RowLayout {
                        spacing: ScreenTools.defaultFontPixelWidth * 2
                        visible: _details.js ? _details.js.path !== "" : false
                        ZVRLabel { Layout.fillWidth: true; text: qsTr("Path:") }
                        ZVRLabel {
                            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 20
                            text: _details.js ? _details.js.path : ""
                            elide: Text.ElideMiddle
                        }
                    }
                    RowLayout {
                        spacing: ScreenTools.defaultFontPixelWidth * 2
                        visible: _details.js ? _details.js.guid !== "" : false
                        ZVRLabel { Layout.fillWidth: true; text: qsTr("GUID:") }
                        ZVRLabel {
                            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 20
                            text: _details.js ? _details.js.guid : ""
                            font.family: "monospace"
                            font.pointSize: ScreenTools.smallFontPointSize
                            elide: Text.ElideRight
                        }
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Virtual:")
                        labelText: qsTr("Yes")
                        visible: _details.js ? _details.js.isVirtual === true : false
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("LED Types:")
                        labelText: _details.js ? JoystickRules.ledTypesText(_details.js) : ""
                        visible: labelText !== ""
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Haptic:")
                        labelText: _details.js ? qsTr("%1 effects").arg(_details.js.hapticEffectsCount()) : ""
                        visible: _details.js ? _details.js.hasHaptic() : false
                    }
                    LabelledLabel {
                        Layout.fillWidth: true
                        label: qsTr("Motion Sensors:")
                        labelText: _details.js ? JoystickRules.motionSensorsText(_details.js) : ""
                        visible: labelText !== ""
                    }
                }
            }
        }
    }
}
