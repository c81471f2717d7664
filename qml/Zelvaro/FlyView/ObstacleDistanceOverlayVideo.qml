import QtQuick

import "ObstacleOverlayMath.js" as ObstacleMath

// The obstacle-distance sweep over the video: 16 sectors ahead-first and clockwise, each as
// stacked bands that grow inward as obstacles come nearer, stretched to an ellipse. Fills its
// parent; `showText` is meant to be on only while the video fills the window.
Item {
    id: _root
    anchors.fill: parent

    property bool showText: false

    readonly property alias overlay: _overlay

    // Sector minima and band counts as they would be drawn now, or null.
    function sectors(sweepData) {
        if (!sweepData) {
            return null
        }
        const minima = ObstacleMath.sectorMinima(sweepData)
        return minima.map(nearest => ({ nearest: nearest, bands: ObstacleMath.videoBandCount(nearest, sweepData.maxRadius) }))
    }

    function _paint(ctx, sweepData) {
        const list = sectors(sweepData)
        if (!list) {
            return
        }
        const outer = 0.9 * height / 2
        const inner = 0.2 * outer
        const thickness = inner / 8
        ctx.save()
        ctx.translate(width / 2, height / 2)
        // Twice as wide as high: the video looks forward, the ellipse follows the horizon.
        ctx.scale(2, 1)
        for (let s = 0; s < list.length; s++) {
            const angles = ObstacleMath.videoSectorAngles(s)
            let labelRadius = outer
            for (let k = 0; k < list[s].bands; k++) {
                const bandOuter = outer - k * 2 * thickness
                const bandInner = bandOuter - thickness
                if (bandInner <= 0) {
                    break
                }
                const gradient = ctx.createRadialGradient(0, 0, inner, 0, 0, outer)
                gradient.addColorStop(0, Qt.rgba(1, 0, 0, 0.9))
                gradient.addColorStop(0.1, Qt.rgba(1, 0, 0, 0.3))
                gradient.addColorStop(0.5, Qt.rgba(1, 0.64, 0, 0.3))
                gradient.addColorStop(0.65, Qt.rgba(1, 0.64, 0, 0.2))
                gradient.addColorStop(0.95, Qt.rgba(0, 1, 0, 0.1))
                gradient.addColorStop(1, Qt.rgba(0, 1, 0, 0))
                ctx.fillStyle = gradient
                ctx.beginPath()
                ctx.arc(0, 0, bandOuter, angles.start, angles.end, false)
                ctx.arc(0, 0, bandInner, angles.end, angles.start, true)
                ctx.closePath()
                ctx.fill()
                labelRadius = bandInner
            }
            if (showText && list[s].nearest < sweepData.maxRadius) {
                const middle = (angles.start + angles.end) / 2
                ctx.font = "bold 10px sans-serif"
                ctx.textAlign = "center"
                ctx.textBaseline = "middle"
                ctx.fillStyle = Qt.rgba(1, 1, 1, 0.9)
                ctx.fillText(_overlay.distanceText(list[s].nearest), labelRadius * Math.cos(middle), labelRadius * Math.sin(middle))
            }
        }
        ctx.restore()
    }

    ObstacleDistanceOverlay {
        id: _overlay
        objectName: "obstacleDistanceOverlayVideo"
        useHeading: false
        showText: _root.showText
        paintSweep: _root._paint
    }
}
