import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "BatteryRules.js" as BatteryRules

// The active vehicle's batteries: every one, or only the one with the lowest charge.
Item {
    id: _root
    objectName: "toolbar_batteryIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _batteriesRow.width

    property bool showIndicator: _batteries !== null && _batteries.count > 0
    property bool waitForParameters: false

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _batteries: _activeVehicle && _activeVehicle.batteries ? _activeVehicle.batteries : null
    readonly property var _batterySettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.batteryIndicatorSettings : null
    readonly property int _valueDisplay: _batterySettings ? Number(_batterySettings.valueDisplay.rawValue) : 0
    readonly property bool _consolidate: _batterySettings ? Boolean(_batterySettings.consolidateMultipleBatteries.rawValue) : true
    readonly property real threshold1: _batterySettings ? Number(_batterySettings.threshold1.rawValue) : 80
    readonly property real threshold2: _batterySettings ? Number(_batterySettings.threshold2.rawValue) : 60

    property int _lowestBatteryId: -1

    ZVRPalette { id: _palette }

    function _number(fact) {
        if (!fact) {
            return NaN
        }
        var value = fact.rawValue
        return value === undefined || value === null || value === "" ? NaN : Number(value)
    }

    function _recalcLowestBatteryId() {
        var batteries = []
        if (_batteries) {
            for (var i = 0; i < _batteries.count; i++) {
                var battery = _batteries.get(i)
                batteries.push({ id: _number(battery.id), percent: _number(battery.percentRemaining),
                                 voltage: _number(battery.voltage), chargeState: _number(battery.chargeState) })
            }
        }
        _lowestBatteryId = BatteryRules.lowestBatteryId(batteries, _valueDisplay, _lowestBatteryId)
    }

    function _labels(battery) {
        return {
            percent: _number(battery.percentRemaining),
            percentText: battery.percentRemaining ? battery.percentRemaining.valueString + battery.percentRemaining.units : "",
            voltage: _number(battery.voltage),
            voltageText: battery.voltage ? battery.voltage.valueString + battery.voltage.units : "",
            chargeState: _number(battery.chargeState),
            chargeStateText: battery.chargeState ? battery.chargeState.enumStringValue : ""
        }
    }

    Component.onCompleted: _recalcLowestBatteryId()

    Connections {
        target: _root._batteries
        ignoreUnknownSignals: true
        function onCountChanged() { _root._recalcLowestBatteryId() }
    }

    RowLayout {
        id: _batteriesRow
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth

        Repeater {
            model: _root._batteries

            RowLayout {
                id: _visual
                objectName: "batteryVisual"
                Layout.fillHeight: true
                spacing: ScreenTools.defaultFontPixelWidth / 2
                visible: _root._lowestBatteryId === -1 || !_root._consolidate
                         || _root._number(battery.id) === _root._lowestBatteryId

                required property var object
                readonly property var battery: object
                readonly property var _symbol: BatteryRules.batteryIcon(_root._number(battery.chargeState), _root._number(battery.percentRemaining),
                                                                        _root.threshold1, _root.threshold2)
                readonly property var _labelValues: _root._labels(battery)
                readonly property bool _showPercent: _root._valueDisplay === 0 || _root._valueDisplay === 2
                readonly property bool _showVoltage: _root._valueDisplay === 1 || _root._valueDisplay === 2

                // Each battery's changes settle for 50 ms before the lowest one is chosen again.
                Timer {
                    id: _settleTimer
                    interval: 50
                    repeat: false
                    onTriggered: _root._recalcLowestBatteryId()
                }
                Connections {
                    target: _visual.battery ? _visual.battery.percentRemaining : null
                    function onRawValueChanged() { _settleTimer.restart() }
                }
                Connections {
                    target: _visual.battery ? _visual.battery.voltage : null
                    function onRawValueChanged() { _settleTimer.restart() }
                }
                Connections {
                    target: _visual.battery ? _visual.battery.chargeState : null
                    function onRawValueChanged() { _settleTimer.restart() }
                }

                ZVRColoredImage {
                    objectName: "batteryIcon"
                    Layout.fillHeight: true
                    Layout.preferredWidth: height
                    source: _visual._symbol.icon
                    color: _palette[_visual._symbol.color]
                    fillMode: Image.PreserveAspectFit
                }

                ColumnLayout {
                    spacing: 0

                    ZVRLabel {
                        objectName: "batteryPercentLabel"
                        visible: _visual._showPercent
                        text: BatteryRules.percentLabel(_visual._labelValues)
                        font.pointSize: _visual._showVoltage ? ScreenTools.defaultFontPointSize : ScreenTools.mediumFontPointSize
                    }
                    ZVRLabel {
                        objectName: "batteryVoltageLabel"
                        visible: _visual._showVoltage
                        text: BatteryRules.voltageLabel(_visual._labelValues)
                        font.pointSize: _visual._showPercent ? ScreenTools.defaultFontPointSize : ScreenTools.mediumFontPointSize
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_batteryPage, _root)
    }

    Component {
        id: _batteryPage

        ToolIndicatorPage {
            showExpand: true
            waitForParameters: _root.waitForParameters
            expandedComponentWaitForParameters: true
            contentComponent: _batteryContent
            expandedComponent: _batteryExpanded
        }
    }

    Component {
        id: _batteryContent

        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            Repeater {
                model: _root._batteries

                SettingsGroupLayout {
                    id: _group
                    objectName: "batteryGroup"
                    Layout.fillWidth: true
                    required property var object
                    readonly property var battery: object
                    heading: qsTr("Battery %1").arg(_root._batteries.count === 1 ? qsTr("Status") : _root._number(battery.id))

                    LabelledLabel {
                        objectName: "batteryChargeStateRow"
                        Layout.fillWidth: true
                        label: qsTr("Charge State")
                        labelText: _group.battery.chargeState.enumStringValue
                        visible: _root._number(_group.battery.chargeState) !== MAVLinkEnums.MAV_BATTERY_CHARGE_STATE_UNDEFINED
                    }
                    LabelledLabel {
                        objectName: "batteryTimeRemainingRow"
                        Layout.fillWidth: true
                        label: qsTr("Remaining")
                        labelText: _group.battery.timeRemainingStr.value
                        visible: !isNaN(_root._number(_group.battery.timeRemaining))
                    }
                    LabelledLabel {
                        objectName: "batteryPercentRow"
                        Layout.fillWidth: true
                        label: qsTr("Remaining")
                        labelText: _group.battery.percentRemaining.valueString + " " + _group.battery.percentRemaining.units
                        visible: !isNaN(_root._number(_group.battery.percentRemaining))
                    }
                    LabelledLabel {
                        objectName: "batteryVoltageRow"
                        Layout.fillWidth: true
                        label: qsTr("Voltage")
                        labelText: _group.battery.voltage.valueString + " " + _group.battery.voltage.units
                    }
                    LabelledLabel {
                        objectName: "batteryConsumedRow"
                        Layout.fillWidth: true
                        label: qsTr("Consumed")
                        labelText: _group.battery.mahConsumed.valueString + " " + _group.battery.mahConsumed.units
                        visible: !isNaN(_root._number(_group.battery.mahConsumed))
                    }
                    LabelledLabel {
                        objectName: "batteryTemperatureRow"
                        Layout.fillWidth: true
                        label: qsTr("Temperature")
                        labelText: _group.battery.temperature.valueString + " " + _group.battery.temperature.units
                        visible: !isNaN(_root._number(_group.battery.temperature))
                    }
                    LabelledLabel {
                        objectName: "batteryFunctionRow"
                        Layout.fillWidth: true
                        label: qsTr("Function")
                        labelText: _group.battery.function.enumStringValue
                        visible: _root._number(_group.battery.function) !== MAVLinkEnums.MAV_BATTERY_FUNCTION_UNKNOWN
                                 && _root._number(_group.battery.function) !== MAVLinkEnums.MAV_BATTERY_FUNCTION_ALL
                    }
                }
            }
        }
    }

    Component {
        id: _batteryExpanded

        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            SettingsGroupLayout {
                Layout.fillWidth: true
                heading: qsTr("Battery Display")
                visible: _root._batterySettings !== null

                FactCheckBoxSlider {
                    Layout.fillWidth: true
                    text: qsTr("Only show battery with lowest charge")
                    fact: _root._batterySettings ? _root._batterySettings.consolidateMultipleBatteries : null
                    visible: fact !== null && fact.userVisible === true
                }

                LabelledFactComboBox {
                    Layout.fillWidth: true
                    label: qsTr("Value")
                    fact: _root._batterySettings ? _root._batterySettings.valueDisplay : null
                    visible: fact !== null && fact.userVisible === true
                }

                ZVRLabel { text: qsTr("Coloring") }

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth

                    ZVRColoredImage {
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredWidth: Layout.preferredHeight
                        source: "/qmlimages/BatteryGreen.svg"
                        color: _palette.colorGreen
                    }
                    ZVRLabel { text: qsTr("100%") }

                    ZVRColoredImage {
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredWidth: Layout.preferredHeight
                        source: "/qmlimages/BatteryYellowGreen.svg"
                        color: _palette.colorYellowGreen
                    }
                    ZVRTextField {
                        objectName: "batteryThreshold1Field"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 6
                        readonly property string _stored: _root._batterySettings ? String(_root._batterySettings.threshold1.rawValue) : ""
                        text: _stored
                        enabled: _root._batterySettings !== null && _root._batterySettings.threshold1.userVisible
                        validator: IntValidator { bottom: 0; top: 999 }
                        // The setting keeps the thresholds ordered and may keep its value: the field
                        // shows what is stored, not what was typed.
                        onEditingFinished: {
                            if (_root._batterySettings) {
                                _root._batterySettings.setThreshold1(parseInt(text))
                            }
                            text = Qt.binding(() => _stored)
                        }
                    }

                    ZVRColoredImage {
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredWidth: Layout.preferredHeight
                        source: "/qmlimages/BatteryYellow.svg"
                        color: _palette.colorYellow
                    }
                    ZVRTextField {
                        objectName: "batteryThreshold2Field"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 6
                        readonly property string _stored: _root._batterySettings ? String(_root._batterySettings.threshold2.rawValue) : ""
                        text: _stored
                        enabled: _root._batterySettings !== null && _root._batterySettings.threshold2.userVisible
                        validator: IntValidator { bottom: 0; top: 999 }
                        // The setting keeps the thresholds ordered and may keep its value: the field
                        // shows what is stored, not what was typed.
                        onEditingFinished: {
                            if (_root._batterySettings) {
                                _root._batterySettings.setThreshold2(parseInt(text))
                            }
                            text = Qt.binding(() => _stored)
                        }
                    }

                    ZVRColoredImage {
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredWidth: Layout.preferredHeight
                        source: "/qmlimages/BatteryOrange.svg"
                        color: _palette.colorOrange
                    }
                    ZVRLabel { text: qsTr("Low") }

                    ZVRColoredImage {
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredWidth: Layout.preferredHeight
                        source: "/qmlimages/BatteryCritical.svg"
                        color: _palette.colorRed
                    }
                    ZVRLabel { text: qsTr("Critical") }
                }
            }

            Loader {
                Layout.fillWidth: true
                source: _root._activeVehicle && _root._activeVehicle.expandedToolbarIndicatorSource
                        ? _root._activeVehicle.expandedToolbarIndicatorSource("Battery") : ""
            }

            LabelledButton {
                Layout.fillWidth: true
                label: qsTr("Vehicle Power")
                buttonText: qsTr("Configure")
                visible: Boolean(_root._activeVehicle && _root._activeVehicle.autopilotPlugin
                                 && _root._activeVehicle.autopilotPlugin.knownVehicleComponentAvailable(AutoPilotPlugin.KnownPowerVehicleComponent)
                                 && Zelvaro.corePlugin && Zelvaro.corePlugin.showAdvancedUI)
                onClicked: {
                    mainWindow.showKnownVehicleComponentConfigPage(AutoPilotPlugin.KnownPowerVehicleComponent)
                    mainWindow.closeIndicatorDrawer()
                }
            }
        }
    }
}
