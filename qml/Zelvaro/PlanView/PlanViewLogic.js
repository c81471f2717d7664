.pragma library

// The plan page's decisions, kept apart from the items so the tests can ask them directly.

// Mirrors VisualMissionItem::ReadyForSaveState and MissionController::SendToVehiclePreCheckState.
var readyForSave = 0
var notReadyForSaveTerrain = 1
var notReadyForSaveData = 2

var preCheckOk = 0
var preCheckNoActiveVehicle = 1
var preCheckMismatch = 2
var preCheckActiveMission = 3

function roundTo8(value) {
    return Math.round(value * 100000000) / 100000000
}

// Coordinates taken from the map carry no more precision than a plan file keeps.
function roundCoordinate(coordinate) {
    if (!coordinate || !coordinate.isValid) {
        return coordinate
    }
    // A copy: a coordinate read from a property writes changes back into it, which ended the
    // property's binding (the split marker then stayed where it was first used).
    var rounded = coordinate.atDistanceAndAzimuth ? coordinate.atDistanceAndAzimuth(0, 0) : Object.assign({}, coordinate)
    rounded.latitude = roundTo8(coordinate.latitude)
    rounded.longitude = roundTo8(coordinate.longitude)
    if (!isNaN(coordinate.altitude)) {
        rounded.altitude = roundTo8(coordinate.altitude)
    }
    return rounded
}

function insertIndexAfterCurrent(currentPlanViewVIIndex) {
    return currentPlanViewVIIndex + 1
}

function landLabel(isMultiRotor, isInsertLandValid, hasLandItem) {
    if (isMultiRotor) {
        return qsTr("Return")
    }
    return isInsertLandValid && hasLandItem ? qsTr("Alt Land") : qsTr("Land")
}

// What a map click does: "home", "roiPanel", "roi", "waypoint", "rally", "launch" or "" for
// nothing. homeFixed: a vehicle's own home is the planned home, which a click must not move;
// without one known, a click places it, since nothing can be planned before there is a home.
// launchWanted: the current takeoff's wizard asks for its launch (or takeoff) position.
function mapClickAction(layer, showCreateFromTemplate, addROIOnClick, addWaypointOnClick, isROIActive, rallySupported,
                        homeFixed, launchWanted) {
    if (layer === 1) {
        if (launchWanted) {
            return "launch"
        }
        if (showCreateFromTemplate) {
            return homeFixed ? "" : "home"
        }
        if (addROIOnClick) {
            return isROIActive ? "roiPanel" : "roi"
        }
        if (addWaypointOnClick) {
            return "waypoint"
        }
        return ""
    }
    if (layer === 3) {
        return rallySupported ? "rally" : ""
    }
    return ""
}

// The toolbar's buttons from the master controller's flags.
function toolbarState(pmc) {
    var sync = !!pmc.syncInProgress
    var items = !!pmc.containsItems
    var offline = !!pmc.offline
    return {
        openEnabled: !sync,
        saveEnabled: !sync && items,
        saveHighlighted: !!pmc.dirtyForSave,
        uploadVisible: !sync,
        uploadEnabled: items && !offline,
        uploadHighlighted: !!pmc.dirtyForUpload && !offline,
        clearEnabled: !sync,
        kmlEnabled: !sync && items,
        downloadVisible: !sync,
        downloadEnabled: !offline
    }
}

// What "Save" does: "dialog", "current" or "ask".
function saveAction(currentPlanFileName, currentPlanFile, planFileRenamed) {
    if (currentPlanFileName === "") {
        return currentPlanFile === "" ? "dialog" : "current"
    }
    if (currentPlanFile === "" || planFileRenamed) {
        return "ask"
    }
    return "current"
}

function saveQuestion(name, fileExtension, exists) {
    var file = name + "." + fileExtension
    return exists ? qsTr("'%1' already exists. Overwrite?").arg(file) : qsTr("Save as '%1'?").arg(file)
}

// Null when the plan may be saved or sent, else the message's title and text.
function readinessMessage(state, actionWord) {
    if (state === notReadyForSaveData) {
        return { title: qsTr("Unable to %1").arg(actionWord),
                 text: qsTr("Plan has incomplete items. Complete all items and %1 again.").arg(actionWord) }
    }
    if (state === notReadyForSaveTerrain) {
        return { title: qsTr("Unable to %1").arg(actionWord),
                 text: qsTr("Plan is waiting on terrain data from server for correct altitude values.") }
    }
    return null
}

