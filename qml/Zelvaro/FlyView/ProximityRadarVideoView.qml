import QtQuick

import Zelvaro
import Zelvaro.Controls

import "ObstacleOverlayMath.js" as ObstacleMath

// The vehicle's eight horizontal distance sensors as red arcs over the video, straight ahead
// up and clockwise, drawn in a square of the smaller side and stretched to fill the parent.
Item {
    id: _root
    anchors.fill: parent
    visible: _values.telemetryAvailable

    property var vehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    // Metres from the centre to the square's edge.
    property real range: 6

    readonly property alias values: _values
    readonly property real _side: Math.min(width, height)
    readonly property real pixelsPerMeter: ObstacleMath.proximityPixelsPerMeter(width, height, range)

    // The arcs as they would be drawn now.
    function arcs() {
        return ObstacleMath.proximityArcs(_values.rgRotationValues, pixelsPerMeter)
    }

    ProximityRadarValues {
        id: _values
        vehicle: _root.vehicle
        onRotationValueChanged: _canvas.requestPaint()
    }

    Canvas {
        id: _canvas
        anchors.fill: parent
        opacity: 0.5

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (_root._side <= 0) {
                return
            }
            const list = _root.arcs()
            ctx.save()
            ctx.scale(width / _root._side, height / _root._side)
            ctx.strokeStyle = "red"
            ctx.lineWidth = _root._side / 100
            for (let i = 0; i < list.length; i++) {
                ctx.beginPath()
                ctx.arc(_root._side / 2, _root._side / 2, list[i].radius, list[i].start, list[i].end, false)
                ctx.stroke()
            }
            ctx.restore()
        }
    }

    Repeater {
        model: ObstacleMath.proximityDirections

        Text {
            required property int index
            readonly property real _value: _values.rgRotationValues[index]
            readonly property real _radius: _value * _root.pixelsPerMeter
            readonly property real _angle: index * Math.PI / 4
            visible: isFinite(_value)
            x: _root.width / 2 + Math.sin(_angle) * _radius * (_root.width / Math.max(_root._side, 1)) - width / 2
            y: _root.height / 2 - Math.cos(_angle) * _radius * (_root.height / Math.max(_root._side, 1)) - height / 2
            text: _values.rgRotationValueStrings[index]
            font.bold: true
            font.family: ScreenTools.normalFontFamily
            font.pointSize: ScreenTools.defaultFontPointSize
            color: "white"
            style: Text.Outline
            styleColor: "black"
        }
    }
}
