import QtQuick

import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// Pitch ladder: reticles every 5°, labelled every 10°, turned with the roll. Only the rungs
// the dial can show are made, moved along as the pitch changes.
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

    Item {
        id: _ladder
        objectName: "pitchLadder"
        anchors.fill: parent
        readonly property int _topRung: WidgetsMath.pitchTopRung(_root.pitchAngle, _root._reticleSpacing, _root.height)

        Repeater {
            model: WidgetsMath.pitchRungCount(_root._reticleSpacing, _root.height)
            Item {
                required property int index
                readonly property int _pitch: _ladder._topRung - index * 5
                readonly property bool _long: _pitch % 10 === 0
                readonly property real _centreY: y + height / 2
                // A number shows whole or not at all: none cut at the dial's edge.
                function _labelFits(labelHeight) {
                    return _long && _pitch !== 0 && _centreY - labelHeight / 2 >= 0 && _centreY + labelHeight / 2 <= _root.height
                }
                // The ladder stops at -85°.
                visible: _pitch >= -85
                x: (_root.width - width) / 2
                y: WidgetsMath.pitchRungY(_root.pitchAngle, _pitch, _root._reticleSpacing, _root.height)
                width: _long ? _root._longDash : _root._shortDash
                height: 1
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
