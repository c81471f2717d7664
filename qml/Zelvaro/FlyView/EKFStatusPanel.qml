import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "StatusPanelsMath.js" as StatusPanelsMath

// The EKF's variances as gauges and its status flags, each "On" or "Off".
RowLayout {
    id: _root
    objectName: "ekfStatusPanel"
    spacing: ScreenTools.defaultFontPixelWidth

    property var vehicle: null

    readonly property var _ekf: vehicle ? (vehicle.ekfStatus ?? null) : null

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Repeater {
        model: [["velocityVariance", qsTr("Velocity")], ["posHorizVariance", qsTr("Pos (Horiz)")],
                ["posVertVariance", qsTr("Pos (Vert)")], ["compassVariance", qsTr("Compass")],
                ["terrainAltVariance", qsTr("Terrain")]]

        VerticalStatusBar {
            objectName: "ekfGauge_" + modelData[0]
            Layout.alignment: Qt.AlignBottom
            label: modelData[1]
            value: StatusPanelsMath.gaugeValue(_root._ekf, modelData[0])
            maxValue: 1.0
            threshold1: StatusPanelsMath.ekfThresholds.yellow
            threshold2: StatusPanelsMath.ekfThresholds.red
        }
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 0

        ZVRLabel {
            text: qsTr("Flags")
            font.bold: true
        }

        Repeater {
            model: StatusPanelsMath.ekfFlags

            ZVRLabel {
                readonly property bool flagOn: StatusPanelsMath.flagSet(_root._ekf, modelData[0])
                objectName: "ekfFlag_" + modelData[0]
                text: qsTr("%1 %2").arg(qsTranslate("EKFStatusPanel", modelData[1])).arg(flagOn ? qsTr("On") : qsTr("Off"))
                font.pointSize: ScreenTools.smallFontPointSize
                color: !flagOn ? _palette.colorGrey
                               : (modelData[0] === "uninitialized" ? _palette.colorRed : _palette.text)
            }
        }
    }
}
