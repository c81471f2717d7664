import QtQuick

import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// Pitch ladder: reticles every 5°, labelled every 10°, turned with the roll.
Rectangle {
    id: _root
    width: size
    height: size
    clip: true
    color: "transparent"
    rotation: -rollAngle

    property real pitchAngle: 0
    property real rollAngle: 0
    property real size: ScreenTools.isAndroid ? 300 : 100

    readonly property real _reticleSpacing: size * 0.15
    // Room for a number on both sides of the long dashes, so none is cut at the dial's edge.
    readonly property real _longDash: Math.min(size * 0.35, size - 2 * (_widestLabel.width + 4))
    readonly property real _shortDash: _longDash * 0.7

    TextMetrics {
        id: _widestLabel
        font.bold: true
        font.pointSize: ScreenTools.defaultFontPointSize * 0.75
        text: "-90"
    }

    Column {
        id: _ladder
        objectName: "pitchLadder"
        anchors.horizontalCenter: parent.horizontalCenter
        y: _root.height / 2 - (18 * (_root._reticleSpacing + 1)) + WidgetsMath.pitchLadderOffset(_root.pitchAngle, _root._reticleSpacing)
        spacing: _root._reticleSpacing
        Repeater {
            model: 36
            Item {
                readonly property int _pitch: -(index * 5 - 90)
                readonly property bool _long: _pitch % 10 === 0
                readonly property real _centreY: _ladder.y + y + height / 2
                // A number shows whole or not at all: none cut at the dial's edge.
                function _labelFits(labelHeight) {
                    return _long && _pitch !== 0 && _centreY - labelHeight / 2 >= 0 && _centreY + labelHeight / 2 <= _root.height
                }
                width: _long ? _root._longDash : _root._shortDash
                height: 1
                anchors.horizontalCenter: parent.horizontalCenter
                Rectangle { anchors.fill: parent; color: "white" }
                Text {
                    visible: parent._labelFits(implicitHeight)
                    text: parent._pitch
                    color: "white"
                    font.bold: true
                    font.pointSize: ScreenTools.defaultFontPointSize * 0.75
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.left
                    anchors.rightMargin: 2
                }
                Text {
                    visible: parent._labelFits(implicitHeight)
                    text: parent._pitch
                    color: "white"
                    font.bold: true
                    font.pointSize: ScreenTools.defaultFontPointSize * 0.75
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.right
                    anchors.leftMargin: 2
                }
            }
        }
    }
}
