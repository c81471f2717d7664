import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The joystick setup page: which joystick is active, joystick control for the active vehicle,
// and the active joystick's calibration, button actions and settings. It follows the joystick
// manager, so it also works with no vehicle connected.
SetupPage {
    id: _setupPage
    pageComponent: _pageComponent
    pageName: vehicleComponent ? vehicleComponent.name : qsTr("Joystick")

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _page
            width: _setupPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight / 2

            readonly property var _manager: typeof joystickManager !== "undefined" ? joystickManager : null
            readonly property var _joystick: _manager ? _manager.activeJoystick : null
            readonly property var _settings: _joystick ? _joystick.settings : null
            readonly property var _vehicleManager: Zelvaro.multiVehicleManager
            readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
            readonly property bool _armed: _activeVehicle !== null && _activeVehicle.armed === true
            readonly property bool _enabledForVehicle: _manager !== null && _manager.activeJoystickEnabledForActiveVehicle === true
            readonly property bool _calibrated: _settings !== null && _settings.calibrated.rawValue === true
            // A joystick that needs calibration flies only once it has one.
            readonly property bool _canEnable: _joystick !== null && (_calibrated || !_joystick.requiresCalibration)
            property bool _offerEnable: false

            function _chooseJoystick(name) {
                var managerSettings = Zelvaro.settingsManager ? Zelvaro.settingsManager.joystickManagerSettings : null
                if (managerSettings) {
                    managerSettings.activeJoystickName.rawValue = name
                }
            }

            function _enableForVehicle(enabled) {
                _manager.activeJoystickEnabledForActiveVehicle = enabled
                _offerEnable = false
            }

            on_JoystickChanged: _offerEnable = false

            ZVRLabel {
                objectName: "joystickNoneLabel"
                text: qsTr("No joysticks or gamepads detected.")
                visible: _page._joystick === null
            }

            GridLayout {
                columns: 2
                columnSpacing: ScreenTools.defaultFontPixelWidth * 2
                visible: _page._joystick !== null

                ZVRLabel { text: qsTr("Active joystick") }
                ZVRComboBox {
                    objectName: "joystickDeviceCombo"
                    sizeToContents: true
                    // Names come from the hardware: shown as they are, never as markup.
                    textFormat: Text.PlainText
                    model: _page._manager ? _page._manager.availableJoystickNames : []
                    currentIndex: _page._joystick ? model.indexOf(_page._joystick.name) : -1
                    onActivated: (index) => _page._chooseJoystick(model[index])
                }

                ZVRLabel { text: qsTr("Status") }
                ZVRLabel {
                    objectName: "joystickCalibrationLabel"
                    text: !_page._joystick ? ""
                          : _page._calibrated ? qsTr("Calibrated")
                          : _page._joystick.requiresCalibration ? qsTr("Requires Calibration") : qsTr("Ready")
                }

                ZVRLabel {
                    text: qsTr("Joystick control")
                    visible: _page._activeVehicle !== null
                }
                ZVRCheckBox {
                    objectName: "joystickEnableCheckBox"
                    text: qsTr("Enabled for this vehicle")
                    visible: _page._activeVehicle !== null
                    // Turning control off is always possible.
                    enabled: _page._canEnable || _page._enabledForVehicle
                    checked: _page._enabledForVehicle
                    onClicked: _page._enableForVehicle(checked)
                }
            }

            ZVRLabel {
                Layout.fillWidth: true
                text: qsTr("Connect a vehicle to enable joystick control for it.")
                visible: _page._joystick !== null && _page._activeVehicle === null
                wrapMode: Text.WordWrap
            }

            RowLayout {
                objectName: "joystickEnableOffer"
                spacing: ScreenTools.defaultFontPixelWidth
                visible: _page._offerEnable && _page._activeVehicle !== null && !_page._enabledForVehicle

                ZVRLabel { text: qsTr("Calibration complete. Enable joystick control for this vehicle?") }
                ZVRButton {
                    objectName: "joystickEnableOfferButton"
                    text: qsTr("Enable")
                    onClicked: _page._enableForVehicle(true)
                }
                ZVRButton {
                    text: qsTr("Not Now")
                    onClicked: _page._offerEnable = false
                }
            }

            ZVRTabBar {
                id: _tabs
                objectName: "joystickTabs"
                Layout.fillWidth: true
                visible: _page._joystick !== null

                ZVRTabButton { objectName: "joystickTab_Calibration"; text: qsTr("Calibration") }
                ZVRTabButton { objectName: "joystickTab_Buttons"; text: qsTr("Buttons") }
                ZVRTabButton { objectName: "joystickTab_Settings"; text: qsTr("Settings") }
            }

            // ---- Calibration: made afresh for each joystick, and only while the tab shows
            // and the vehicle is disarmed, so the configuration polling ends with it.
            ZVRLabel {
                text: qsTr("Calibration is not available while the vehicle is armed.")
                visible: _page._joystick !== null && _tabs.currentIndex === 0 && _page._armed
            }

            Repeater {
                model: _page._joystick !== null && _tabs.currentIndex === 0 && !_page._armed ? [_page._joystick] : []

                delegate: RemoteControlCalibration {
                    id: _calibration
                    objectName: "joystickCalibration"
                    Layout.fillWidth: true

                    required property var modelData

                    controller: JoystickConfigController {
                        joystick: _calibration.modelData
                        joystickMode: true
                        onCalibrationCompleted: {
                            if (_page._activeVehicle !== null && !_page._enabledForVehicle) {
                                _page._offerEnable = true
                            }
                        }
                    }
                }
            }

            // ---- Buttons
            Repeater {
                model: _page._joystick !== null && _tabs.currentIndex === 1 ? [_page._joystick] : []

                delegate: ColumnLayout {
                    id: _buttonList
                    objectName: "joystickButtonList"
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    required property var modelData
                    readonly property var _joystick: modelData

                    Repeater {
                        model: _buttonList._joystick.buttonCount

                        delegate: RowLayout {
                            id: _buttonRow
                            spacing: ScreenTools.defaultFontPixelWidth * 2

                            required property int index
                            property string action: _buttonList._joystick.getButtonAction(index)
                            property bool repeat: _buttonList._joystick.getButtonRepeat(index)

                            Connections {
                                target: _buttonList._joystick
                                function onButtonActionsChanged() {
                                    _buttonRow.action = _buttonList._joystick.getButtonAction(_buttonRow.index)
                                    _buttonRow.repeat = _buttonList._joystick.getButtonRepeat(_buttonRow.index)
                                }
                            }

                            ZVRLabel {
                                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
                                // Labels come from the hardware's mapping: plain text.
                                textFormat: Text.PlainText
                                text: {
                                    var label = _buttonList._joystick.buttonLabel(_buttonRow.index)
                                    return label !== "" ? qsTr("%1 (%2)").arg(_buttonRow.index).arg(label) : String(_buttonRow.index)
                                }
                            }
                            ZVRComboBox {
                                objectName: "joystickButtonAction_" + _buttonRow.index
                                sizeToContents: true
                                textFormat: Text.PlainText
                                model: _buttonList._joystick.assignableActionTitles
                                currentIndex: model.indexOf(_buttonRow.action)
                                onActivated: (index) => _buttonList._joystick.setButtonAction(_buttonRow.index, model[index])
                            }
                            ZVRCheckBox {
                                objectName: "joystickButtonRepeat_" + _buttonRow.index
                                text: qsTr("Repeat")
                                enabled: _buttonRow.action !== "" && _buttonRow.action !== _buttonList._joystick.buttonActionNone
                                checked: _buttonRow.repeat
                                onClicked: _buttonList._joystick.setButtonRepeat(_buttonRow.index, checked)
                            }
                        }
                    }
                }
            }

            // ---- Settings
            Repeater {
                model: _page._settings !== null && _tabs.currentIndex === 2 ? [_page._settings] : []

                delegate: ColumnLayout {
                    id: _settingsColumn
                    objectName: "joystickSettings"
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    required property var modelData
                    readonly property var _settings: modelData

                    Repeater {
                        model: ["useDeadband", "circleCorrection", "negativeThrust", "throttleModeCenterZero", "throttleSmoothing",
                            "enableManualControlPitchExtension", "enableManualControlRollExtension",
                            "enableAdditionalAxis1", "enableAdditionalAxis2", "enableAdditionalAxis3",
                            "enableAdditionalAxis4", "enableAdditionalAxis5", "enableAdditionalAxis6"]

                        delegate: FactCheckBox {
                            required property string modelData
                            objectName: "joystickSetting_" + modelData
                            fact: _settingsColumn._settings[modelData]
                            text: fact.shortDescription
                        }
                    }

                    LabelledFactComboBox {
                        label: qsTr("Additional axes send")
                        fact: _settingsColumn._settings.additionalAxesFunction
                        indexModel: false
                    }

                    Repeater {
                        model: ["exponentialPct", "axisFrequencyHz", "buttonFrequencyHz"]

                        delegate: LabelledFactTextField {
                            required property string modelData
                            Layout.fillWidth: true
                            objectName: "joystickSetting_" + modelData
                            fact: _settingsColumn._settings[modelData]
                        }
                    }
                }
            }
        }
    }
}
