import QtQuick
import QtQuick.Shapes

import Zelvaro

// The vehicle arrowhead in the middle of a compass.
Item {
    id: _root
    width: compassSize / 3
    height: width
    anchors.centerIn: parent
    rotation: heading

    property real compassSize: 100
    property real heading: 0
    property bool simplified: false

    readonly property color _outline: simplified ? "#EE3424" : Zelvaro.globalPalette.text

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "#EE3424"
            strokeColor: _root._outline
            strokeWidth: 1
            startX: _root.width / 2; startY: 0
            PathLine { x: _root.width; y: _root.height }
            PathLine { x: _root.width / 2; y: _root.height * 0.75 }
            PathLine { x: _root.width / 2; y: 0 }
        }
        ShapePath {
            fillColor: "#C72B27"
            strokeColor: _root._outline
            strokeWidth: 1
            startX: _root.width / 2; startY: 0
            PathLine { x: 0; y: _root.height }
            PathLine { x: _root.width / 2; y: _root.height * 0.75 }
            PathLine { x: _root.width / 2; y: 0 }
        }
    }
}
