import QtQuick
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The altitude of the GPS track over time, under the map, linked to the main chart's cursor.
LogViewerBaseChart {
    id: _root
    yTitle: qsTr("Alt (m)")

    property var parser: null
    property string fieldName
    property var _series: null
    property bool _queued: false

    function refresh() {
        if (!_queued) {
            _queued = true
            Qt.callLater(_fill)
        }
    }

    function emptyLine() {
        if (_series) {
            _series.clear()
        }
        clearMarker()
        popupRows = []
    }

    function _fill() {
        _queued = false
        if (!parser || fieldName === "") {
            emptyLine()
            return
        }
        if (!_series) {
            _series = chart.createSeries(ChartView.SeriesTypeLine, fieldName, axisX, axisY)
            _series.width = 2
            _series.color = _palette.colorGreen
        }
        const range = parser.fillSeries(_series, fieldName, visibleMin, visibleMax, pixelWidth)
        if (range.min === undefined) {
            axisY.min = 0
            axisY.max = 1
        } else {
            const pad = Math.max(1, (range.max - range.min) * 0.05)
            axisY.min = range.min - pad
            axisY.max = range.max + pad
        }
        _updateReadout()
    }

    function _metres(value) {
        return qsTr("%1 m").arg(value.toFixed(1))
    }

    function _updateReadout() {
        if (!cursorShown || !parser || fieldName === "") {
            popupRows = []
            return
        }
        const value = parser.fieldValueAt(fieldName, cursorTime)
        const rows = [{ text: fieldName, color: _palette.colorGreen, bold: true },
                      { text: qsTr("Current: %1").arg(isNaN(value) ? "\u2014" : _metres(value)) }]
        const range = parser.fieldMinMax(fieldName)
        if (range.min !== undefined && range.min <= range.max) {
            rows.push({ text: qsTr("Min: %1  Max: %2").arg(_metres(range.min)).arg(_metres(range.max)) })
        }
        popupRows = rows
    }

    onVisibleMinChanged: refresh()
    onVisibleMaxChanged: refresh()
    onPixelWidthChanged: refresh()
    onFieldNameChanged: refresh()
    onCursorTimeChanged: _updateReadout()

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
