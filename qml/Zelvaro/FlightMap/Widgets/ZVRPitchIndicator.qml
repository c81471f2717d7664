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
    readonly property real _longDash: size * 0.35
    readonly property real _shortDash: size * 0.25

    Column {
        objectName: "pitchLadder"
        anchors.horizontalCenter: parent.horizontalCenter
        y: _root.height / 2 - (18 * (_root._reticleSpacing + 1)) + WidgetsMath.pitchLadderOffset(_root.pitchAngle, _root._reticleSpacing)
        spacing: _root._reticleSpacing
        Repeater {
            model: 36
            Item {
                readonly property int _pitch: -(index * 5 - 90)
                readonly property bool _long: _pitch % 10 === 0
                width: _long ? _root._longDash : _root._shortDash
                height: 1
                anchors.horizontalCenter: parent.horizontalCenter
                Rectangle { anchors.fill: parent; color: "white" }
                Text {
                    visible: parent._long && parent._pitch !== 0
                    text: parent._pitch
                    color: "white"
                    font.bold: true
                    font.pointSize: ScreenTools.defaultFontPointSize * 0.75
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.left
                    anchors.rightMargin: 2
                }
                Text {
                    visible: parent._long && parent._pitch !== 0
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
