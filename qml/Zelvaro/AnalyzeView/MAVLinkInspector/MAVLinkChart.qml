import QtQuick
import QtQuick.Layouts
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

// One message page chart: up to six fields of the selected entries against time, with its own
// scale and range choice.
ColumnLayout {
    id: _chartRoot
    spacing: ScreenTools.defaultFontPixelHeight
    visible: _chartController.chartFields.length > 0

    required property var inspectorController
    required property int chartIndex

    readonly property alias chartController: _chartController
    readonly property var _colours: [_palette.colorGreen, _palette.colorOrange, _palette.colorRed,
                                     _palette.colorGrey, _palette.colorBlue, _palette.colorYellow]

    function roomForNewDimension() {
        return _chartController.chartFields.length < _colours.length
    }

    function addDimension(field) {
        if (!roomForNewDimension()) {
            return
        }
        const series = _chartView.createSeries(ChartView.SeriesTypeLine, field.label, _axisX, _axisY)
        series.color = _colours[Math.min(_chartView.count - 1, _colours.length - 1)]
        series.width = 1
        series.useOpenGL = false
        _chartController.addSeries(field, series)
    }

    function delDimension(field) {
        const series = field.series
        _chartController.delSeries(field)
        if (series) {
            _chartView.removeSeries(series)
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    MAVLinkChartController {
        id: _chartController
        inspectorController: _chartRoot.inspectorController
        chartIndex: _chartRoot.chartIndex
        // The view's width, not its plot area's: the plot area narrows and widens with the y
        // labels, and every change of width starts the buckets over, so the data would wipe itself.
        plotPixelWidth: Math.max(1, Math.floor(_chartView.width))
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth * 2

        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            Layout.alignment: Qt.AlignTop

            ZVRLabel { text: qsTr("Scale") }
            ZVRComboBox {
                objectName: "mavlinkChartScale_" + _chartRoot.chartIndex
                sizeToContents: true
                model: _chartRoot.inspectorController ? _chartRoot.inspectorController.timeScales : []
                currentIndex: _chartController.rangeXIndex
                onActivated: (index) => _chartController.rangeXIndex = index
            }
            ZVRLabel { text: qsTr("Range") }
            ZVRComboBox {
                objectName: "mavlinkChartRange_" + _chartRoot.chartIndex
                sizeToContents: true
                model: _chartRoot.inspectorController ? _chartRoot.inspectorController.rangeList : []
                currentIndex: _chartController.rangeYIndex
                onActivated: (index) => _chartController.rangeYIndex = index
            }
        }

        Column {
            Layout.alignment: Qt.AlignTop
            Repeater {
                model: _chartController.chartFields
                ZVRLabel {
                    required property var modelData
                    required property int index
                    objectName: "mavlinkChartLegend_" + _chartRoot.chartIndex + "_" + index
                    text: modelData.label
                    textFormat: Text.PlainText
                    font.pointSize: ScreenTools.smallFontPointSize
                    color: modelData.series ? modelData.series.color : _palette.text
                }
            }
        }
    }

    ChartView {
        id: _chartView
        objectName: "mavlinkChartView_" + _chartRoot.chartIndex
        Layout.fillWidth: true
        Layout.fillHeight: true
        margins.bottom: ScreenTools.defaultFontPixelHeight * 1.5
        margins.left: ScreenTools.defaultFontPixelWidth
        margins.top: 0
        margins.right: 0
        legend.visible: false
        antialiasing: true
        backgroundColor: _palette.window
        plotAreaColor: _palette.window

        // The application clock's milliseconds read as a date give minutes and seconds.
        DateTimeAxis {
            id: _axisX
            min: new Date(_chartController.rangeXMin)
            max: new Date(_chartController.rangeXMax)
            format: "mm:ss"
            tickCount: 4
            gridLineColor: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.3)
            minorGridLineColor: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.15)
            labelsColor: _palette.text
            labelsFont.family: ScreenTools.fixedFontFamily
            labelsFont.pointSize: ScreenTools.smallFontPointSize
        }

        ValueAxis {
            id: _axisY
            min: _chartController.rangeYMin
            max: _chartController.rangeYMax
            lineVisible: false
            gridLineColor: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.3)
            minorGridLineColor: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.15)
            labelsColor: _palette.text
            labelsFont.family: ScreenTools.fixedFontFamily
            labelsFont.pointSize: ScreenTools.smallFontPointSize
        }
    }
}
