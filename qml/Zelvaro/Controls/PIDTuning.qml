import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The tuning chart of a vehicle tuning page: the chosen axis's live values on the left,
// its parameters (or auto-tune) on the right.
RowLayout {
    id: _root
    spacing: _margins

    property real availableHeight: 0
    property real availableWidth: 0
    // Each axis: { name, plotTitle, plot: [ { name, value } ], params: [ { title, description, param, min, max, step } ] }
    property var axis: []
    property string unit: ""
    property string title: ""
    // The vehicle's PIDTuningTelemetryMode; 0 is ModeDisabled.
    property int tuningMode: _modeDisabled
    readonly property int _modeDisabled: 0
    property real chartDisplaySec: 8
    property bool showAutoModeChange: false
    property bool showAutoTuning: false
    property bool useAutoTuning: false

    property var vehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null

    readonly property var _colours: [ "#21be2b", "#c62828", "#1565c0", "#f9a825", "#6a1b9a", "#00838f" ]
    readonly property real _margins: ScreenTools.defaultFontPixelHeight / 2
    // The tuning panel keeps one width, so that long parameter titles wrap inside it instead
    // of widening the row past the page.
    readonly property real _panelWidth: Math.min(ScreenTools.defaultFontPixelWidth * 40, availableWidth / 3) + _margins * 2
    property int _currentAxis: 0
    property var _series: []
    property var _savedValues: []
    property var _legend: []
    property real _dragStartX: 0
    property real _dragDataPerPixel: 0

    function _paramFact(param) {
        return typeof controller !== "undefined" && controller ? controller.getParameterFact(-1, param) : null
    }

    function _saveValues() {
        const saved = []
        const params = axis.length > _currentAxis ? axis[_currentAxis].params : []
        for (let i = 0; i < params.length; i++) {
            const fact = _paramFact(params[i].param)
            saved.push(fact ? fact.valueString : "")
        }
        _savedValues = saved
    }

    function _restoreValues() {
        const params = axis.length > _currentAxis ? axis[_currentAxis].params : []
        for (let i = 0; i < params.length && i < _savedValues.length; i++) {
            const fact = _paramFact(params[i].param)
            if (fact) {
                fact.value = _savedValues[i]
            }
        }
    }

    function _setUpAxis(index) {
        _currentAxis = index
        _chart.removeAllSeries()
        const series = []
        const legend = []
        const plot = axis.length > index ? axis[index].plot : []
        for (let i = 0; i < plot.length; i++) {
            const s = _chart.createSeries(ChartView.SeriesTypeLine, plot[i].name, _axisX, _axisY)
            s.color = _colours[i % _colours.length]
            s.useOpenGL = false
            series.push(s)
            legend.push({ name: plot[i].name, color: _colours[i % _colours.length] })
        }
        _series = series
        _legend = legend
        _sampler.setSeries(series)
        const entry = axis.length > index ? axis[index] : null
        _chart.title = entry ? ((entry.plotTitle ? entry.plotTitle : entry.name) + " " + title) : title
        _saveValues()
        _clear()
    }

    function _clear() {
        _sampler.clear()
        _applyRange()
    }

    function _applyRange() {
        _axisX.min = _sampler.xMin
        _axisX.max = _sampler.xMax
        _axisY.min = _sampler.yMin
        _axisY.max = _sampler.yMax
    }

    function _sample() {
        const plot = axis.length > _currentAxis ? axis[_currentAxis].plot : []
        const values = []
        for (let i = 0; i < plot.length; i++) {
            values.push(plot[i].value)
        }
        _sampler.sample(values)
        _applyRange()
    }

    function _setRunning(running) {
        if (running === _timer.running) {
            return
        }
        _sampler.forgetPreviousTick()
        _timer.running = running
        if (showAutoModeChange && _autoModeCheck.checked && vehicle) {
            const mode = running ? vehicle.stabilizedFlightMode : vehicle.pauseFlightMode
            if (mode) {
                vehicle.flightMode = mode
            }
        }
    }

    Component.onCompleted: {
        _setUpAxis(0)
        if (vehicle) {
            vehicle.setPIDTuningTelemetryMode(tuningMode)
        }
    }
    Component.onDestruction: {
        if (vehicle) {
            vehicle.setPIDTuningTelemetryMode(_modeDisabled)
        }
    }

    Connections {
        target: _root.vehicle
        ignoreUnknownSignals: true
        function onArmedChanged() {
            if (_root.vehicle.armed && !_timer.running) {
                _root._setRunning(true)
            }
        }
    }

    PIDTuningSampler {
        id: _sampler
        chartDisplaySec: _root.chartDisplaySec
    }

    Timer {
        id: _timer
        interval: 10
        repeat: true
        running: true
        onTriggered: _root._sample()
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: _root._margins

        ChartView {
            id: _chart
            objectName: "pidChart"
            // From the neighbours' implicit sizes: their laid-out sizes come from this layout,
            // and reading them made it place itself again and again.
            Layout.fillWidth: true
            Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 20
            Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 20,
                                            _root.availableWidth - _root._panelWidth - _root.spacing - _root._margins)
            Layout.preferredHeight: Math.max(ScreenTools.defaultFontPixelHeight * 15,
                                             _root.availableHeight - _legendRow.implicitHeight - _buttonRow.implicitHeight - _root._margins * 4)
            antialiasing: true
            legend.visible: false
            backgroundColor: _palette.window
            titleColor: _palette.text

            ValueAxis {
                id: _axisX
                labelFormat: "%.1f"
                titleText: ScreenTools.isShortScreen ? "" : qsTr("sec")
                labelsColor: _palette.text
            }

            ValueAxis {
                id: _axisY
                tickType: ValueAxis.TicksDynamic
                tickInterval: 5
                titleText: _root.unit
                labelsColor: _palette.text
            }

            MouseArea {
                anchors.fill: parent
                onWheel: (wheel) => {
                    const steps = wheel.angleDelta.y / 120
                    _sampler.chartDisplaySec = steps > 0 ? _sampler.chartDisplaySec / Math.pow(1.2, steps)
                                                         : _sampler.chartDisplaySec * Math.pow(1.2, -steps)
                    _axisX.min = _axisX.max - _sampler.chartDisplaySec
                }
                onPressed: (mouse) => {
                    _root._dragStartX = mouse.x
                    _root._dragDataPerPixel = _chart.plotArea.width > 0 ? (_axisX.max - _axisX.min) / _chart.plotArea.width : 0
                }
                onPositionChanged: (mouse) => {
                    _root._setRunning(false)
                    const shift = (mouse.x - _root._dragStartX) * _root._dragDataPerPixel
                    _root._dragStartX = mouse.x
                    _axisX.min -= shift
                    _axisX.max -= shift
                }
            }
        }

        Row {
            id: _legendRow
            spacing: ScreenTools.defaultFontPixelWidth

            Repeater {
                model: _root._legend

                Row {
                    id: _legendEntry
                    spacing: ScreenTools.defaultFontPixelWidth / 2
                    required property var modelData
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: ScreenTools.defaultFontPixelWidth * 2
                        height: ScreenTools.defaultFontPixelHeight / 4
                        color: _legendEntry.modelData.color
                    }
                    ZVRLabel { text: _legendEntry.modelData.name }
                }
            }
        }

        RowLayout {
            id: _buttonRow
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                text: qsTr("Clear")
                onClicked: _root._clear()
            }

            ZVRButton {
                objectName: "startStopButton"
                text: _timer.running ? qsTr("Stop") : qsTr("Start")
                onClicked: _root._setRunning(!_timer.running)
            }

            ZVRCheckBox {
                id: _autoModeCheck
                text: qsTr("Automatic Flight Mode Switching")
                visible: _root.showAutoModeChange
                onCheckedChanged: {
                    if (checked) {
                        _root._setRunning(false)
                    }
                }
            }
        }

        ZVRLabel {
            visible: _root.showAutoModeChange && _autoModeCheck.checked
            text: qsTr("Switches to 'Stabilized' when you click Start.") + " "
                  + qsTr("Switches to '%1' when you click Stop.").arg(_root.vehicle ? _root.vehicle.pauseFlightMode : "")
        }
    }

    ColumnLayout {
        id: _tuningPanel
        objectName: "pidTuningPanel"
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: _root._panelWidth
        Layout.maximumWidth: _root._panelWidth
        spacing: _root._margins

        ZVRRadioButton {
            objectName: "pidUseAutoTuning"
            text: qsTr("Use auto-tuning")
            visible: _root.showAutoTuning
            checked: _root.useAutoTuning
            onClicked: _root.useAutoTuning = true
        }

        ZVRRadioButton {
            objectName: "pidUseManualTuning"
            text: qsTr("Use manual tuning")
            visible: _root.showAutoTuning
            checked: !_root.useAutoTuning
            onClicked: _root.useAutoTuning = false
        }

        AutotuneUI {
            visible: _root.showAutoTuning && _root.useAutoTuning
            vehicle: _root.vehicle
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: !_root.showAutoTuning || !_root.useAutoTuning
            spacing: _root._margins

            ZVRLabel {
                text: qsTr("Select Tuning:")
                visible: _root.axis.length > 1
            }

            Repeater {
                model: _root.axis.length > 1 ? _root.axis : []

                ZVRRadioButton {
                    required property var modelData
                    required property int index
                    text: modelData.name
                    checked: index === _root._currentAxis
                    onClicked: _root._setUpAxis(index)
                }
            }

            // Every slider exists at once; only the current axis's are shown, so that
            // rebuilding never writes a value.
            Repeater {
                model: _root.axis

                ColumnLayout {
                    id: _axisParams
                    Layout.fillWidth: true
                    required property var modelData
                    required property int index
                    visible: index === _root._currentAxis

                    Repeater {
                        model: _axisParams.modelData.params

                        SettingsGroupLayout {
                            id: _paramGroup
                            required property var modelData
                            Layout.fillWidth: true
                            heading: modelData.title
                            headingDescription: modelData.description

                            FactSlider {
                                Layout.fillWidth: true
                                fact: _root._paramFact(_paramGroup.modelData.param)
                                from: _paramGroup.modelData.min
                                to: _paramGroup.modelData.max
                                majorTickStepSize: _paramGroup.modelData.step
                            }
                        }
                    }
                }
            }

            ZVRLabel { text: qsTr("Clipboard Values:") }

            Repeater {
                model: _root.axis.length > _root._currentAxis ? _root.axis[_root._currentAxis].params : []

                RowLayout {
                    id: _clipRow
                    required property var modelData
                    required property int index
                    ZVRLabel { text: _clipRow.modelData.param }
                    ZVRLabel { text: _root._savedValues.length > _clipRow.index ? _root._savedValues[_clipRow.index] : "" }
                }
            }

            // Wraps: the two buttons are wider than the panel in some languages.
            Flow {
                Layout.fillWidth: true
                spacing: _root._margins

                ZVRButton {
                    text: qsTr("Save To Clipboard")
                    onClicked: _root._saveValues()
                }
                ZVRButton {
                    text: qsTr("Restore From Clipboard")
                    onClicked: _root._restoreValues()
                }
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
