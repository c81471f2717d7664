import QtQuick
import QtQuick.Layouts
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The main chart of a firmware log: the selected fields as lines over the visible time range,
// mode, dropout and event bars above it, event markers, legends and the cursor read-out.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var parser: null
    property var controller: null
    property bool showLocalTime: false
    readonly property alias baseChart: _base

    // Series colours by selection order.
    readonly property var seriesColors: ["#1E88E5", "#E53935", "#43A047", "#FB8C00", "#8E24AA", "#00ACC1",
                                         "#FDD835", "#D81B60", "#6D4C41", "#546E7A", "#3949AB", "#00897B"]
    readonly property var _eventTypes: [
        { type: "mode", label: qsTr("Mode") }, { type: "event", label: qsTr("Event") },
        { type: "error", label: qsTr("Error") }, { type: "warning", label: qsTr("Warning") }
    ]

    property var _series: ({})       // field name to its line series
    property var _fullRanges: ({})   // field name to { min, max } over the whole log
    property var _eventSeries: []
    property bool _refreshQueued: false

    signal userCursorMoved(real time)
    signal userZoomed(real minimum, real maximum)

    function seriesColor(field) {
        const index = controller ? controller.selectedFields.indexOf(field) : -1
        return index >= 0 ? seriesColors[index % seriesColors.length] : (controller ? controller.fieldColor(field) : seriesColors[0])
    }

    function refreshBinChart() {
        _base.chart.removeAllSeries()
        _series = {}
        _fullRanges = {}
        _eventSeries = []
        const hasRange = parser && parser.minTimestamp >= 0 && parser.maxTimestamp > parser.minTimestamp
        _base.setFullRange(hasRange ? parser.minTimestamp : 0, hasRange ? parser.maxTimestamp : 1)
        _base.axisY.min = 0
        _base.axisY.max = 1
        _queueUpdate()
    }

    function clearMarker() {
        _base.clearMarker()
        _base.popupRows = []
    }

    function centerCursor() {
        _base.centerCursor(true)
        _updateReadout()
    }

    function setCursor(time) {
        _base.setCursor(time, false)
        _updateReadout()
    }

    function applyZoom(minimum, maximum) {
        _base.applyZoom(minimum, maximum, false)
    }

    function _queueUpdate() {
        if (!_refreshQueued) {
            _refreshQueued = true
            Qt.callLater(_updateSeries)
        }
    }

    function _updateSeries() {
        _refreshQueued = false
        if (!parser || !controller) {
            return
        }
        const selected = controller.selectedFields
        const kept = {}
        for (const field in _series) {
            if (selected.indexOf(field) < 0) {
                _base.chart.removeSeries(_series[field])
                delete _fullRanges[field]
            } else {
                kept[field] = _series[field]
            }
        }
        _series = kept

        let low = Infinity
        let high = -Infinity
        for (let i = 0; i < selected.length; i++) {
            const field = selected[i]
            let series = _series[field]
            if (!series) {
                series = _base.chart.createSeries(ChartView.SeriesTypeLine, field, _base.axisX, _base.axisY)
                series.width = 2
                series.useOpenGL = false
                _series[field] = series
                const range = parser.fieldMinMax(field)
                if (range.min !== undefined && range.min <= range.max) {
                    _fullRanges[field] = range
                }
            }
            series.color = seriesColor(field)
            const range = parser.fillSeries(series, field, _base.visibleMin, _base.visibleMax, _base.pixelWidth)
            if (range.min !== undefined) {
                low = Math.min(low, range.min)
                high = Math.max(high, range.max)
            }
        }
        if (low === Infinity) {
            low = 0
            high = 1
        } else if (low === high) {
            high = low + 1
        }
        _base.axisY.min = low
        _base.axisY.max = high
        _updateEventMarkers()
        if (_base.cursorShown) {
            _updateReadout()
        }
    }

    function _updateEventMarkers() {
        for (let i = 0; i < _eventSeries.length; i++) {
            _base.chart.removeSeries(_eventSeries[i])
        }
        const made = []
        const byType = {}
        const events = parser ? parser.events : []
        // One marker of a kind per pixel column is all the chart can show of them.
        const marked = {}
        const scale = _base.pixelWidth / Math.max(_base.visibleMax - _base.visibleMin, 1e-9)
        for (let j = 0; j < events.length; j++) {
            const e = events[j]
            if (e.time < _base.visibleMin || e.time > _base.visibleMax) {
                continue
            }
            const column = e.type + ":" + Math.floor((e.time - _base.visibleMin) * scale)
            if (marked[column]) {
                continue
            }
            marked[column] = true
            let series = byType[e.type]
            if (!series) {
                series = _base.chart.createSeries(ChartView.SeriesTypeScatter, "events-" + e.type, _base.axisX, _base.axisY)
                series.color = controller.eventColor(e.type)
                series.borderColor = series.color
                series.markerSize = ScreenTools.defaultFontPixelWidth
                byType[e.type] = series
                made.push(series)
            }
            series.append(e.time, _base.axisY.max)
        }
        _eventSeries = made
    }

    function _updateReadout() {
        if (!_base.cursorShown || !parser) {
            _base.popupRows = []
            return
        }
        const t = _base.cursorTime
        const rows = []
        const mode = parser.modeAt(t)
        if (mode !== "") {
            rows.push({ text: qsTr("Mode: %1").arg(mode), color: parser.modeColor(mode), bold: true })
        }
        const selected = controller ? controller.selectedFields : []
        for (let i = 0; i < selected.length; i++) {
            const field = selected[i]
            const value = parser.fieldValueAt(field, t)
            if (isNaN(value)) {
                continue
            }
            const range = _fullRanges[field]
            const minText = range ? range.min.toFixed(3) : "\u2014"
            const maxText = range ? range.max.toFixed(3) : "\u2014"
            rows.push({ text: qsTr("%1  Current: %2  Min: %3  Max: %4").arg(field).arg(value.toFixed(3)).arg(minText).arg(maxText),
                        color: seriesColor(field) })
        }
        const threshold = Math.max(0.05, (_base.visibleMax - _base.visibleMin) / 200)
        const near = parser.eventsNear(t, threshold)
        for (let k = 0; k < near.length; k++) {
            rows.push({ text: near[k].description, color: controller ? controller.eventColor(near[k].type) : "transparent" })
        }
        _base.popupRows = rows
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Connections {
        target: _root.controller
        function onSelectedFieldsChanged() { _root._queueUpdate() }
    }

    // Timeline bars over the plot area's width, clipped to the visible range. Each is its own
    // item: a repeater re-creating items inside the layout would leave the layout stale ones.
    component TimelineBar: Item {
        id: _bar
        property string name
        property string label
        property var list: []
        objectName: "logViewerTimeline_" + name
        Layout.fillWidth: true
        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
        visible: list.length > 0

        ZVRLabel {
            anchors.right: _track.left
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth / 2
            anchors.verticalCenter: parent.verticalCenter
            text: _bar.label
            font.pointSize: ScreenTools.smallFontPointSize
        }

        Item {
            id: _track
            x: _base.plotArea.x
            width: _base.plotArea.width
            height: parent.height
            clip: true

            Rectangle { anchors.fill: parent; color: _palette.windowShade }

            Repeater {
                model: _bar.list
                Rectangle {
                    required property var modelData
                    readonly property bool isTick: _bar.name === "events"
                    readonly property real start: isTick ? modelData.time : modelData.start
                    readonly property real end: isTick ? modelData.time : modelData.end
                    readonly property real span: _base.visibleMax - _base.visibleMin
                    readonly property real minWidth: _bar.name === "modes" ? 1 : 2
                    x: span > 0 ? (start - _base.visibleMin) / span * _track.width : 0
                    width: isTick ? 2 : Math.max(minWidth, span > 0 ? (end - start) / span * _track.width : 0)
                    height: _track.height
                    color: _bar.name === "modes" ? (_root.parser ? _root.parser.modeColor(modelData.mode) : "transparent")
                         : _bar.name === "dropouts" ? "#88" + (_root.controller ? _root.controller.eventColor("error") : "#D64E8B").substring(1)
                         : (_root.controller ? _root.controller.eventColor(modelData.type) : "transparent")
                }
            }
        }
    }

    TimelineBar { name: "modes"; label: qsTr("Modes"); list: _root.parser ? _root.parser.modeSegments : [] }
    TimelineBar { name: "dropouts"; label: qsTr("Dropouts"); list: _root.parser ? _root.parser.dropouts : [] }
    TimelineBar { name: "events"; label: qsTr("Events"); list: _root.parser ? _root.parser.events : [] }

    LogViewerBaseChart {
        id: _base
        objectName: "logViewerMainChart"
        Layout.fillWidth: true
        Layout.fillHeight: true
        startTime: _root.parser ? _root.parser.startTime : null
        showLocalTime: _root.showLocalTime
        onVisibleMinChanged: _root._queueUpdate()
        onVisibleMaxChanged: _root._queueUpdate()
        onPixelWidthChanged: _root._queueUpdate()
        onCursorTimeChanged: _root._updateReadout()
        onUserCursorMoved: (time) => _root.userCursorMoved(time)
        onUserZoomed: (minimum, maximum) => _root.userZoomed(minimum, maximum)
    }

    // Legends.
    Flow {
        Layout.fillWidth: true
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel { text: qsTr("Modes:"); visible: _root.parser && _root.parser.modeNames.length > 0 }
        Repeater {
            model: _root.parser ? _root.parser.modeNames : []
            Row {
                required property string modelData
                spacing: ScreenTools.defaultFontPixelWidth / 2
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenTools.defaultFontPixelWidth * 1.5; height: width / 2
                    color: _root.parser.modeColor(modelData)
                }
                ZVRLabel { text: modelData; textFormat: Text.PlainText }
            }
        }

        ZVRLabel { text: qsTr("Events:"); visible: _eventLegend.count > 0 }
        Repeater {
            id: _eventLegend
            model: {
                const present = []
                const events = _root.parser ? _root.parser.events : []
                for (let i = 0; i < _root._eventTypes.length; i++) {
                    if (events.some(e => e.type === _root._eventTypes[i].type)) {
                        present.push(_root._eventTypes[i])
                    }
                }
                return present
            }
            Row {
                required property var modelData
                spacing: ScreenTools.defaultFontPixelWidth / 2
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ScreenTools.defaultFontPixelWidth; height: width; radius: width / 2
                    color: _root.controller ? _root.controller.eventColor(modelData.type) : "transparent"
                }
                ZVRLabel { text: modelData.label }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
            text: qsTr("Click to place cursor. Shift+drag to move cursor. Drag to zoom X-axis. Double-click to reset zoom.")
        }
        ZVRButton {
            objectName: "logViewerResetZoom"
            text: qsTr("Reset Zoom")
            enabled: _base.zoomed
            onClicked: {
                _base.resetZoom(true)
            }
        }
    }
}
