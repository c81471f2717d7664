import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// A ±30° ring segment above a compass showing one attitude angle.
Canvas {
    id: _root
    width: (compassRadius + attitudeSpacing + attitudeSize) * 2
    height: width

    property real compassRadius: ScreenTools.defaultFontPixelHeight * 3
    property real attitudeAngleDegrees: 0
    property real attitudeSize: ScreenTools.defaultFontPixelHeight * 0.75
    property real attitudeSpacing: ScreenTools.defaultFontPixelHeight * 0.25

    readonly property real clampedAngle: WidgetsMath.clampAttitudeAngle(attitudeAngleDegrees)
    readonly property bool valueArcVisible: WidgetsMath.attitudeValueArcVisible(attitudeAngleDegrees)

    onClampedAngleChanged: requestPaint()
    onWidthChanged: requestPaint()
    Connections {
        target: Zelvaro.globalPalette
        function onPaletteChanged() { _root.requestPaint() }
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const cx = width / 2
        const cy = height / 2
        const arcRadius = width / 2 - attitudeSize / 2
        const top = 1.5 * Math.PI
        const span = 30 * Math.PI / 180
        ctx.lineWidth = attitudeSize
        ctx.strokeStyle = Zelvaro.globalPalette.window
        ctx.beginPath()
        ctx.arc(cx, cy, arcRadius, top - span, top + span, false)
        ctx.stroke()
        if (valueArcVisible) {
            const angles = WidgetsMath.attitudeArcAngles(attitudeAngleDegrees)
            ctx.strokeStyle = Zelvaro.globalPalette.primaryButton
            ctx.beginPath()
            ctx.arc(cx, cy, arcRadius, angles.start, angles.end, false)
            ctx.stroke()
        }
        ctx.lineWidth = 2
        ctx.strokeStyle = Zelvaro.globalPalette.text
        ctx.beginPath()
        ctx.moveTo(cx, 0)
        ctx.lineTo(cx, attitudeSize)
        ctx.stroke()
    }
}
