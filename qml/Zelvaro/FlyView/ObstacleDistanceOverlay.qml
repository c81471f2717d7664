import QtQuick

import Zelvaro

import "ObstacleOverlayMath.js" as ObstacleMath

// The active vehicle's obstacle-distance sweep on a canvas over its parent; the map or video
// overlay that holds it does the drawing through `paintSweep(ctx, sweep)`.
Canvas {
    id: _root
    anchors.fill: parent

    // Whether distance labels are drawn.
    property bool showText: true
    // Only the map turns the sweep by the vehicle's heading.
    property bool useHeading: false
    // function(ctx, sweep) of the holder.
    property var paintSweep: null
    property int repaintInterval: 200

    readonly property var vehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    readonly property var _avoidance: vehicle && vehicle.objectAvoidance ? vehicle.objectAvoidance : null
    readonly property var _flyViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
    readonly property var _unitsSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.unitsSettings : null
    readonly property bool _settingOn: !!_flyViewSettings && !!_flyViewSettings.showObstacleDistanceOverlay
                                       && _flyViewSettings.showObstacleDistanceOverlay.rawValue === true
    // Feet is the first of the horizontal distance units.
    readonly property bool useFeet: !!_unitsSettings && !!_unitsSettings.horizontalDistanceUnits
                                    && _unitsSettings.horizontalDistanceUnits.rawValue === 0

    visible: _settingOn && !!_avoidance && _avoidance.available === true

    // The sweep as it would be drawn now, or null when nothing is drawn.
    function currentSweep() {
        if (!_avoidance) {
            return null
        }
        const heading = useHeading && vehicle.heading ? Number(vehicle.heading.rawValue) : 0
        return ObstacleMath.sweep(_avoidance, heading)
    }

    function distanceText(meters) {
        return ObstacleMath.distanceLabel(meters, useFeet)
    }

    Timer {
        interval: _root.repaintInterval
        running: _root.visible
        repeat: true
        onTriggered: _root.requestPaint()
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const sweepData = currentSweep()
        if (sweepData && typeof paintSweep === "function") {
            paintSweep(ctx, sweepData)
        }
    }
}
