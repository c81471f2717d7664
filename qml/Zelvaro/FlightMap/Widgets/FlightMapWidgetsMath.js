.pragma library

// The instruments' and the camera panel's decisions, kept apart so tests can call them.

function _num(v) {
    return v === undefined || v === null ? NaN : Number(v)
}

// Heading as three digits ("007"), or "OFF" without a vehicle.
function paddedHeading(hasVehicle, heading) {
    if (!hasVehicle) {
        return "OFF"
    }
    const h = _num(heading)
    if (isNaN(h)) {
        return "---"
    }
    let text = Math.round(h).toFixed(0)
    while (text.length < 3) {
        text = "0" + text
    }
    return text
}

// Photo count as five digits; longer counts keep their last five ("23456" for 123456).
function photoCountText(count) {
    const n = Math.max(0, Math.floor(_num(count) || 0))
    const text = "00000" + n.toFixed(0)
    return text.substring(text.length - 5)
}

// Rose turn: minus the heading while nose-up is on; labels turn back by the heading.
function compassRotation(noseUp, heading) {
    const h = _num(heading)
    return noseUp && !isNaN(h) ? -h : 0
}

function labelRotation(noseUp, heading) {
    return -compassRotation(noseUp, heading)
}

function courseOverGroundVisible(hasVehicle, additionalIndicators, groundSpeed) {
    const speed = _num(groundSpeed)
    return !!hasVehicle && !!additionalIndicators && !isNaN(speed) && speed >= 0.5
}

// Point at distance r from the centre in compass direction a (degrees), y down.
function polarOffset(radius, degrees) {
    const a = degrees * Math.PI / 180
    return { x: radius * Math.sin(a), y: -radius * Math.cos(a) }
}

// The integrated attitude arcs: the angle clamped to ±30°, zero at the top of the circle.
function clampAttitudeAngle(degrees) {
    const a = _num(degrees)
    if (isNaN(a)) {
        return 0
    }
    return Math.max(-30, Math.min(30, a))
}

function attitudeValueArcVisible(degrees) {
    return Math.abs(clampAttitudeAngle(degrees)) > 1
}

// Canvas angles (radians) of the value arc: from the top to the top + the clamped angle.
function attitudeArcAngles(degrees) {
    const top = 1.5 * Math.PI
    const end = top + clampAttitudeAngle(degrees) * Math.PI / 180
    return { start: Math.min(top, end), end: Math.max(top, end) }
}

// Pitch ladder shift in pixels for a reticle spacing.
function pitchLadderOffset(pitch, spacing) {
    const p = _num(pitch)
    return (isNaN(p) ? 0 : p) * (spacing + 1) / 5 - (spacing + 1) / 2
}

// Where the rung for rungPitch lies on a ladder of the given height at this pitch.
function pitchRungY(pitch, rungPitch, spacing, height) {
    return height / 2 + pitchLadderOffset(pitch, spacing) - rungPitch * (spacing + 1) / 5
}

// The ladder holds only the rungs that can show: the highest one whose line is still on the
// dial (at most 90°), then one every 5° below it, pitchRungCount of them.
function pitchTopRung(pitch, spacing, height) {
    const highest = Math.floor((height / 2 + pitchLadderOffset(pitch, spacing) + 1) / (spacing + 1)) * 5
    return Math.min(90, highest)
}

function pitchRungCount(spacing, height) {
    return Math.ceil((height + 2) / (spacing + 1)) + 1
}

// Camera panel: photo mode is CAM_MODE_PHOTO (0) or CAM_MODE_SURVEY (2).
function isPhotoMode(cameraMode) {
    return cameraMode === 0 || cameraMode === 2
}

// The camera's capture states, as MavlinkCameraControlInterface numbers them.
const kCaptureVideoDisabled = 0
const kCaptureVideoIdle = 1
const kCaptureVideoCapturing = 2
const kCapturePhotosDisabled = 0
const kCapturePhotosIdle = 1
const kCapturePhotosSingle = 2
const kCapturePhotosMultiple = 3

function photosCapturing(capturePhotosState) {
    return capturePhotosState === kCapturePhotosSingle || capturePhotosState === kCapturePhotosMultiple
}

function videoCapturing(captureVideoState) {
    return captureVideoState === kCaptureVideoCapturing
}

// What a click on the photo button does: "stop" during a multiple capture, "take" when
// idle, nothing ("") during a single capture or while disabled.
function photoButtonAction(capturePhotosState) {
    if (capturePhotosState === kCapturePhotosMultiple) {
        return "stop"
    }
    if (capturePhotosState === kCapturePhotosIdle) {
        return "take"
    }
    return ""
}

// Mode switches are ignored while the current mode is capturing.
function canSwitchToVideo(photoMode, photoCaptureIdle) {
    return !(photoMode && !photoCaptureIdle)
}

function canSwitchToPhoto(photoMode, videoCaptureIdle) {
    return !(!photoMode && !videoCaptureIdle)
}

const kStorageNotSupported = 3

// Which rows of the camera settings dialog show, from the camera's abilities.
// Storage states: 0 empty, 1 unformatted, 2 ready, 3 not supported; thermal mode 1 is blend.
function cameraSettingsRows(camera, manager) {
    const has = function(name) { return !!camera && !!camera[name] }
    const thermal = has("thermalStreamInstance")
    const photos = has("capturesPhotos")
    return {
        camera: !!manager && !!manager.cameras && manager.cameras.count > 1,
        stream: !!camera && !!camera.streamLabels && camera.streamLabels.length > 1,
        thermal: thermal,
        blend: thermal && camera.thermalMode === 1,
        photoMode: photos,
        photoInterval: photos && camera.photoCaptureMode === 1,
        video: has("hasVideoStream"),
        storage: !!camera && camera.storageStatus !== undefined && camera.storageStatus !== kStorageNotSupported
    }
}

// The control for a camera Fact: a switch for booleans, a list for enumerations, a slider
// when it has a numeric increment, else a text field.
function factControlKind(fact) {
    if (!fact) {
        return "text"
    }
    if (fact.typeIsBool) {
        return "checkbox"
    }
    if (fact.enumStrings && fact.enumStrings.length > 0) {
        return "combo"
    }
    if (fact.increment !== undefined && !isNaN(Number(fact.increment))) {
        return "slider"
    }
    return "text"
}

// A box of shifted coordinates (north/south in 0..180, east/west in 0..360) grown so that,
// shown on the whole map, the original box fills only `viewport` (the part of the map not
// under panels). An empty viewport leaves the box as it is.
function boxForViewport(box, viewport, mapWidth, mapHeight) {
    if (!viewport || viewport.width <= 0 || viewport.height <= 0) {
        return box
    }
    const latPerPixel = (box.north - box.south) / viewport.height
    const lonPerPixel = (box.east - box.west) / viewport.width
    return {
        north: box.north + viewport.y * latPerPixel,
        south: box.south - (mapHeight - (viewport.y + viewport.height)) * latPerPixel,
        west: box.west - viewport.x * lonPerPixel,
        east: box.east + (mapWidth - (viewport.x + viewport.width)) * lonPerPixel
    }
}