function mismatchText() {
    return [qsTr("This Plan was created for a different firmware or vehicle type than the firmware/vehicle type of vehicle you are uploading to."),
            qsTr("This can lead to errors or incorrect behavior."),
            qsTr("It is recommended to recreate the Plan for the correct firmware/vehicle type.")].join(" ")
           + "\n\n" + qsTr("Click 'Ok' to upload the Plan anyway.")
}

// What "Upload" does after the readiness check: "send", "activeMission", "mismatch" or "".
function uploadAction(preCheckState) {
    switch (preCheckState) {
    case preCheckOk: return "send"
    case preCheckActiveMission: return "activeMission"
    case preCheckMismatch: return "mismatch"
    default: return ""
    }
}

function clearQuestion(offline) {
    return offline ? qsTr("Are you sure you want to remove all the items from the plan editor?")
                   : qsTr("Are you sure you want to remove the plan from the vehicle and the plan editor?")
}

function vehicleChangePrompt(offlineManagerVehicle, dirtyForSave) {
    return {
        title: offlineManagerVehicle ? qsTr("Plan View - Vehicle Disconnected") : qsTr("Plan View - Vehicle Changed"),
        text: offlineManagerVehicle
              ? qsTr("The vehicle associated with the plan in the Plan View is no longer available. What would you like to do with that plan?")
              : qsTr("The plan being worked on in the Plan View is not from the current vehicle. What would you like to do with that plan?"),
        loadButton: dirtyForSave
                    ? (offlineManagerVehicle ? qsTr("Discard Unsaved Changes") : qsTr("Discard Unsaved Changes, Load New Plan From Vehicle"))
                    : qsTr("Load New Plan From Vehicle"),
        keepButton: offlineManagerVehicle ? qsTr("Keep Current Plan") : qsTr("Keep Current Plan, Don't Update From Vehicle")
    }
}

// The layers the switcher offers when expanded: every layer but the current one.
function otherLayers(layers, currentLayer) {
    return layers.filter(function(layer) { return layer.layer !== currentLayer })
}

function layerForGroupNodeType(layers, nodeType) {
    for (var i = 0; i < layers.length; i++) {
        if (layers[i].nodeType === nodeType) {
            return layers[i].layer
        }
    }
    return 0
}

// The loiter radius once its handle is dragged `distance` metres from the centre: the sign
// (negative for counter-clockwise) is kept, and a circle never shrinks below a metre.
function loiterRadiusForDrag(currentRadius, distance) {
    var radius = Math.max(1, Math.round(distance * 10) / 10)
    return currentRadius < 0 ? -radius : radius
}

// The loiter direction flipped: the same radius turned the other way.
function reversedLoiterRadius(radius) {
    return radius === 0 ? 0 : -radius
}

// The "Selected Waypoint" figures of the status strip, as numbers (NaN where there is none):
// the gradient is the climb angle in degrees over the leg into the item.
function selectedWaypointFigures(item) {
    var none = { altDifference: NaN, azimuth: NaN, distance: NaN, gradient: NaN, heading: NaN }
    if (!item || item.sequenceNumber === 0 || !item.specifiesCoordinate) {
        return none
    }
    var altDifference = Number(item.altDifference)
    var distance = Number(item.distance)
    var gradient = NaN
    if (isFinite(altDifference) && isFinite(distance) && distance > 0) {
        gradient = Math.atan(altDifference / distance) * 180 / Math.PI
    }
    return {
        altDifference: isFinite(altDifference) ? altDifference : NaN,
        azimuth: isFinite(Number(item.azimuth)) ? Number(item.azimuth) : NaN,
        distance: isFinite(distance) ? distance : NaN,
        gradient: gradient,
        heading: isFinite(Number(item.missionVehicleYaw)) ? Number(item.missionVehicleYaw) : NaN
    }
}

// A value for a status figure: "N/A" where there is none.
function figureText(value, digits, suffix) {
    if (value === undefined || value === null || !isFinite(value)) {
        return qsTr("N/A")
    }
    return Number(value).toFixed(digits) + suffix
}

// Where a point of the terrain profile (metres along the mission, metres AMSL) lies in the
// chart's plot area; null while the profile has no extent.
function profilePosition(distance, altitude, totalDistance, minAltitude, maxAltitude, plotArea) {
    if (!(totalDistance > 0) || !(maxAltitude > minAltitude) || !isFinite(distance) || !isFinite(altitude)) {
        return null
    }
    return {
        x: plotArea.x + plotArea.width * distance / totalDistance,
        y: plotArea.y + plotArea.height * (maxAltitude - altitude) / (maxAltitude - minAltitude)
    }
}
