import QtQuick
import QtQuick.Shapes
import QtPositioning

import ZVR.Location
import Zelvaro

import "../FlightMapMath.js" as FlightMapMath

// A chevron on a line, pointing from `fromCoord` towards `toCoord`, a number of quarters along.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.width / 2
    anchorPoint.y: 0
    coordinate: _placement.valid ? _placement.coordinate : QtPositioning.coordinate()
    z: Zelvaro.zOrderMapItems

    property color arrowColor: "white"
    property var fromCoord: QtPositioning.coordinate()
    property var toCoord: QtPositioning.coordinate()
    property int arrowPosition: 1

    readonly property var _placement: FlightMapMath.arrowPlacement(fromCoord, toCoord, arrowPosition)
    readonly property real heading: _placement.heading

    sourceItem: Shape {
        width: 30
        height: 15
        // Turned about its tip.
        transform: Rotation { origin.x: 15; origin.y: 0; angle: _root.heading }
        ShapePath {
            strokeColor: _root.arrowColor
            strokeWidth: 2
            fillColor: "transparent"
            startX: 0; startY: 15
            PathLine { x: 15; y: 0 }
            PathLine { x: 30; y: 15 }
        }
    }
}
