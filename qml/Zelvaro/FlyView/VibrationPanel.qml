import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "StatusPanelsMath.js" as StatusPanelsMath

// Vibration of the three axes as gauges and the accelerometers' clipping counts.
RowLayout {
    id: _root
    objectName: "vibrationPanel"
    spacing: ScreenTools.defaultFontPixelWidth

    property var vehicle: null

    readonly property var _vibration: vehicle ? (vehicle.vibration ?? null) : null

    Repeater {
        model: [["xAxis", qsTr("X")], ["yAxis", qsTr("Y")], ["zAxis", qsTr("Z")]]

        VerticalStatusBar {
            objectName: "vibrationGauge_" + modelData[0]
            Layout.alignment: Qt.AlignBottom
            label: modelData[1]
            value: StatusPanelsMath.gaugeValue(_root._vibration, modelData[0])
            maxValue: 100
            threshold1: StatusPanelsMath.vibrationThresholds.yellow
            threshold2: StatusPanelsMath.vibrationThresholds.red
        }
    }

    // One grid, so the counts stand in one column, right-aligned under each other; the column
    // is as wide as the largest count, so the panel keeps its width as counts grow, and half a
    // character clear of the panel's edge.
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: 2
        rowSpacing: 0
        columnSpacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel {
            Layout.columnSpan: 2
            text: qsTr("Clipping")
            font.bold: true
        }

        Repeater {
            model: [["clipCount1", qsTr("Primary")], ["clipCount2", qsTr("Secondary")], ["clipCount3", qsTr("Tertiary")]]

            ZVRLabel {
                Layout.row: index + 1
                Layout.column: 0
                text: modelData[1]
            }
        }
        Repeater {
            model: ["clipCount1", "clipCount2", "clipCount3"]

            ZVRLabel {
                objectName: "vibrationClip_" + modelData
                Layout.row: index + 1
                Layout.column: 1
                Layout.fillWidth: true
                Layout.minimumWidth: _largestCount.width
                Layout.rightMargin: ScreenTools.defaultFontPixelWidth / 2
                horizontalAlignment: Text.AlignRight
                text: _root._vibration ? String(StatusPanelsMath.factValue(_root._vibration, modelData) ?? "--") : "--"
            }
        }
    }

    TextMetrics {
        id: _largestCount
        font.family: ScreenTools.normalFontFamily
        font.pointSize: ScreenTools.defaultFontPointSize
        text: "4294967295"
    }
}
