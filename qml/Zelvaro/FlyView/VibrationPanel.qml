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

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 0

        ZVRLabel {
            text: qsTr("Clipping")
            font.bold: true
        }

        Repeater {
            model: [["clipCount1", qsTr("Primary")], ["clipCount2", qsTr("Secondary")], ["clipCount3", qsTr("Tertiary")]]

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRLabel {
                    Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 10
                    text: modelData[1]
                }
                // Room for a count of many digits, kept clear of the panel's edge: a count
                // that grew after the panel opened ran up to it.
                ZVRLabel {
                    objectName: "vibrationClip_" + modelData[0]
                    Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 8
                    Layout.rightMargin: ScreenTools.defaultFontPixelWidth / 2
                    horizontalAlignment: Text.AlignRight
                    text: _root._vibration ? String(StatusPanelsMath.factValue(_root._vibration, modelData[0]) ?? "--") : "--"
                }
            }
        }
    }
}
