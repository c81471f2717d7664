.pragma library

// The geometry editors' decisions, kept apart so tests can call them.

const kMaxDefaultSize = 3000

// Centre viewport shrunk to 75 % around its centre.
function _shrunkRect(rect) {
    return { x: rect.x + rect.width * 0.125, y: rect.y + rect.height * 0.125,
             width: rect.width * 0.75, height: rect.height * 0.75 }
}

// Default polygon over the centre viewport, at most 3000 m a side so a zoomed-out map
// still gets a usable area. toCoordinate(point) turns a screen point into a coordinate.
// Corners in the order top-left, top-right, bottom-right, bottom-left.
function defaultPolygon(rect, toCoordinate) {
    const r = _shrunkRect(rect)
    const topLeft = toCoordinate(Qt.point(r.x, r.y))
    const topRight = toCoordinate(Qt.point(r.x + r.width, r.y))
    const bottomLeft = toCoordinate(Qt.point(r.x, r.y + r.height))
    const center = toCoordinate(Qt.point(r.x + r.width / 2, r.y + r.height / 2))
    const halfWidth = Math.min(topLeft.distanceTo(topRight), kMaxDefaultSize) / 2
    const halfHeight = Math.min(topLeft.distanceTo(bottomLeft), kMaxDefaultSize) / 2
    const left = center.atDistanceAndAzimuth(halfWidth, -90)
    const right = center.atDistanceAndAzimuth(halfWidth, 90)
    return [left.atDistanceAndAzimuth(halfHeight, 0), right.atDistanceAndAzimuth(halfHeight, 0),
            right.atDistanceAndAzimuth(halfHeight, 180), left.atDistanceAndAzimuth(halfHeight, 180)]
}

// Default polyline: the vertical centre line of the viewport, a quarter in from top and bottom.
function defaultPolyline(rect, toCoordinate) {
    const x = rect.x + rect.width / 2
    return [toCoordinate(Qt.point(x, rect.y + rect.height / 4)),
            toCoordinate(Qt.point(x, rect.y + rect.height * 3 / 4))]
}

// Sixteen vertices on the circle, clockwise from north.
function circularPolygon(center, radius) {
    const vertices = []
    for (let i = 0; i < 16; i++) {
        vertices.push(center.atDistanceAndAzimuth(radius, i * 22.5))
    }
    return vertices
}

// Circle inscribed in the default polygon: { center, radius }.
function circleFromRectangle(corners) {
    const width = corners[0].distanceTo(corners[1])
    const height = corners[1].distanceTo(corners[2])
    const center = corners[0].atDistanceAndAzimuth(width / 2, 90).atDistanceAndAzimuth(height / 2, 180)
    return { center: center, radius: Math.min(width, height) / 2 }
}

// The radius handle rebuilds the circle only for a change over 0.1 m.
function radiusChangeRebuilds(oldRadius, newRadius) {
    return Math.abs(newRadius - oldRadius) > 0.1
}

// "Set Radius" entry in the user's units: a positive number, else null (the dialog stays open).
function parseRadius(text) {
    const trimmed = String(text === undefined || text === null ? "" : text).trim()
    if (trimmed === "" || !/^[+]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(trimmed)) {
        return null
    }
    const value = Number(trimmed)
    return isFinite(value) && value > 0 ? value : null
}

// "Remove vertex" keeps a polygon at 3 vertices and a polyline at 2.
function removeVertexAllowed(count, isPolygon) {
    return count > (isPolygon ? 3 : 2)
}

// Rotation indicator turn: bottom points with the rotation, top points against it.
function rotationIndicatorAngle(clockwise, top) {
    return (clockwise ? 0 : 180) + (top ? 180 : 0)
}

// Edge midpoints, with the closing edge for a polygon.
function edgeMidpoints(path, closed) {
    const result = []
    const count = path.length
    const edges = closed ? count : count - 1
    if (count < 2) {
        return result
    }
    for (let i = 0; i < edges; i++) {
        const a = path[i]
        const b = path[(i + 1) % count]
        result.push({ index: i, coordinate: a.atDistanceAndAzimuth(a.distanceTo(b) / 2, a.azimuthTo(b)),
                      length: a.distanceTo(b) })
    }
    return result
}

// Tracing ends: keep the traced shape only with enough vertices.
function traceKept(tracedCount, isPolygon) {
    return tracedCount >= (isPolygon ? 3 : 2)
}

// Edge length in the user's horizontal units, one decimal, and the units name.
function distanceText(meters, unitsConversion) {
    if (unitsConversion) {
        return Number(unitsConversion.metersToAppSettingsHorizontalDistanceUnits(meters)).toFixed(1) + " "
                + unitsConversion.appSettingsHorizontalDistanceUnitsString
    }
    return Number(meters).toFixed(1) + " m"
}
