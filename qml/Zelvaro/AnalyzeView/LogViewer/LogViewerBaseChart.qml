import QtQuick
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "LogViewerFormat.js" as Format

// A time chart with the viewer's interaction: Shift+drag moves the cursor, a drag zooms the
// time axis, a click places the cursor, a double-click resets the zoom. Only user actions are
// announced, so two linked charts never echo each other.
Item {
    id: _root

    property real fullMin: 0
    property real fullMax: 1
    property real visibleMin: 0
    property real visibleMax: 1
    property real cursorTime: NaN
    readonly property bool cursorShown: !isNaN(cursorTime)
    property var startTime: null
    property bool showLocalTime: false
    readonly property bool useLocalTime: showLocalTime && Format.hasStartTime(startTime)
    property string yTitle
    property var popupRows: []
    property alias chart: _chart
    property alias axisX: _axisX
    property alias axisY: _axisY
    readonly property rect plotArea: _chart.plotArea
    readonly property int pixelWidth: Math.max(1, Math.floor(_chart.plotArea.width))
    readonly property bool zoomed: visibleMin !== fullMin || visibleMax !== fullMax

    signal userCursorMoved(real time)
    signal userZoomed(real minimum, real maximum)

    function setFullRange(minimum, maximum) {
        fullMin = minimum
        fullMax = maximum
        visibleMin = minimum
        visibleMax = maximum
    }

    function applyZoom(minimum, maximum, fromUser) {
        if (!(maximum > minimum)) {
            return
        }
        visibleMin = minimum
        visibleMax = maximum
        if (cursorShown && (cursorTime < minimum || cursorTime > maximum)) {
            setCursor((minimum + maximum) / 2, fromUser)
        }
        if (fromUser) {
            userZoomed(minimum, maximum)
        }
    }

    function resetZoom(fromUser) {
        applyZoom(fullMin, fullMax, fromUser)
    }

    function setCursor(time, fromUser) {
        cursorTime = time
        if (fromUser) {
            userCursorMoved(time)
        }
    }

    function centerCursor(fromUser) {
        setCursor((visibleMin + visibleMax) / 2, fromUser)
    }

    function clearMarker() {
        cursorTime = NaN
    }

    function timeToX(time) {
        const span = visibleMax - visibleMin
        return span > 0 ? _chart.plotArea.x + (time - visibleMin) / span * _chart.plotArea.width : _chart.plotArea.x
    }

    function xToTime(x) {
        const clamped = Math.max(_chart.plotArea.x, Math.min(_chart.plotArea.x + _chart.plotArea.width, x))
        const fraction = _chart.plotArea.width > 0 ? (clamped - _chart.plotArea.x) / _chart.plotArea.width : 0
        return visibleMin + fraction * (visibleMax - visibleMin)
    }

    function axisLabel(value) {
        if (useLocalTime) {
            return Format.localClock(startTime, value, _twelveHour)
        }
        // Decimals as the ticks' spacing needs them: five ticks over 3 s read 0.75 s apart,
        // not "0s", "0s", "1s".
        return Format.elapsedPrecise(value, (visibleMax - visibleMin) / 40)
    }

    function cursorTimeText() {
        if (!cursorShown) {
            return ""
        }
        const secondsPerPixel = (visibleMax - visibleMin) / pixelWidth
        const elapsed = Format.elapsedPrecise(cursorTime, secondsPerPixel) + qsTr(" (elapsed)")
        if (useLocalTime) {
            return Format.localClock(startTime, cursorTime, _twelveHour) + qsTr(" (local)  /  ") + elapsed
        }
        return elapsed
    }

    readonly property bool _twelveHour: Qt.locale().timeFormat(Locale.ShortFormat).indexOf("AP") >= 0
                                        || Qt.locale().timeFormat(Locale.ShortFormat).indexOf("ap") >= 0

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    ChartView {
        id: _chart
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: _labels.top
        antialiasing: true
        legend.visible: false
        backgroundColor: _palette.window
        plotAreaColor: _palette.window
        margins.top: 0
        margins.bottom: 0
        margins.left: 0
        margins.right: 0

        ValueAxis {
            id: _axisX
            min: _root.visibleMin
            max: _root.visibleMax
            labelsVisible: false
            titleVisible: false
            gridLineColor: _palette.windowShade
        }

        // Ticks counted from zero, at a round step: ticks spread from the minimum missed zero
        // by a rounding error and printed it as "-0.0".
        ValueAxis {
            id: _axisY
            min: 0
            max: 1
            readonly property real _step: Format.niceStep((max - min) / 4)
            tickType: ValueAxis.TicksDynamic
            tickAnchor: 0
            tickInterval: _step > 0 ? _step : 1
            labelFormat: "%." + Format.stepDecimals(_step) + "f"
            titleText: _root.yTitle
            labelsColor: _palette.text
            gridLineColor: _palette.windowShade
        }
    }

    // Time labels of our own: the axis can only print numbers.
    Item {
        id: _labels
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: ScreenTools.defaultFontPixelHeight * 2.2

        Repeater {
            model: 5
            ZVRLabel {
                objectName: "logViewerAxisLabel"
                required property int index
                readonly property real value: _root.visibleMin + (_root.visibleMax - _root.visibleMin) * index / 4
                x: Math.max(0, Math.min(_labels.width - width, _root.timeToX(value) - width / 2))
                text: _root.axisLabel(value)
                font.pointSize: ScreenTools.smallFontPointSize
            }
        }

        ZVRLabel {
            objectName: "logViewerAxisTitle"
            anchors.bottom: parent.bottom
            x: _chart.plotArea.x + (_chart.plotArea.width - width) / 2
            text: _root.useLocalTime ? qsTr("Time (local)") : qsTr("Elapsed")
            font.pointSize: ScreenTools.smallFontPointSize
        }
    }

    Rectangle {
        id: _selection
        visible: false
        y: _chart.plotArea.y
        height: _chart.plotArea.height
        color: Qt.rgba(_palette.buttonHighlight.r, _palette.buttonHighlight.g, _palette.buttonHighlight.b, 0.25)
        border.color: _palette.buttonHighlight
    }

    Rectangle {
        objectName: "logViewerCursor"
        visible: _root.cursorShown && _root.cursorTime >= _root.visibleMin && _root.cursorTime <= _root.visibleMax
        x: _root.cursorShown ? _root.timeToX(_root.cursorTime) : 0
        y: _chart.plotArea.y
        width: 1
        height: _chart.plotArea.height
        color: _palette.text
    }

    LogViewerCursorPopup {
        objectName: "logViewerCursorPopup"
        visible: _root.cursorShown
        timeText: _root.cursorTimeText()
        rows: _root.popupRows
        y: _chart.plotArea.y + ScreenTools.defaultFontPixelHeight / 2
        x: !_root.cursorShown || _root.timeToX(_root.cursorTime) < _chart.plotArea.x + _chart.plotArea.width / 2
           ? _chart.plotArea.x + _chart.plotArea.width - width - ScreenTools.defaultFontPixelWidth
           : _chart.plotArea.x + ScreenTools.defaultFontPixelWidth
        z: 2
    }

    MouseArea {
        id: _mouse
        objectName: "logViewerChartMouse"
        x: _chart.plotArea.x
        y: _chart.plotArea.y
        width: _chart.plotArea.width
        height: _chart.plotArea.height

        property bool _cursorDrag: false
        property bool _zooming: false
        property bool _doubleClicking: false
        property real _pressX: 0

        onPressed: (mouse) => {
            _pressX = mouse.x
            _zooming = false
            _cursorDrag = (mouse.modifiers & Qt.ShiftModifier) !== 0
            if (_cursorDrag) {
                _root.setCursor(_root.xToTime(mouse.x + x), true)
            }
        }
        onPositionChanged: (mouse) => {
            if (_cursorDrag) {
                _root.setCursor(_root.xToTime(mouse.x + x), true)
                return
            }
            if (Math.abs(mouse.x - _pressX) >= ScreenTools.defaultFontPixelWidth / 2) {
                _zooming = true
                const left = Math.max(0, Math.min(_pressX, mouse.x))
                const right = Math.min(width, Math.max(_pressX, mouse.x))
                _selection.x = x + left
                _selection.width = right - left
                _selection.visible = true
            }
        }
        onReleased: (mouse) => {
            _selection.visible = false
            if (_cursorDrag) {
                _cursorDrag = false
                return
            }
            if (_zooming) {
                _zooming = false
                const a = _root.xToTime(_pressX + x)
                const b = _root.xToTime(mouse.x + x)
                _root.applyZoom(Math.min(a, b), Math.max(a, b), true)
                return
            }
            if (_doubleClicking) {
                _doubleClicking = false
                return
            }
            _root.setCursor(_root.xToTime(mouse.x + x), true)
        }
        onDoubleClicked: {
            _doubleClicking = true
            _root.resetZoom(true)
            _root.centerCursor(true)
        }
    }
}
