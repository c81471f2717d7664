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

            ZVRPalette { id: _palette }
            spacing: ScreenTools.defaultFontPixelHeight / 2

            readonly property var _manager: typeof joystickManager !== "undefined" ? joystickManager : null
            readonly property var _joystick: _manager ? _manager.activeJoystick : null
            readonly property var _settings: _joystick ? _joystick.settings : null
            readonly property var _vehicleManager: Zelvaro.multiVehicleManager
            readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
            readonly property bool _armed: _activeVehicle !== null && _activeVehicle.armed === true
            readonly property bool _enabledForVehicle: _manager !== null && _manager.activeJoystickEnabledForActiveVehicle === true
            readonly property bool _calibrated: _settings !== null && _settings.calibrated.rawValue === true
            // Every joystick, gamepads included, sends nothing until calibrated: the manager says why not.
            readonly property string _enableRefusal: _manager !== null ? _manager.activeJoystickEnableRefusal : ""
            readonly property bool _canEnable: _joystick !== null && _enableRefusal === ""
            // The edition may fix the joystick; without a core plugin the choice is offered.
            readonly property bool _allowSelection: !Zelvaro.corePlugin || !Zelvaro.corePlugin.options
                                                    || Zelvaro.corePlugin.options.allowJoystickSelection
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

                ZVRLabel { text: qsTr("Active joystick"); visible: _page._allowSelection }
                ZVRComboBox {
                    objectName: "joystickDeviceCombo"
                    visible: _page._allowSelection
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
                    text: !_page._joystick ? "" : _page._calibrated ? qsTr("Calibrated") : qsTr("Requires Calibration")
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
                objectName: "joystickEnableRefusal"
                Layout.fillWidth: true
                text: _page._enableRefusal
                visible: _page._joystick !== null && !_page._enabledForVehicle && text !== ""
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

            // ---- Buttons: which buttons are held now, then each button's action.
            Repeater {
                model: _page._joystick !== null && _tabs.currentIndex === 1 ? [_page._joystick] : []

                delegate: ColumnLayout {
                    id: _buttonList
                    objectName: "joystickButtonList"
                    Layout.fillWidth: true
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    required property var modelData
                    readonly property var _joystick: modelData

                    JoystickButtonMonitor {
                        id: _monitor
                        joystick: _buttonList._joystick
                    }

                    ZVRLabel {
                        Layout.fillWidth: true
                        text: qsTr("Press a button to see its number light up.")
                        wrapMode: Text.WordWrap
                    }

                    Flow {
                        objectName: "joystickButtonMonitor"
                        Layout.fillWidth: true
                        spacing: ScreenTools.defaultFontPixelWidth / 2

                        Repeater {
                            model: _monitor.buttonCount

                            delegate: Rectangle {
                                required property int index
                                readonly property bool pressed: _monitor.pressed.length > index && _monitor.pressed[index] === true
                                objectName: "joystickMonitorButton_" + index
                                width: Math.max(ScreenTools.defaultFontPixelHeight * 1.6, _number.implicitWidth + ScreenTools.defaultFontPixelWidth)
                                height: ScreenTools.defaultFontPixelHeight * 1.6
                                color: pressed ? _palette.buttonHighlight : _palette.windowShade
                                border.color: _palette.text
                                border.width: 1

                                ZVRLabel {
                                    id: _number
                                    anchors.centerIn: parent
                                    text: String(parent.index)
                                    color: parent.pressed ? _palette.buttonHighlightText : _palette.text
                                }
                            }
                        }
                    }

                    // What the open device offers besides sticks and buttons: feedback and sensors.
                    GridLayout {
                        id: _device
                        objectName: "joystickDeviceFeatures"
                        columns: 2
                        columnSpacing: ScreenTools.defaultFontPixelWidth * 2
                        visible: _canRumble || _hasGyro || _hasAccel || _touchpads > 0

                        readonly property bool _open: _monitor.deviceOpen
                        readonly property bool _canRumble: _open && (_buttonList._joystick.hasRumble || _buttonList._joystick.hasHaptic())
                        readonly property bool _hasGyro: _open && _buttonList._joystick.hasGyroscope()
                        readonly property bool _hasAccel: _open && _buttonList._joystick.hasAccelerometer()
                        readonly property int _touchpads: _open ? _buttonList._joystick.touchpadCount() : 0
                        property string _gyroText: ""
                        property string _accelText: ""
                        property string _touchText: ""

                        function _vectorText(v) {
                            return "%1, %2, %3".arg(v.x.toFixed(2)).arg(v.y.toFixed(2)).arg(v.z.toFixed(2))
                        }

                        Connections {
                            target: _buttonList._joystick
                            function onGyroscopeDataUpdated(data) { _device._gyroText = _device._vectorText(data) }
                            function onAccelerometerDataUpdated(data) { _device._accelText = _device._vectorText(data) }
                            function onTouchpadEvent(touchpad, finger, down, x, y, pressure) {
                                _device._touchText = down ? qsTr("Touchpad %1, finger %2: %3, %4").arg(touchpad).arg(finger).arg(x.toFixed(2)).arg(y.toFixed(2))
                                                          : ""
                            }
                        }

                        ZVRLabel { text: qsTr("Rumble"); visible: _device._canRumble }
                        ZVRButton {
                            objectName: "joystickRumbleButton"
                            text: qsTr("Test Rumble")
                            visible: _device._canRumble
                            onClicked: {
                                if (_buttonList._joystick.hasRumble) {
                                    _buttonList._joystick.rumble(65535, 65535, 500)
                                } else {
                                    _buttonList._joystick.hapticRumblePlay(0.8, 500)
                                }
                            }
                        }

                        ZVRCheckBox {
                            objectName: "joystickGyroscopeSwitch"
                            text: qsTr("Gyroscope")
                            visible: _device._hasGyro
                            onClicked: {
                                if (!_buttonList._joystick.setGyroscopeEnabled(checked)) {
                                    checked = !checked
                                }
                            }
                        }
                        ZVRLabel { text: _device._gyroText; visible: _device._hasGyro }

                        ZVRCheckBox {
                            objectName: "joystickAccelerometerSwitch"
                            text: qsTr("Accelerometer")
                            visible: _device._hasAccel
                            onClicked: {
                                if (!_buttonList._joystick.setAccelerometerEnabled(checked)) {
                                    checked = !checked
                                }
                            }
                        }
                        ZVRLabel { text: _device._accelText; visible: _device._hasAccel }

                        ZVRLabel { text: qsTr("Touchpad"); visible: _device._touchpads > 0 }
                        ZVRLabel {
                            text: _device._touchText !== "" ? _device._touchText : qsTr("Touch the touchpad to see where.")
                            visible: _device._touchpads > 0
                        }
                    }

                    ZVRLabel {
                        Layout.fillWidth: true
                        text: qsTr("Multiple buttons that have the same action must be pressed simultaneously to invoke the action.")
                        wrapMode: Text.WordWrap
                    }

                    Repeater {
                        model: _buttonList._joystick.buttonCount

                        delegate: RowLayout {
                            id: _buttonRow
                            spacing: ScreenTools.defaultFontPixelWidth * 2

                            required property int index
                            property string action: _buttonList._joystick.getButtonAction(index)
                            property bool repeat: _buttonList._joystick.getButtonRepeat(index)
                            // Only an action that has a repeat step may repeat: a repeating Arm
                            // would send its repeat step, which is nothing, and never arm.
                            property bool canRepeat: {
                                var i = _buttonList._joystick.assignableActionTitles.indexOf(action)
                                var entry = i >= 0 ? _buttonList._joystick.assignableActions.get(i) : null
                                return entry !== null && entry.canRepeat === true
                            }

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
                                // A flag stored for an action that cannot repeat can still be cleared.
                                enabled: _buttonRow.canRepeat || _buttonRow.repeat
                                checked: _buttonRow.repeat
                                // The click set the box itself: it shows the stored flag again,
                                // and follows it when a new action clears it.
                                onClicked: {
                                    _buttonList._joystick.setButtonRepeat(_buttonRow.index, checked)
                                    _buttonRow.repeat = _buttonList._joystick.getButtonRepeat(_buttonRow.index)
                                    checked = Qt.binding(function() { return _buttonRow.repeat })
                                }
                            }
                        }
                    }
                }
            }

            // ---- Settings: the everyday ones, then the advanced ones behind a switch.
            Repeater {
                model: _page._settings !== null && _tabs.currentIndex === 2 ? [_page._settings] : []

                delegate: ColumnLayout {
                    id: _settingsColumn
                    objectName: "joystickSettings"
                    Layout.fillWidth: true
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    required property var modelData
                    readonly property var _settings: modelData
                    readonly property bool _rcOverride: _settings.additionalAxesFunction.rawValue === 1
                    // Open from the start when any advanced setting is changed from its default
                    // (deadband is on by default, so "any on" would always open it).
                    property bool _advanced: false

                    function _on(fact) {
                        return fact.rawValue === true || fact.rawValue === 1
                    }
                    function _anyAdvancedOn() {
                        var s = _settings
                        var facts = [s.circleCorrection, s.useDeadband, s.axisFrequencyHz, s.buttonFrequencyHz,
                            s.enableManualControlPitchExtension, s.enableManualControlRollExtension, s.additionalAxesFunction,
                            s.enableAdditionalAxis1, s.enableAdditionalAxis2, s.enableAdditionalAxis3,
                            s.enableAdditionalAxis4, s.enableAdditionalAxis5, s.enableAdditionalAxis6]
                        for (var i = 0; i < facts.length; ++i) {
                            if (!facts[i].valueEqualsDefault) {
                                return true
                            }
                        }
                        return false
                    }
                    Component.onCompleted: _advanced = _anyAdvancedOn()

                    FactCheckBox {
                        objectName: "joystickSetting_throttleModeCenterZero"
                        text: qsTr("Center stick is zero throttle")
                        fact: _settingsColumn._settings.throttleModeCenterZero
                        visible: fact.userVisible
                    }
                    FactCheckBox {
                        objectName: "joystickSetting_throttleSmoothing"
                        text: qsTr("Spring loaded throttle smoothing")
                        fact: _settingsColumn._settings.throttleSmoothing
                        visible: fact.userVisible && _settingsColumn._on(_settingsColumn._settings.throttleModeCenterZero)
                    }
                    LabelledFactTextField {
                        objectName: "joystickSetting_exponentialPct"
                        Layout.fillWidth: true
                        fact: _settingsColumn._settings.exponentialPct
                        visible: fact.userVisible
                    }
                    FactCheckBox {
                        objectName: "joystickSetting_negativeThrust"
                        text: qsTr("Negative Thrust")
                        fact: _settingsColumn._settings.negativeThrust
                        visible: fact.userVisible && _page._activeVehicle !== null && _page._activeVehicle.supports.negativeThrust === true
                    }

                    ZVRCheckBoxSlider {
                        objectName: "joystickAdvancedSwitch"
                        Layout.fillWidth: true
                        text: qsTr("Advanced Settings")
                        checked: _settingsColumn._advanced
                        onClicked: _settingsColumn._advanced = checked
                    }

                    ColumnLayout {
                        objectName: "joystickAdvancedSettings"
                        Layout.fillWidth: true
                        Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2
                        spacing: ScreenTools.defaultFontPixelHeight / 4
                        visible: _settingsColumn._advanced

                        FactCheckBox {
                            objectName: "joystickSetting_circleCorrection"
                            text: qsTr("Circle Correction")
                            fact: _settingsColumn._settings.circleCorrection
                            visible: fact.userVisible
                        }
                        Repeater {
                            model: ["axisFrequencyHz", "buttonFrequencyHz"]

                            delegate: LabelledFactTextField {
                                required property string modelData
                                Layout.fillWidth: true
                                objectName: "joystickSetting_" + modelData
                                fact: _settingsColumn._settings[modelData]
                                visible: fact.userVisible
                            }
                        }
                        FactCheckBox {
                            objectName: "joystickSetting_useDeadband"
                            text: qsTr("Deadband")
                            fact: _settingsColumn._settings.useDeadband
                            visible: fact.userVisible
                        }
                        ZVRLabel {
                            Layout.fillWidth: true
                            text: qsTr("Deadband can be set during the first step of calibration by gently wiggling each axis. ")
                            wrapMode: Text.WordWrap
                            visible: _settingsColumn._settings.useDeadband.userVisible
                        }

                        ZVRLabel { text: qsTr("MANUAL_CONTROL Extensions") }
                        RowLayout {
                            spacing: ScreenTools.defaultFontPixelWidth * 2
                            FactCheckBox {
                                objectName: "joystickSetting_enableManualControlPitchExtension"
                                text: qsTr("Pitch")
                                fact: _settingsColumn._settings.enableManualControlPitchExtension
                                visible: fact.userVisible
                            }
                            FactCheckBox {
                                objectName: "joystickSetting_enableManualControlRollExtension"
                                text: qsTr("Roll")
                                fact: _settingsColumn._settings.enableManualControlRollExtension
                                visible: fact.userVisible
                            }
                        }

                        ZVRLabel { text: qsTr("Additional Axes") }
                        ZVRComboBox {
                            objectName: "joystickAdditionalAxesFunction"
                            sizeToContents: true
                            model: [qsTr("Send using MANUAL_CONTROL"), qsTr("Send using RC_CHANNELS_OVERRIDE")]
                            currentIndex: _settingsColumn._rcOverride ? 1 : 0
                            onActivated: (index) => _settingsColumn._settings.additionalAxesFunction.rawValue = index
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: ScreenTools.defaultFontPixelWidth * 2

                            Repeater {
                                model: 6

                                delegate: FactCheckBox {
                                    required property int index
                                    objectName: "joystickSetting_enableAdditionalAxis" + (index + 1)
                                    text: _settingsColumn._rcOverride ? qsTr("Channel %1").arg(index + 5) : qsTr("Aux%1").arg(index + 1)
                                    fact: _settingsColumn._settings["enableAdditionalAxis" + (index + 1)]
                                    visible: fact.userVisible
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
