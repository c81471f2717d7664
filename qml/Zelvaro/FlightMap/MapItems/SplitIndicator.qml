import QtQuick

import Zelvaro.Controls

// The round plus that inserts a vertex in the middle of an edge.
Rectangle {
    id: _root
    width: ScreenTools.defaultFontPixelHeight * 1.5
    height: width
    radius: width / 2
    color: "transparent"
    border.color: indicatorColor
    opacity: 0.75

    property color indicatorColor: "white"

    signal clicked()

    readonly property real _inset: width / 6

    Rectangle {
        x: _root._inset
        width: _root.width - _root._inset * 2
        height: 1
        anchors.verticalCenter: parent.verticalCenter
        color: _root.indicatorColor
    }
    Rectangle {
        y: _root._inset
        width: 1
        height: _root.height - _root._inset * 2
        anchors.horizontalCenter: parent.horizontalCenter
        color: _root.indicatorColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: _root.clicked()
    }
}
