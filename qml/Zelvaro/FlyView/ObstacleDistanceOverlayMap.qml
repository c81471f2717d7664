import QtQuick

import "ObstacleOverlayMath.js" as ObstacleMath

// The obstacle-distance ring around the active vehicle on the fly view map, north-up and
// turned by the vehicle's heading.
Item {
    id: _root
    anchors.fill: parent

    property var map: null
    property bool showText: true

    readonly property alias overlay: _overlay

    // Metres between two map points 100 pixels apart; NaN without a map.
    function metersPer100Px() {
        if (!map || typeof map.toCoordinate !== "function") {
            return NaN
        }
        const y = height / 2
        const from = map.toCoordinate(Qt.point(0, y), false)
        const to = map.toCoordinate(Qt.point(100, y), false)
        return from.isValid && to.isValid ? from.distanceTo(to) : NaN
    }

    // The ring as it would be drawn now: centre, radii, scale and the band points.
    function geometry(sweepData) {
        if (!sweepData || !map || !_overlay.vehicle || !_overlay.vehicle.coordinate || !_overlay.vehicle.coordinate.isValid) {
            return null
        }
        const centre = map.fromCoordinate(_overlay.vehicle.coordinate, false)
        const ring = ObstacleMath.mapRing(height, metersPer100Px(), sweepData.maxRadius)
        ring.center = centre
        ring.points = ObstacleMath.mapBandPoints(sweepData, ring, centre.x, centre.y)
        return ring
    }

    function _paint(ctx, sweepData) {
        const ring = geometry(sweepData)
        if (!ring) {
            return
        }
        const points = ring.points
        const n = points.length
        const gradient = ctx.createRadialGradient(ring.center.x, ring.center.y, ring.trueScale ? 0 : ring.inner,
                                                  ring.center.x, ring.center.y, ring.trueScale
                                                  ? ring.startRadius + sweepData.maxRadius * ring.pixelsPerMeter : ring.outer)
        gradient.addColorStop(0, Qt.rgba(1, 0, 0, 1))
        gradient.addColorStop(0.1, Qt.rgba(1, 0, 0, 0.7))
        gradient.addColorStop(0.5, Qt.rgba(1, 0.64, 0, 0.7))
        gradient.addColorStop(0.65, Qt.rgba(1, 0.64, 0, 0.3))
        gradient.addColorStop(0.95, Qt.rgba(0, 1, 0, 0.3))
        gradient.addColorStop(1, Qt.rgba(0, 1, 0, 0))
        ctx.fillStyle = gradient
        ctx.strokeStyle = Qt.rgba(0, 0, 0, 0.8)
        ctx.lineWidth = 2
        for (let i = 0; i < n; i += 3) {
            const p0 = points[i]
            const p1 = points[(i + 1) % n]
            const p2 = points[(i + 2) % n]
            const p3 = points[(i + 3) % n]
            ctx.beginPath()
            ctx.moveTo(p0.inner.x, p0.inner.y)
            ctx.lineTo(p0.outer.x, p0.outer.y)
            ctx.bezierCurveTo(p1.outer.x, p1.outer.y, p2.outer.x, p2.outer.y, p3.outer.x, p3.outer.y)
            ctx.lineTo(p3.inner.x, p3.inner.y)
            ctx.bezierCurveTo(p2.inner.x, p2.inner.y, p1.inner.x, p1.inner.y, p0.inner.x, p0.inner.y)
            ctx.closePath()
            ctx.fill()
            ctx.stroke()
        }
        if (!showText) {
            return
        }
        ctx.font = "bold 22px sans-serif"
        ctx.textAlign = "center"
        ctx.textBaseline = "middle"
        ctx.lineWidth = 3
        ctx.strokeStyle = Qt.rgba(0, 0, 0, 0.8)
        ctx.fillStyle = Qt.rgba(1, 1, 1, 0.9)
        const labels = ObstacleMath.mapLabels(points, sweepData.maxRadius)
        for (let k = 0; k < labels.length; k++) {
            const text = _overlay.distanceText(labels[k].distance)
            ctx.strokeText(text, labels[k].point.x, labels[k].point.y)
            ctx.fillText(text, labels[k].point.x, labels[k].point.y)
        }
    }

    ObstacleDistanceOverlay {
        id: _overlay
        objectName: "obstacleDistanceOverlayMap"
        useHeading: true
        showText: _root.showText
        paintSweep: _root._paint
    }
}
