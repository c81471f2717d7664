import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The vehicle's geometry and output assignment as its actuator metadata describes them,
// motor identification, and the actuator test behind a propeller safety switch.
SetupPage {
    id: _actuatorPage
    pageComponent: _pageComponent
    showAdvanced: true

    // One parameter as the control its kind asks for: a choice, a switch or a number.
    component FactCell: Item {
        id: _cell
        property var fact: null
        property string name: ""
        property real cellWidth: ScreenTools.defaultFontPixelWidth * 14
        readonly property bool _choice: fact !== null && fact.enumStrings.length > 0
        readonly property bool _switch: fact !== null && !_choice && fact.typeIsBool
        readonly property bool _number: fact !== null && !_choice && !_switch

        implicitWidth: cellWidth
        implicitHeight: Math.max(_combo.implicitHeight, _field.implicitHeight)

        FactComboBox {
            id: _combo
            objectName: _cell.name
            anchors.fill: parent
            visible: _cell._choice
            indexModel: false
            sizeToContents: false
            fact: _cell._choice ? _cell.fact : null
        }
        FactCheckBox {
            objectName: _cell.name
            anchors.verticalCenter: parent.verticalCenter
            visible: _cell._switch
            fact: _cell._switch ? _cell.fact : null
        }
        FactTextField {
            id: _field
            objectName: _cell.name
            anchors.fill: parent
            visible: _cell._number
            fact: _cell._number ? _cell.fact : null
        }
    }

    // A labelled parameter of a group (count, enable and the like).
    component ParamRow: RowLayout {
        property var param: null
        property string fallbackLabel: ""
        spacing: ScreenTools.defaultFontPixelWidth
        visible: param !== null && param.fact !== null
                 && (param.advanced === undefined || !param.advanced || _actuatorPage.advanced)

        ZVRLabel {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 22
            text: parent.param && parent.param.label !== "" ? parent.param.label : parent.fallbackLabel
            wrapMode: Text.WordWrap
        }
        FactCell {
            fact: parent.param ? parent.param.fact : null
            name: parent.param && parent.param.fact ? "actuatorParam_" + parent.param.fact.name : ""
        }
    }

    // One test slider. Actuators that rest uncontrolled (motors) get a stop zone below their
    // minimum: the slider starts there and sends a stop when it returns to it.
    component TestSlider: ColumnLayout {
        id: _testSlider
        required property var actuator
        property int channel: -1 // row of the test list; -1: the all-motors slider
        property bool armed: false
        property bool driving: false
        readonly property bool _stopsAtRest: isNaN(actuator.defaultValue)
        readonly property real _restValue: _stopsAtRest ? actuator.min - (actuator.max - actuator.min) * 0.1
                                                        : actuator.defaultValue
        // What is sent is what the label shows: the position rounded to its two decimals.
        readonly property real value: Math.min(actuator.max, Math.max(actuator.min, Math.round(_slider.value * 100) / 100))

        signal moved(real value)

        spacing: ScreenTools.defaultFontPixelHeight / 4
        // As wide as its widest text can be: a value replacing "Stopped" moves no column.
        width: Math.ceil(Math.max(ScreenTools.defaultFontPixelWidth * 12, _stoppedMetrics.advanceWidth,
                                  _valueMetrics.advanceWidth))

        TextMetrics {
            id: _stoppedMetrics
            font: _valueLabel.font
            text: qsTr("Stopped")
        }
        TextMetrics {
            id: _valueMetrics
            font: _valueLabel.font
            text: "-" + Math.max(Math.abs(_testSlider.actuator.min), Math.abs(_testSlider.actuator.max)).toFixed(2)
        }

        function reset() {
            driving = false
            _slider.value = _restValue
        }
        // Moves the slider as the user would; returns whether it now drives its output.
        function moveTo(newValue) {
            _slider.value = newValue
            driving = !(_stopsAtRest && newValue < actuator.min)
            return driving
        }

        ZVRSlider {
            id: _slider
            objectName: _testSlider.channel < 0 ? "actuatorTestAllMotors" : "actuatorTestSlider_" + _testSlider.channel
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 8
            orientation: Qt.Vertical
            from: _testSlider._stopsAtRest ? _testSlider._restValue : _testSlider.actuator.min
            to: _testSlider.actuator.max
            value: _testSlider._restValue
            enabled: _testSlider.armed
            onMoved: _testSlider.moved(value)
        }
        ZVRLabel {
            id: _valueLabel
            objectName: _slider.objectName + "_value"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: _testSlider.driving ? _testSlider.value.toFixed(2) : qsTr("Stopped")
        }
        ZVRLabel {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: _testSlider.actuator.label
        }
    }

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            width: _actuatorPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property var _actuators: _controller.vehicle ? _controller.vehicle.actuators : null
            readonly property var _mixer: _actuators ? _actuators.mixer : null
            readonly property var _test: _actuators ? _actuators.actuatorTest : null
            readonly property var _selectedOutput: _actuators ? _actuators.selectedActuatorOutput : null
            readonly property bool _assignmentActive: _actuators !== null && _actuators.motorAssignmentActive
            readonly property real _columnWidth: Math.max(ScreenTools.defaultFontPixelWidth * 60, (width - spacing) / 2)

            // Nothing keeps turning once the page is left.
            function _stopAll() {
                if (_test) {
                    _test.setActive(false)
                }
                if (_assignmentActive) {
                    _actuators.abortMotorAssignment()
                }
            }
            Component.onDestruction: _stopAll()
            // Another view hides the page without destroying it; arming locks it.
            onVisibleChanged: {
                if (!visible) {
                    _testingSwitch.checked = false
                    _stopAll()
                }
            }
            onEnabledChanged: {
                if (!enabled) {
                    _testingSwitch.checked = false
                    _stopAll()
                }
            }

            function _identifyMotors() {
                if (_actuators.initMotorAssignment()) {
                    _identifyConfirm.createObject(_actuatorPage)
                } else {
                    _identifyFailed.createObject(_actuatorPage)
                }
            }

            Component {
                id: _identifyConfirm
                ZVRSimpleMessageDialog {
                    objectName: "actuatorIdentifyDialog"
                    title: qsTr("Identify & Assign Motors")
                    text: _column._actuators ? _column._actuators.motorAssignmentMessage : ""
                    buttons: Dialog.Yes | Dialog.No
                    onAccepted: _column._actuators.startMotorAssignment()
                    onRejected: _column._actuators.abortMotorAssignment()
                    Component.onCompleted: open()
                }
            }
            Component {
                id: _identifyFailed
                ZVRSimpleMessageDialog {
                    objectName: "actuatorIdentifyFailedDialog"
                    title: qsTr("Identify & Assign Motors")
                    text: _column._actuators ? _column._actuators.motorAssignmentMessage : ""
                    Component.onCompleted: open()
                }
            }

            ZVRLabel {
                objectName: "actuatorsUnsetFunctions"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: _palette.warningText
                visible: _column._actuators !== null && _column._actuators.hasUnsetRequiredFunctions
                text: qsTr("Some outputs have no function assigned yet. Assign one to each output the vehicle uses.")
            }

            Flow {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth * 2

                // The geometry: the mixer's groups of actuators and their positions, and the drawing.
                ColumnLayout {
                    width: _column._columnWidth
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    SectionHeader {
                        Layout.fillWidth: true
                        text: _column._mixer && _column._mixer.title !== "" ? qsTr("Geometry: %1").arg(_column._mixer.title)
                                                                           : qsTr("Geometry")
                    }

                    Repeater {
                        model: _column._mixer ? _column._mixer.groups : []

                        ColumnLayout {
                            id: _mixerGroup
                            required property var object
                            Layout.fillWidth: true
                            spacing: ScreenTools.defaultFontPixelHeight / 4

                            ZVRLabel {
                                text: _mixerGroup.object.label
                                font.bold: true
                                visible: text !== ""
                            }
                            ParamRow {
                                param: _mixerGroup.object.countParam
                                fallbackLabel: qsTr("Count")
                            }
                            Repeater {
                                model: _mixerGroup.object.configParams
                                ParamRow {
                                    required property var object
                                    param: object
                                }
                            }

                            // Header: one column per per-item parameter.
                            RowLayout {
                                spacing: ScreenTools.defaultFontPixelWidth
                                visible: _mixerGroup.object.channels.count > 0
                                Item { implicitWidth: ScreenTools.defaultFontPixelWidth * 10; implicitHeight: 1 }
                                Repeater {
                                    model: _mixerGroup.object.channelConfigs
                                    ZVRLabel {
                                        required property var object
                                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 14
                                        visible: object.visible && (!object.advanced || _actuatorPage.advanced)
                                        text: object.label
                                        wrapMode: Text.WordWrap
                                    }
                                }
                            }
                            Repeater {
                                model: _mixerGroup.object.channels

                                RowLayout {
                                    id: _mixerRow
                                    required property var object
                                    spacing: ScreenTools.defaultFontPixelWidth

                                    ZVRLabel {
                                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 10
                                        text: _mixerRow.object.label
                                        wrapMode: Text.WordWrap
                                    }
                                    Repeater {
                                        model: _mixerRow.object.configInstances
                                        Item {
                                            required property var object
                                            implicitWidth: ScreenTools.defaultFontPixelWidth * 14
                                            implicitHeight: _mixerCell.implicitHeight
                                            visible: object.config.visible && (!object.config.advanced || _actuatorPage.advanced)

                                            FactCell {
                                                id: _mixerCell
                                                anchors.fill: parent
                                                visible: parent.object.visible
                                                enabled: parent.object.enabled
                                                fact: parent.object.fact
                                                name: "actuatorGeometry_" + _mixerRow.object.label + "_" + parent.object.config.label
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // The drawing answers clicks while motors are being identified.
                    Image {
                        id: _geometryImage
                        objectName: "actuatorsGeometryImage"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 16
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 16
                        visible: _column._actuators !== null
                        sourceSize.width: width
                        sourceSize.height: height
                        cache: false
                        source: _column._actuators ? "image://actuators/geometry" + _column._actuators.imageRefreshFlag : ""

                        MouseArea {
                            anchors.fill: parent
                            onClicked: (mouse) => _column._actuators.imageClicked(Qt.size(width, height), mouse.x, mouse.y)
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: _column._actuators !== null && _column._actuators.motorAssignmentEnabled

                        ZVRButton {
                            objectName: "actuatorIdentifyMotors"
                            text: qsTr("Identify & Assign Motors")
                            visible: !_column._assignmentActive
                            enabled: _column._selectedOutput !== null && !_testingSwitch.checked
                            onClicked: _column._identifyMotors()
                        }
                        ZVRLabel {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            visible: _column._assignmentActive
                            text: qsTr("Click the motor in the picture that just turned.")
                        }
                        RowLayout {
                            visible: _column._assignmentActive
                            spacing: ScreenTools.defaultFontPixelWidth
                            ZVRButton {
                                objectName: "actuatorSpinAgain"
                                text: qsTr("Spin Motor Again")
                                onClicked: _column._actuators.spinCurrentMotor()
                            }
                            ZVRButton {
                                objectName: "actuatorIdentifyAbort"
                                text: qsTr("Abort")
                                onClicked: _column._actuators.abortMotorAssignment()
                            }
                        }
                    }
                }

                // The outputs: which function each output channel drives.
                ColumnLayout {
                    width: _column._columnWidth
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    SectionHeader {
                        Layout.fillWidth: true
                        text: qsTr("Actuator Outputs")
                    }

                    Flow {
                        Layout.fillWidth: true
                        spacing: ScreenTools.defaultFontPixelWidth / 2
                        Repeater {
                            model: _column._actuators ? _column._actuators.actuatorOutputs : []
                            ZVRButton {
                                required property var object
                                required property int index
                                objectName: "actuatorOutput_" + object.label
                                text: object.label
                                checkable: true
                                checked: _column._selectedOutput === object
                                onClicked: _column._actuators.selectActuatorOutput(index)
                            }
                        }
                    }

                    ColumnLayout {
                        id: _output
                        Layout.fillWidth: true
                        visible: _column._selectedOutput !== null
                        readonly property var output: _column._selectedOutput

                        ParamRow { param: _output.output ? _output.output.enableParam : null }
                        Repeater {
                            model: _output.output ? _output.output.configParams : []
                            ParamRow {
                                required property var object
                                param: object
                            }
                        }

                        Repeater {
                            model: _output.output && _output.output.groupsVisible ? _output.output.subgroups : []

                            ColumnLayout {
                                id: _subgroup
                                required property var object
                                Layout.fillWidth: true

                                ZVRLabel {
                                    text: _subgroup.object.label
                                    font.bold: true
                                    visible: text !== ""
                                }
                                ParamRow { param: _subgroup.object.primaryParam }
                                Repeater {
                                    model: _subgroup.object.configParams
                                    ParamRow {
                                        required property var object
                                        param: object
                                    }
                                }
                                RowLayout {
                                    spacing: ScreenTools.defaultFontPixelWidth
                                    Item { implicitWidth: ScreenTools.defaultFontPixelWidth * 10; implicitHeight: 1 }
                                    Repeater {
                                        model: _subgroup.object.channelConfigs
                                        ZVRLabel {
                                            required property var object
                                            required property int index
                                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * (index === 0 ? 20 : 14)
                                            visible: object.visible && (!object.advanced || _actuatorPage.advanced)
                                            text: object.label
                                            wrapMode: Text.WordWrap
                                        }
                                    }
                                }
                                Repeater {
                                    model: _subgroup.object.channels

                                    RowLayout {
                                        id: _channelRow
                                        required property var object
                                        spacing: ScreenTools.defaultFontPixelWidth

                                        ZVRLabel {
                                            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 10
                                            text: _channelRow.object.label
                                            wrapMode: Text.WordWrap
                                        }
                                        Repeater {
                                            model: _channelRow.object.configInstances
                                            FactCell {
                                                required property var object
                                                required property int index
                                                visible: object.config.visible && (!object.config.advanced || _actuatorPage.advanced)
                                                cellWidth: ScreenTools.defaultFontPixelWidth * (index === 0 ? 20 : 14)
                                                fact: object.fact
                                                name: index === 0 ? "actuatorFunction_" + _channelRow.object.label
                                                                  : "actuatorChannel_" + _channelRow.object.label + "_" + object.config.label
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        Repeater {
                            model: _output.output ? _output.output.notes : []
                            ZVRLabel {
                                required property var modelData
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                color: _palette.warningText
                                text: modelData
                            }
                        }
                    }

                    // One-shot configuration commands (beep, spin direction) per output function.
                    Repeater {
                        model: _column._actuators ? _column._actuators.actuatorActions : []
                        ColumnLayout {
                            id: _actionGroup
                            required property var object
                            Layout.fillWidth: true
                            ZVRLabel { text: _actionGroup.object.label; font.bold: true }
                            Flow {
                                Layout.fillWidth: true
                                spacing: ScreenTools.defaultFontPixelWidth / 2
                                Repeater {
                                    model: _actionGroup.object.actions
                                    ZVRButton {
                                        required property var object
                                        objectName: "actuatorAction_" + _actionGroup.object.label + "_" + object.label
                                        text: object.label
                                        onClicked: object.trigger()
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Testing: the sliders stay dead until the user says the propellers are off.
            SectionHeader {
                Layout.fillWidth: true
                text: qsTr("Actuator Testing")
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: _palette.warningText
                text: qsTr("Careful: the motors spin when you move their sliders. Remove all propellers first.")
            }
            ZVRLabel {
                objectName: "actuatorTestFailed"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: _palette.warningText
                visible: _column._test !== null && _column._test.hadFailure
                text: qsTr("The vehicle refused the actuator test; testing stays off.")
            }
            ZVRCheckBoxSlider {
                id: _testingSwitch
                objectName: "actuatorTestingSwitch"
                enabled: _column._test !== null && !_column._test.hadFailure
                         && !_column._assignmentActive
                text: checked ? qsTr("Careful: Actuator sliders are enabled")
                              : qsTr("Propellers are removed - Enable sliders")
                onCheckedChanged: {
                    if (!_column._test) {
                        return
                    }
                    if (!checked) {
                        _column._resetSliders()
                    }
                    _column._test.setActive(checked)
                }
                Connections {
                    target: _column._test
                    function onHadFailureChanged() {
                        if (_column._test.hadFailure) {
                            _testingSwitch.checked = false
                        }
                    }
                }
            }

            function _resetSliders() {
                if (_allMotorsLoader.item) {
                    _allMotorsLoader.item.reset()
                }
                for (var i = 0; i < _sliders.count; i++) {
                    if (_sliders.itemAt(i)) {
                        _sliders.itemAt(i).reset()
                    }
                }
            }

            // Each driven slider is refreshed well within the vehicle's watchdog.
            Timer {
                interval: 50
                repeat: true
                running: _testingSwitch.checked && _column._test !== null
                onTriggered: {
                    for (var i = 0; i < _sliders.count; i++) {
                        var slider = _sliders.itemAt(i)
                        if (slider && slider.driving) {
                            _column._test.setChannelTo(i, slider.value)
                        }
                    }
                }
            }

            Row {
                spacing: ScreenTools.defaultFontPixelWidth * 2

                Loader {
                    id: _allMotorsLoader
                    active: _column._test !== null && _column._test.allMotorsActuator !== null
                    sourceComponent: TestSlider {
                        actuator: _column._test.allMotorsActuator
                        armed: _testingSwitch.checked
                        onMoved: (value) => {
                            moveTo(value)
                            for (var i = 0; i < _sliders.count; i++) {
                                var slider = _sliders.itemAt(i)
                                if (slider && slider.actuator.isMotor) {
                                    _column._sliderMoved(i, slider, value)
                                }
                            }
                        }
                    }
                }
                Repeater {
                    id: _sliders
                    model: _column._test ? _column._test.actuators : []
                    TestSlider {
                        id: _rowSlider
                        required property var object
                        required property int index
                        actuator: object
                        channel: index
                        armed: _testingSwitch.checked
                        onMoved: (value) => _column._sliderMoved(index, _rowSlider, value)
                    }
                }
            }

            function _sliderMoved(index, slider, value) {
                var wasDriving = slider.driving
                if (slider.moveTo(value)) {
                    _test.setChannelTo(index, slider.value)
                } else if (wasDriving) {
                    _test.stopControl(index)
                }
            }
        }
    }
}
