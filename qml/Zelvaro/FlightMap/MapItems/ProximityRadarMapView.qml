import QtQuick
import QtQuick.Shapes

import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "../FlightMapMath.js" as FlightMapMath

// The eight proximity sensors as arcs around the vehicle, at map scale, with the sensors'
// range as a circle.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.width / 2
    anchorPoint.y: sourceItem.height / 2
    // The layer drives a map item's own visibility from its coordinate: ours goes on the radar.
    readonly property bool shown: _proximityValues.telemetryAvailable && coordinate.isValid
    opacity: 0.5
    z: Zelvaro.zOrderMapItems

    property var vehicle: null
    property var map: null
    property real heading: vehicle ? vehicle.heading.rawValue : NaN

    property real pixelsPerMeter: 0
    readonly property real _mapWidth: map ? map.width : 0
    readonly property real _mapHeight: map ? map.height : 0
    readonly property real _strokeWidth: ScreenTools.defaultFontPixelHeight / 4
    readonly property real _maxDiameter: FlightMapMath.radarClamp(_proximityValues.maxDistance * 2 * pixelsPerMeter, _mapWidth, _mapHeight)

    function calcPixelsPerMeter() {
        if (!map) {
            pixelsPerMeter = 0
            return
        }
        const from = map.toCoordinate(Qt.point(0, 0), false)
        const to = map.toCoordinate(Qt.point(100, 0), false)
        pixelsPerMeter = FlightMapMath.radarPixelsPerMeter(from.isValid && to.isValid ? from.distanceTo(to) : NaN)
    }

    ProximityRadarValues {
        id: _proximityValues
        vehicle: _root.vehicle
    }

    // Map changes come in bursts while zooming; recompute once they settle.
    Timer {
        id: _scaleTimer
        interval: 100
        onTriggered: _root.calcPixelsPerMeter()
    }

    Connections {
        target: _root.map
        function onWidthChanged() { _scaleTimer.restart() }
        function onHeightChanged() { _scaleTimer.restart() }
        function onZoomLevelChanged() { _scaleTimer.restart() }
    }

    Component.onCompleted: calcPixelsPerMeter()

    sourceItem: Item {
        id: _radar
        visible: _root.shown
        readonly property real _size: Math.max(_root._maxDiameter, 1)
        width: _size
        height: _size
        rotation: isNaN(_root.heading) ? 0 : _root.heading

        Repeater {
            model: 8
            delegate: Shape {
                id: _sector
                objectName: "proximityRadar_sector"
                required property int index
                readonly property real distance: {
                    const values = _proximityValues.rgRotationValues
                    return values && values.length > index ? values[index] : NaN
                }
                readonly property bool hasValue: typeof distance === "number" && !isNaN(distance)
                readonly property color arcColor: hasValue ? "red" : "transparent"
                readonly property real radius: FlightMapMath.radarClamp(distance * 2 * _root.pixelsPerMeter,
                                                                        _root._mapWidth, _root._mapHeight) / 2
                anchors.centerIn: parent
                width: radius * 2
                height: radius * 2
                ShapePath {
                    strokeColor: _sector.arcColor
                    strokeWidth: _root._strokeWidth
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: _sector.radius
                        centerY: _sector.radius
                        radiusX: _sector.radius
                        radiusY: _sector.radius
                        startAngle: FlightMapMath.radarSectorStartAngle(_sector.index)
                        sweepAngle: 45
                    }
                }
            }
        }

        Rectangle {
            objectName: "proximityRadar_range"
            anchors.centerIn: parent
            width: _root._maxDiameter
            height: width
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: _root._strokeWidth
        }
    }
}
