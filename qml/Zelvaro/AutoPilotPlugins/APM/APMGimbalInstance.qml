import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// One gimbal's settings: type and mode, neutral and retracted angles, limits, the RC
// channels that aim it and, for a servo gimbal, its outputs.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight

    property var controller: null
    property int instance: 1

    readonly property string _prefix: "MNT" + instance + "_"
    readonly property Fact _type: _fact(_prefix + "TYPE")
    // Missing until the vehicle reboots after the type was first set.
    readonly property Fact _defaultMode: _fact(_prefix + "DEFLT_MODE")
    readonly property bool _ready: _defaultMode !== null
    readonly property bool _servoGimbal: _type !== null && Number(_type.rawValue) === 1
    readonly property Fact _rcRate: _ready ? _fact(_prefix + "RC_RATE") : null
    readonly property int _rcChannelCount: {
        var count = 0
        while (controller && controller.parameterExists(-1, "RC" + (count + 1) + "_OPTION")) {
            count++
        }
        return count
    }
    readonly property int _servoOutputCount: {
        var count = 0
        while (controller && controller.parameterExists(-1, "SERVO" + (count + 1) + "_FUNCTION")) {
            count++
        }
        return count
    }
    readonly property var _axes: [
        { name: qsTr("Pitch"), suffix: "Y", limits: "PITCH", rcOption: 213, servoFunction: 7, lead: "LEAD_PTCH" },
        { name: qsTr("Yaw"), suffix: "Z", limits: "YAW", rcOption: 214, servoFunction: 6, lead: "" },
        { name: qsTr("Roll"), suffix: "X", limits: "ROLL", rcOption: 212, servoFunction: 8, lead: "LEAD_RLL" }
    ]

    function _fact(name) {
        return controller ? controller.getParameterFact(-1, name, false) : null
    }
    function _channelNames(count) {
        var names = [qsTr("Disabled")]
        for (var n = 1; n <= count; n++) {
            names.push(qsTr("Channel ") + n)
        }
        return names
    }
    // The first of `count` parameters "<base><n><suffix>" holding value, counted from 1; 0 if none.
    function _firstHolding(base, suffix, count, value) {
        for (var n = 1; n <= count; n++) {
            var fact = _fact(base + n + suffix)
            if (fact && Number(fact.rawValue) === value) {
                return n
            }
        }
        return 0
    }
    function _choose(base, suffix, count, value, index) {
        if (index === 0) {
            var holder = _firstHolding(base, suffix, count, value)
            if (holder > 0) {
                _fact(base + holder + suffix).rawValue = 0
            }
        } else {
            var chosen = _fact(base + index + suffix)
            if (chosen) {
                chosen.rawValue = value
            }
        }
    }

    LabelledFactComboBox {
        objectName: "gimbalType"
        label: qsTr("Gimbal Type")
        fact: _root._type
        indexModel: false
        visible: fact !== null
    }
    LabelledFactComboBox {
        label: qsTr("Default Mode")
        fact: _root._defaultMode
        indexModel: false
        visible: fact !== null
    }
    ZVRLabel {
        objectName: "gimbalRebootText"
        text: qsTr("Gimbal settings will be available after rebooting the vehicle.")
        visible: !_root._ready && _root._type !== null && Number(_root._type.rawValue) !== 0
    }

    Repeater {
        model: _root._ready ? [
            { title: qsTr("Neutral Position"), names: ["NEUTRAL_Y", "NEUTRAL_Z", "NEUTRAL_X"] },
            { title: qsTr("Retracted Position"), names: ["RETRACT_Y", "RETRACT_Z", "RETRACT_X"] }
        ] : []

        ZVRGroupBox {
            Layout.fillWidth: true
            title: modelData.title

            ColumnLayout {
                anchors.fill: parent
                Repeater {
                    model: modelData.names
                    LabelledFactTextField {
                        Layout.fillWidth: true
                        label: _root._axes[index].name
                        fact: _root._fact(_root._prefix + modelData)
                        visible: fact !== null
                    }
                }
            }
        }
    }

    ZVRGroupBox {
        Layout.fillWidth: true
        title: qsTr("Axis Constraints")
        visible: _root._ready

        GridLayout {
            anchors.fill: parent
            columns: 3
            ZVRLabel { text: "" }
            ZVRLabel { text: qsTr("Min Angle") }
            ZVRLabel { text: qsTr("Max Angle") }
            Repeater {
                model: _root._ready ? _root._axes.length * 3 : 0
                Loader {
                    readonly property var axis: _root._axes[Math.floor(index / 3)]
                    readonly property int column: index % 3
                    sourceComponent: column === 0 ? _axisLabel : _limitField
                }
            }
        }
    }
    Component {
        id: _axisLabel
        ZVRLabel { text: parent ? parent.axis.name : "" }
    }
    Component {
        id: _limitField
        FactTextField {
            fact: parent ? _root._fact(_root._prefix + parent.axis.limits + (parent.column === 1 ? "_MIN" : "_MAX")) : null
            visible: fact !== null
        }
    }

    ZVRGroupBox {
        Layout.fillWidth: true
        title: qsTr("RC Targeting")
        visible: _root._ready

        ColumnLayout {
            anchors.fill: parent

            Repeater {
                model: _root._ready ? _root._axes : []
                LabelledComboBox {
                    objectName: "gimbalRcChannel_" + modelData.limits
                    label: modelData.name
                    model: _root._channelNames(_root._rcChannelCount)
                    currentIndex: _root._firstHolding("RC", "_OPTION", _root._rcChannelCount, modelData.rcOption)
                    onActivated: (index) => _root._choose("RC", "_OPTION", _root._rcChannelCount, modelData.rcOption, index)
                }
            }
            ZVRRadioButton {
                objectName: "gimbalAngleControl"
                text: qsTr("Angle Control")
                visible: _root._rcRate !== null
                checked: _root._rcRate !== null && Number(_root._rcRate.rawValue) <= 0
                onClicked: _root._rcRate.rawValue = 0
            }
            ZVRRadioButton {
                objectName: "gimbalRateControl"
                text: qsTr("Rate Control")
                visible: _root._rcRate !== null
                checked: _root._rcRate !== null && Number(_root._rcRate.rawValue) > 0
                onClicked: _root._rcRate.rawValue = 90
            }
            LabelledFactTextField {
                Layout.fillWidth: true
                label: qsTr("Rate")
                fact: _root._rcRate
                visible: fact !== null && Number(fact.rawValue) > 0
            }
        }
    }

    ZVRGroupBox {
        Layout.fillWidth: true
        title: qsTr("Servo Controlled Gimbal")
        visible: _root._ready && _root._servoGimbal

        ColumnLayout {
            anchors.fill: parent

            Repeater {
                model: _root._ready && _root._servoGimbal ? _root._axes : []

                ColumnLayout {
                    id: _servoAxis
                    Layout.fillWidth: true
                    readonly property int _output: _root._firstHolding("SERVO", "_FUNCTION", _root._servoOutputCount, modelData.servoFunction)
                    readonly property string _outputPrefix: "SERVO" + _output + "_"

                    ZVRLabel { text: modelData.name }
                    LabelledComboBox {
                        objectName: "gimbalServoOutput_" + modelData.limits
                        label: qsTr("Output Channel")
                        model: _root._channelNames(_root._servoOutputCount)
                        currentIndex: _servoAxis._output
                        onActivated: (index) => _root._choose("SERVO", "_FUNCTION", _root._servoOutputCount, modelData.servoFunction, index)
                    }
                    FactCheckBox {
                        text: qsTr("Servo Reversed")
                        fact: _servoAxis._output > 0 ? _root._fact(_servoAxis._outputPrefix + "REVERSED") : null
                        visible: fact !== null
                    }
                    LabelledFactTextField {
                        Layout.fillWidth: true
                        label: qsTr("Min PWM")
                        fact: _servoAxis._output > 0 ? _root._fact(_servoAxis._outputPrefix + "MIN") : null
                        visible: fact !== null
                    }
                    LabelledFactTextField {
                        Layout.fillWidth: true
                        label: qsTr("Max PWM")
                        fact: _servoAxis._output > 0 ? _root._fact(_servoAxis._outputPrefix + "MAX") : null
                        visible: fact !== null
                    }
                    LabelledFactTextField {
                        Layout.fillWidth: true
                        label: qsTr("Stabilization Lead")
                        fact: modelData.lead !== "" ? _root._fact(_root._prefix + modelData.lead) : null
                        visible: fact !== null
                    }
                }
            }
        }
    }
}
