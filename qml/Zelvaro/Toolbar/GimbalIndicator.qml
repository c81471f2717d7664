import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The active gimbal's state and angles, quick gimbal commands and the gimbal control settings.
Item {
    id: _root
    objectName: "toolbar_gimbalIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _row.width

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var gimbalController: _activeVehicle && _activeVehicle.gimbalController ? _activeVehicle.gimbalController : null
    readonly property var gimbals: gimbalController ? gimbalController.gimbals : null
    // Written through the controller: the combo box of the page sets the controller's active gimbal.
    readonly property var activeGimbal: gimbalController ? gimbalController.activeGimbal : null

    readonly property int _gimbalCount: gimbals ? gimbals.count : 0
    property bool showIndicator: _gimbalCount > 0
    readonly property bool multiGimbalSetup: _gimbalCount > 1
    // The engine's context property; absent in an engine without joystick support.
    readonly property var _joystickManager: typeof joystickManager !== "undefined" ? joystickManager : null
    readonly property bool joystickButtonsAvailable: !!_activeVehicle && _joystickManager !== null
                                                     && _joystickManager.activeJoystickEnabledForActiveVehicle === true
    readonly property var _gimbalSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.gimbalControllerSettings : null
    readonly property bool showAzimuth: _gimbalSettings ? Boolean(_gimbalSettings.toolbarIndicatorShowAzimuth.rawValue) : true

    property bool _acquireDialogOpen: false

    readonly property string stateText: !activeGimbal ? "" : activeGimbal.retracted ? qsTr("Retracted")
                                                      : activeGimbal.yawLock ? qsTr("Yaw locked") : qsTr("Yaw follow")
    readonly property string pitchText: qsTr("P: ") + (activeGimbal ? activeGimbal.absolutePitch.valueString : "")
    readonly property string yawText: showAzimuth ? qsTr("Az: ") + (activeGimbal ? activeGimbal.absoluteYaw.valueString : "")
                                                  : qsTr("Y: ") + (activeGimbal ? activeGimbal.bodyYaw.valueString : "")

    ZVRPalette { id: _palette }

    Connections {
        target: _root.gimbalController
        ignoreUnknownSignals: true

        function onShowAcquireGimbalControlPopup() {
            if (_root._acquireDialogOpen) {
                return
            }
            _root._acquireDialogOpen = true
            Zelvaro.showMessageDialog(_root, qsTr("Request Gimbal Control?"),
                                      qsTr("Command not sent. Another user has control of the gimbal."),
                                      Dialog.Yes | Dialog.No,
                                      function() { if (_root.gimbalController) _root.gimbalController.acquireGimbalControl() },
                                      function() { _root._acquireDialogOpen = false })
        }
    }

    RowLayout {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        Item {
            Layout.fillHeight: true
            Layout.preferredWidth: _gimbalIcon.width

            ZVRColoredImage {
                id: _gimbalIcon
                anchors.top: parent.top
                height: _root.multiGimbalSetup ? parent.height - _deviceIdLabel.height : parent.height
                width: height
                source: "/res/CameraGimbal.png"
                color: _palette.text
            }
            ZVRLabel {
                id: _deviceIdLabel
                objectName: "gimbalDeviceId"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                visible: _root.multiGimbalSetup
                text: _root.activeGimbal ? _root.activeGimbal.deviceId.valueString : ""
                font.pointSize: ScreenTools.smallFontPointSize
            }
        }

        GridLayout {
            columns: 2
            rowSpacing: 0
            columnSpacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                objectName: "gimbalStateText"
                Layout.columnSpan: 2
                text: _root.stateText
                font.pointSize: ScreenTools.smallFontPointSize
            }
            ZVRLabel {
                objectName: "gimbalPitchText"
                text: _root.activeGimbal ? _root.pitchText : ""
                font.pointSize: ScreenTools.smallFontPointSize
            }
            ZVRLabel {
                objectName: "gimbalYawText"
                text: _root.activeGimbal ? _root.yawText : ""
                font.pointSize: ScreenTools.smallFontPointSize
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_gimbalPage, _root)
    }

    Component {
        id: _gimbalPage

        ToolIndicatorPage {
            showExpand: true
            waitForParameters: false

            contentComponent: Component {
                ColumnLayout {
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("Active Gimbal")
                        visible: _root.multiGimbalSetup

                        ZVRComboBox {
                            id: _gimbalCombo
                            objectName: "gimbalCombo"
                            Layout.fillWidth: true

                            function _rebuild() {
                                var names = []
                                var current = -1
                                for (var i = 0; i < _root._gimbalCount; i++) {
                                    var gimbal = _root.gimbals.get(i)
                                    names.push(qsTr("Gimbal %1").arg(gimbal.deviceId.valueString))
                                    if (gimbal === _root.activeGimbal) {
                                        current = i
                                    }
                                }
                                model = names
                                currentIndex = current
                            }

                            Component.onCompleted: _rebuild()
                            Connections {
                                target: _root
                                function on_GimbalCountChanged() { _gimbalCombo._rebuild() }
                            }
                            onActivated: (index) => { _root.gimbalController.activeGimbal = _root.gimbals.get(index) }
                        }
                    }

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("Commands")

                        ZVRButton {
                            objectName: "gimbalYawLockButton"
                            Layout.fillWidth: true
                            text: _root.activeGimbal && _root.activeGimbal.yawLock ? qsTr("Yaw Follow") : qsTr("Yaw Lock")
                            visible: _root.activeGimbal !== null && _root.activeGimbal.supportsYawLock
                            onClicked: { _root.gimbalController.setGimbalYawLock(!_root.activeGimbal.yawLock); mainWindow.closeIndicatorDrawer() }
                        }
                        ZVRButton {
                            objectName: "gimbalCenterButton"
                            Layout.fillWidth: true
                            text: qsTr("Center")
                            onClicked: { _root.gimbalController.centerGimbal(); mainWindow.closeIndicatorDrawer() }
                        }
                        ZVRButton {
                            objectName: "gimbalTilt90Button"
                            Layout.fillWidth: true
                            text: qsTr("Tilt 90")
                            onClicked: { _root.gimbalController.sendPitchBodyYaw(-90, 0); mainWindow.closeIndicatorDrawer() }
                        }
                        ZVRButton {
                            objectName: "gimbalPointHomeButton"
                            Layout.fillWidth: true
                            text: qsTr("Point Home")
                            onClicked: { _root._activeVehicle.guidedModeROI(_root._activeVehicle.homePosition); mainWindow.closeIndicatorDrawer() }
                        }
                        ZVRButton {
                            objectName: "gimbalRetractButton"
                            Layout.fillWidth: true
                            text: qsTr("Retract")
                            visible: _root.activeGimbal !== null && _root.activeGimbal.supportsRetract
                            onClicked: { _root.gimbalController.setGimbalRetract(true); mainWindow.closeIndicatorDrawer() }
                        }
                        ZVRButton {
                            objectName: "gimbalControlButton"
                            Layout.fillWidth: true
                            text: _root.activeGimbal && _root.activeGimbal.gimbalHaveControl ? qsTr("Release Control") : qsTr("Acquire Control")
                            visible: _root._gimbalSettings !== null && Boolean(_root._gimbalSettings.toolbarIndicatorShowAcquireReleaseControl.rawValue)
                            onClicked: {
                                if (_root.activeGimbal && _root.activeGimbal.gimbalHaveControl) {
                                    _root.gimbalController.releaseGimbalControl()
                                } else {
                                    _root.gimbalController.acquireGimbalControl()
                                }
                                mainWindow.closeIndicatorDrawer()
                            }
                        }
                    }
                }
            }

            expandedComponent: Component {
                ColumnLayout {
                    id: _expanded
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    readonly property var _s: _root._gimbalSettings
                    readonly property bool _onScreen: _s !== null && Boolean(_s.enableOnScreenControl.rawValue)
                    readonly property bool _clickAndDrag: _s !== null && Boolean(_s.clickAndDrag.rawValue)
                    readonly property bool _keyboard: _s !== null && Boolean(_s.enableKeyboardControl.rawValue)

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("On-Screen Control")
                        visible: _expanded._s !== null

                        FactCheckBoxSlider {
                            objectName: "gimbalOnScreenControlSwitch"
                            Layout.fillWidth: true
                            text: qsTr("Enabled")
                            fact: _expanded._s ? _expanded._s.enableOnScreenControl : null
                        }
                        FactCheckBoxSlider {
                            Layout.fillWidth: true
                            text: qsTr("Click and drag")
                            fact: _expanded._s ? _expanded._s.clickAndDrag : null
                            visible: _expanded._onScreen
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Horizontal FOV")
                            fact: _expanded._s ? _expanded._s.cameraHFov : null
                            visible: _expanded._onScreen && !_expanded._clickAndDrag
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Vertical FOV")
                            fact: _expanded._s ? _expanded._s.cameraVFov : null
                            visible: _expanded._onScreen && !_expanded._clickAndDrag
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Max speed")
                            fact: _expanded._s ? _expanded._s.cameraSlideSpeed : null
                            visible: _expanded._onScreen && _expanded._clickAndDrag
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Deadzone")
                            fact: _expanded._s ? _expanded._s.onScreenControlDeadzone : null
                            visible: _expanded._onScreen && _expanded._clickAndDrag
                        }
                    }

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("Keyboard Control")
                        visible: _expanded._s !== null && !ScreenTools.isMobile

                        FactCheckBoxSlider {
                            Layout.fillWidth: true
                            text: qsTr("Enabled")
                            fact: _expanded._s ? _expanded._s.enableKeyboardControl : null
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Speed")
                            fact: _expanded._s ? _expanded._s.keyboardSpeed : null
                            visible: _expanded._keyboard
                        }
                    }

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("Zoom speed")
                        visible: _expanded._s !== null

                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Max speed (min zoom)")
                            fact: _expanded._s ? _expanded._s.zoomMaxSpeed : null
                        }
                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Min speed (max zoom)")
                            fact: _expanded._s ? _expanded._s.zoomMinSpeed : null
                        }
                    }

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        visible: _expanded._s !== null

                        LabelledFactTextField {
                            Layout.fillWidth: true
                            label: qsTr("Joystick buttons speed:")
                            fact: _expanded._s ? _expanded._s.joystickButtonsSpeed : null
                            enabled: _root.joystickButtonsAvailable && _expanded._s !== null && _expanded._s.userVisible
                        }
                        FactCheckBoxSlider {
                            Layout.fillWidth: true
                            text: qsTr("Show gimbal Azimuth indicator in map")
                            fact: _expanded._s ? _expanded._s.showAzimuthIndicatorOnMap : null
                        }
                        FactCheckBoxSlider {
                            Layout.fillWidth: true
                            text: qsTr("Use Azimuth instead of local yaw on top toolbar indicator")
                            fact: _expanded._s ? _expanded._s.toolbarIndicatorShowAzimuth : null
                        }
                        FactCheckBoxSlider {
                            Layout.fillWidth: true
                            text: qsTr("Show Acquire/Release control button")
                            fact: _expanded._s ? _expanded._s.toolbarIndicatorShowAcquireReleaseControl : null
                        }
                    }
                }
            }
        }
    }
}
