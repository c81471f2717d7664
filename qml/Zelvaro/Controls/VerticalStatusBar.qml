import QtQuick

import ZVR
import Zelvaro.Controls

// A vertical gauge with two thresholds.
Item {
    id: _root
    implicitWidth: ScreenTools.defaultFontPixelWidth * 5
    implicitHeight: _track.height + _margin + _label.height

    property real value: 0
    property real maxValue: 1
    property real threshold1: 0
    property real threshold2: 0
    property string label: ""

    readonly property real _lineWidth: Math.max(1, ScreenTools.defaultFontPixelHeight * 0.1)
    readonly property real _margin: ScreenTools.defaultFontPixelWidth / 2

    function ratio(v) {
        if (maxValue <= 0 || isNaN(v)) {
            return 0
        }
        return Math.max(0, Math.min(1, v / maxValue))
    }

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    Rectangle {
        id: _track
        width: ScreenTools.defaultFontPixelWidth * 5
        height: ScreenTools.defaultFontPixelHeight * 8
        color: "transparent"
        border.width: _root._lineWidth
        border.color: _palette.text
        clip: true

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height * _root.ratio(_root.value)
            color: _root.value >= _root.threshold2 ? _palette.colorRed : (_root.value >= _root.threshold1 ? _palette.colorYellow : _palette.colorGreen)
        }

        Repeater {
            model: [_root.threshold1, _root.threshold2]
            Item {
                visible: modelData > 0
                width: _track.width
                y: _track.height - _track.height * _root.ratio(modelData)

                Rectangle {
                    width: parent.width
                    height: _root._lineWidth
                    color: _palette.colorRed
                }
                // Clear of the frame's border, which otherwise covers the last digit.
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: _root._lineWidth + _root._margin / 2
                    anchors.bottom: parent.top
                    text: modelData
                    color: _palette.text
                    font.family: ScreenTools.normalFontFamily
                    font.pointSize: ScreenTools.smallFontPointSize
                }
            }
        }
    }

    ZVRLabel {
        id: _label
        anchors.top: _track.bottom
        anchors.topMargin: _root._margin
        anchors.horizontalCenter: _track.horizontalCenter
        text: _root.label
        font.pointSize: ScreenTools.smallFontPointSize
    }
}
