.pragma library

// Keeping the vehicle in the part of the map the fly view's widgets leave free.

function _strictlyInside(point, x, y, width, height) {
    return point.x > x && point.x < x + width && point.y > y && point.y < y + height
}

// The free middle of a map of the given size once the tool insets are taken off.
function centerRect(width, height, insets) {
    return {
        x: insets.leftEdgeCenterInset,
        y: insets.topEdgeCenterInset,
        width: width - insets.leftEdgeCenterInset - insets.rightEdgeCenterInset,
        height: height - insets.topEdgeCenterInset - insets.bottomEdgeCenterInset
    }
}

// The four corners that tools cover even when the centre rectangle reaches into them.
function cornerRects(width, height, insets) {
    return [
        { x: 0, y: 0, width: insets.leftEdgeTopInset, height: insets.topEdgeLeftInset },
        { x: width - insets.rightEdgeTopInset, y: 0, width: insets.rightEdgeTopInset, height: insets.topEdgeRightInset },
        { x: 0, y: height - insets.bottomEdgeLeftInset, width: insets.leftEdgeBottomInset, height: insets.bottomEdgeLeftInset },
        { x: width - insets.rightEdgeBottomInset, y: height - insets.bottomEdgeRightInset,
          width: insets.rightEdgeBottomInset, height: insets.bottomEdgeRightInset }
    ]
}

// True when the vehicle's screen point is outside the free middle or under a corner tool.
function needsRecenter(point, width, height, insets) {
    const c = centerRect(width, height, insets)
    if (!_strictlyInside(point, c.x, c.y, c.width, c.height)) {
        return true
    }
    const corners = cornerRects(width, height, insets)
    for (let i = 0; i < corners.length; i++) {
        const r = corners[i]
        if (_strictlyInside(point, r.x, r.y, r.width, r.height)) {
            return true
        }
    }
    return false
}

// The screen point to put in the map's middle so that the vehicle lands in the free middle.
function recenterPoint(point, width, height, insets) {
    const c = centerRect(width, height, insets)
    return {
        x: point.x + (width / 2 - (c.x + c.width / 2)),
        y: point.y + (height / 2 - (c.y + c.height / 2))
    }
}

// The zoom shown in the small window: three levels out, unless that would leave the world.
function pipZoom(storedZoom) {
    return storedZoom > 3 ? storedZoom - 3 : storedZoom
}

// The start or continue mission prompt stays up as long as a mission waits; it is an offer,
// not a question in progress, so the map stays usable beneath it.
function _missionPromptShown(controller) {
    const dialog = controller.confirmDialog
    return !!dialog && (dialog.action === controller.actionStartMission || dialog.action === controller.actionContinueMission)
}

// Whether a map click opens the guided-actions menu.
function clickMenuOpens(controller) {
    if (!controller || (controller.guidedUIVisible && !_missionPromptShown(controller))) {
        return false
    }
    return !!(controller.showGotoLocation || controller.showOrbit || controller.showROI
              || controller.showSetHome || controller.showSetEstimatorOrigin)
}

// Closer than this to a confirmed go-to target, a vehicle has arrived (metres, horizontal).
const gotoArrivalRadius = 3

// Whether a go-to target marker has done its job: the vehicle is disarmed, on the ground or
// landing, or it reached the confirmed target. A vehicle in forward flight circles the target
// rather than reaching it, so only the other reasons apply to it.
function gotoTargetDone(state) {
    if (!state.haveVehicle || !state.armed || !state.flying || state.landing) {
        return true
    }
    return state.committed && !state.inFwdFlight && state.distance >= 0 && state.distance < gotoArrivalRadius
}

// A fly-view plan controller owned by parent, or null where the plan types are not registered.
function createPlanController(parent) {
    try {
        return Qt.createQmlObject("import ZVR; PlanMasterController { flyView: true }", parent, "FlyViewPlanController")
    } catch (e) {
        return null
    }
}
