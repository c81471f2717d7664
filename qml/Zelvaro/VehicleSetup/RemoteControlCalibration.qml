import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The step-by-step stick calibration shared by the radio and joystick pages. The host page
// creates the engine's variant and hands it over; this page gives the engine its status label
// and buttons, starts it, and shows the stick diagram and the channels.
Item {
    id: _calRoot
    implicitWidth: _layout.implicitWidth
    implicitHeight: _layout.implicitHeight

    // A RemoteControlCalibrationController variant, set once by the host.
    property var controller: null

    property bool _completed: false
    property bool _started: false
    property string _channelMessage: ""
    // Bumped when the engine re-announces its mapping, so the rows read it again.
    property int _mappingRevision: 0
    property var _rawValues: []

    readonly property real _stickBoxSize: ScreenTools.defaultFontPixelHeight * 8
    readonly property bool _calibrating: controller !== null && controller.calibrating
    readonly property var _functionNames: [qsTr("Roll"), qsTr("Pitch"), qsTr("Yaw"), qsTr("Throttle"),
        qsTr("Pitch Extension"), qsTr("Roll Extension"), qsTr("Aux 1"), qsTr("Aux 2"), qsTr("Aux 3"),
        qsTr("Aux 4"), qsTr("Aux 5"), qsTr("Aux 6")]

    ZVRPalette { id: _palette; colorGroupEnabled: _calRoot.enabled }

    // After completion, so that the host's bindings on the controller (its joystick) hold.
    Component.onCompleted: {
        _completed = true
        _startController()
    }
    onControllerChanged: _startController()

    function _startController() {
        if (!_completed || _started || !controller) {
            return
        }
        _started = true
        controller.statusText = _statusLabel
        controller.cancelButton = _cancelButton
        controller.nextButton = _nextButton
        controller.start()
    }

    function _nextClicked() {
        // Too few channels is told here, before the engine would refuse.
        if (!controller.calibrating && controller.channelCount < controller.minChannelCount) {
            _channelMessage = qsTr("Detected %1 channels. At least %2 channels are needed to calibrate.")
                    .arg(controller.channelCount).arg(controller.minChannelCount)
            return
        }
        _channelMessage = ""
        controller.nextButtonClicked()
    }

    function _barFraction(value) {
        var range = controller ? controller.channelValueMax - controller.channelValueMin : 0
        if (range <= 0) {
            return 0.5
        }
        return Math.max(0, Math.min(1, (value - controller.channelValueMin) / range))
    }

    Connections {
        target: _calRoot.controller
        function onAttitudeMappingChanged() { _calRoot._mappingRevision++ }
        function onStickFunctionEnabledChanged(stickFunction, enabled) { _calRoot._mappingRevision++ }
        function onChannelCountChanged() {
            var values = _calRoot._rawValues.slice(0, _calRoot.controller.channelCount)
            while (values.length < _calRoot.controller.channelCount) {
                values.push(0)
            }
            _calRoot._rawValues = values
        }
        function onRawChannelValueChanged(channel, value) {
            if (channel < _calRoot._rawValues.length && _calRoot._rawValues[channel] !== value) {
                var values = _calRoot._rawValues
                values[channel] = value
                _calRoot._rawValues = values
            }
        }
    }

    // One stick of the diagram: a square with the stick's dot at x, y from -1 to 1, y up.
    component StickBox: Rectangle {
        property real stickX: 0
        property real stickY: 0

        width: _calRoot._stickBoxSize
        height: width
        color: _palette.windowShade
        border.color: _palette.text
        radius: width / 10

        Rectangle {
            anchors.centerIn: parent
            width: 1
            height: parent.height
            color: _palette.windowShadeDark
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: 1
            color: _palette.windowShadeDark
        }
        Rectangle {
            width: parent.width / 5
            height: width
            radius: width / 2
            color: _palette.buttonHighlight
            x: (parent.width - width) * (parent.stickX + 1) / 2
            y: (parent.height - height) * (1 - parent.stickY) / 2
        }
    }

    // A horizontal bar for a value between the engine's channel limits.
    component ValueBar: Item {
        property int value: 0
        property bool shown: true

        Layout.fillWidth: true
        Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 20
        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight

        Rectangle {
            id: _track
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: parent.height / 2
            color: _palette.windowShade
        }
        Rectangle {
            anchors.verticalCenter: _track.verticalCenter
            width: _track.height
            height: width
            radius: width / 2
            color: _palette.text
            visible: parent.shown
            x: (parent.width - width) * _calRoot._barFraction(parent.value)
        }
        ZVRLabel {
            anchors.centerIn: parent
            text: qsTr("Not Mapped")
            visible: !parent.shown
        }
    }

    ColumnLayout {
        id: _layout
        width: _calRoot.width
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth * 2

            StickBox {
                objectName: "calibrationLeftStick"
                stickX: _calRoot.controller ? _calRoot.controller.stickDisplayPositions[0] : 0
                stickY: _calRoot.controller ? _calRoot.controller.stickDisplayPositions[1] : 0
            }
            StickBox {
                objectName: "calibrationRightStick"
                visible: !_calRoot.controller || !_calRoot.controller.singleStickDisplay
                stickX: _calRoot.controller ? _calRoot.controller.stickDisplayPositions[2] : 0
                stickY: _calRoot.controller ? _calRoot.controller.stickDisplayPositions[3] : 0
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: ScreenTools.defaultFontPixelHeight / 2

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth
                    visible: !_calRoot._calibrating

                    ZVRLabel { text: qsTr("Mode") }
                    ZVRComboBox {
                        objectName: "calibrationModeCombo"
                        sizeToContents: true
                        model: [qsTr("Mode 1"), qsTr("Mode 2"), qsTr("Mode 3"), qsTr("Mode 4")]
                        currentIndex: _calRoot.controller ? _calRoot.controller.transmitterMode - 1 : 1
                        onActivated: (index) => _calRoot.controller.transmitterMode = index + 1
                    }
                }

                ZVRCheckBox {
                    objectName: "calibrationCenteredThrottle"
                    text: qsTr("Throttle stick rests in the centre")
                    visible: !_calRoot._calibrating && !!_calRoot.controller && !_calRoot.controller.joystickMode
                    checked: !!_calRoot.controller && _calRoot.controller.centeredThrottle
                    onClicked: _calRoot.controller.centeredThrottle = checked
                }
            }
        }

        ZVRLabel {
            id: _statusLabel
            objectName: "calibrationStatusText"
            Layout.fillWidth: true
            Layout.minimumHeight: ScreenTools.defaultFontPixelHeight * 3
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }

        ZVRLabel {
            objectName: "calibrationChannelMessage"
            Layout.fillWidth: true
            text: _calRoot._channelMessage
            color: _palette.warningText
            wrapMode: Text.WordWrap
            visible: text !== ""
        }

        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                id: _cancelButton
                objectName: "calibrationCancelButton"
                text: qsTr("Cancel")
                enabled: false
                onClicked: _calRoot.controller.cancelButtonClicked()
            }
            ZVRButton {
                id: _nextButton
                objectName: "calibrationNextButton"
                text: qsTr("Calibrate")
                onClicked: _calRoot._nextClicked()
            }
            ZVRButton {
                objectName: "calibrationOneSidedButton"
                text: qsTr("One-Sided")
                visible: !!_calRoot.controller && _calRoot.controller.oneSidedButtonVisible
                onClicked: _calRoot.controller.oneSidedButtonClicked()
            }
        }

        ZVRLabel {
            text: qsTr("Attitude Controls")
            font.bold: true
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth

            Repeater {
                model: _calRoot._functionNames.length

                delegate: RowLayout {
                    id: _functionRow
                    Layout.columnSpan: 2
                    Layout.fillWidth: true

                    required property int index
                    property int adjustedValue: _calRoot.controller ? _calRoot.controller.adjustedChannelValue(index) : 0
                    readonly property bool _enabled: _calRoot._mappingRevision >= 0 && !!_calRoot.controller
                                                     && _calRoot.controller.stickFunctionEnabled(index)
                    readonly property bool _mapped: _calRoot._mappingRevision >= 0 && !!_calRoot.controller
                                                    && _calRoot.controller.channelMapped(index)

                    objectName: "calibrationFunctionRow_" + index
                    visible: _enabled

                    Connections {
                        target: _calRoot.controller
                        function onAdjustedChannelValueChanged(stickFunction, value) {
                            if (stickFunction === _functionRow.index) {
                                _functionRow.adjustedValue = value
                            }
                        }
                    }

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
                        text: _calRoot._functionNames[_functionRow.index]
                    }
                    ValueBar {
                        value: _functionRow.adjustedValue
                        shown: _functionRow._mapped
                    }
                }
            }
        }

        ZVRLabel {
            text: qsTr("Channel Monitor")
            font.bold: true
        }
        ZVRLabel {
            objectName: "calibrationNoRcInput"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _calRoot._rawValues.length === 0
            text: qsTr("No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.")
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth

            Repeater {
                model: _calRoot._rawValues.length

                delegate: RowLayout {
                    id: _channelRow
                    Layout.columnSpan: 2
                    Layout.fillWidth: true

                    required property int index

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 4
                        text: _channelRow.index + 1
                    }
                    ValueBar {
                        objectName: "calibrationChannelBar_" + _channelRow.index
                        value: _calRoot._rawValues[_channelRow.index] || 0
                    }
                }
            }
        }
    }
}
