.pragma library

// Geometry of the obstacle-distance sweep and the proximity radar. Directions are degrees
// clockwise from straight ahead (video) or from north (map); canvas angles are radians with
// 0 pointing right, so straight ahead is -PI/2.

var metersToFeet = 3.2808399
// 100 screen pixels covering less than this many metres: the ring is drawn to map scale.
var trueScaleMetersPer100Px = 4
var videoSectorCount = 16
var videoBandMeters = 10
var proximityDirections = 8

// How many samples of the sweep are drawn; 0 when there is nothing to draw.
function sampleCount(increment, distanceCount) {
    if (!(increment > 0) || !(distanceCount > 0)) {
        return 0
    }
    return Math.min(Math.floor(360 / increment), distanceCount)
}

// The sample that covers a screen direction. Sample k of the sweep lies at angleOffset + k x
// increment relative to the vehicle's nose, so the offset is taken off the direction; the
// heading counts only on the map, where directions are from north.
function sampleIndex(direction, angleOffset, heading, increment, count) {
    if (!(count > 0) || !(increment > 0)) {
        return -1
    }
    let degrees = direction - angleOffset - heading
    if (degrees > 360) {
        degrees -= 360
    } else if (degrees < 0) {
        degrees += 360
    }
    const index = (count + Math.ceil(degrees / increment)) % count
    return (index + count) % count
}

// Centimetres from the vehicle to metres, capped at the drawn range.
function sampleMeters(centimeters, maxRadius) {
    const meters = Number(centimeters) / 100
    if (!isFinite(meters) || meters < 0) {
        return maxRadius
    }
    return Math.min(meters, maxRadius)
}

// The distance text: two decimals, in feet when the operator's distances are in feet.
function distanceLabel(meters, useFeet) {
    return (useFeet ? meters * metersToFeet : meters).toFixed(2)
}

// The active vehicle's sweep ready for drawing, or null when it draws nothing.
function sweep(avoidance, headingDegrees) {
    if (!avoidance) {
        return null
    }
    const distances = avoidance.distances
    const increment = Number(avoidance.increment)
    const count = sampleCount(increment, distances ? distances.length : 0)
    if (count === 0) {
        return null
    }
    const maxRadius = Number(avoidance.maxDistance) / 100
    const meters = []
    for (let i = 0; i < count; i++) {
        meters.push(sampleMeters(distances[i], maxRadius))
    }
    return {
        distances: meters,
        count: count,
        increment: increment,
        offset: Number(avoidance.angleOffset) || 0,
        heading: isFinite(headingDegrees) ? headingDegrees : 0,
        maxRadius: maxRadius
    }
}

// Meters covered by 100 screen pixels decide the map scale: the ring between inner and outer
// radius normally, the map's own scale from the vehicle's centre when zoomed in far.
function useTrueScale(metersPer100Px) {
    return metersPer100Px > 0 && metersPer100Px < trueScaleMetersPer100Px
}

function mapRing(height, metersPer100Px, maxRadius) {
    const outer = 0.9 * height / 2
    const inner = 0.2 * outer
    const trueScale = useTrueScale(metersPer100Px)
    return {
        outer: outer,
        inner: inner,
        thickness: inner / 8,
        trueScale: trueScale,
        startRadius: trueScale ? 0 : inner,
        pixelsPerMeter: trueScale ? 100 / metersPer100Px : (maxRadius > 0 ? (outer - inner) / maxRadius : 0)
    }
}

// Screen point at a radius in a direction (degrees clockwise from up) around a centre.
function polarPoint(cx, cy, radius, directionDegrees) {
    const a = directionDegrees * Math.PI / 180
    return Qt.point(cx + radius * Math.sin(a), cy - radius * Math.cos(a))
}

// Outer and inner band points of every sample on the map, north-up, turned by the heading.
function mapBandPoints(sweepData, ring, cx, cy) {
    const points = []
    for (let i = 0; i < sweepData.count; i++) {
        const direction = i * sweepData.increment
        const index = sampleIndex(direction, sweepData.offset, sweepData.heading, sweepData.increment, sweepData.count)
        const distance = sweepData.distances[index]
        const outerRadius = ring.startRadius + distance * ring.pixelsPerMeter
        points.push({
            distance: distance,
            outer: polarPoint(cx, cy, outerRadius, direction),
            inner: polarPoint(cx, cy, Math.max(0, outerRadius - ring.thickness), direction)
        })
    }
    return points
}

// The labels of the map ring: per piece of three samples the nearer of its first two, if it
// is in range and more than 2 m from the last label drawn.
function mapLabels(points, maxRadius) {
    const labels = []
    let last = NaN
    for (let i = 0; i < points.length; i += 3) {
        const next = points[(i + 1) % points.length]
        const nearer = next.distance < points[i].distance ? next : points[i]
        if (nearer.distance < maxRadius && !(Math.abs(nearer.distance - last) <= 2)) {
            labels.push({ distance: nearer.distance, point: nearer.inner })
            last = nearer.distance
        }
    }
    return labels
}

// Nearest distance of each of the 16 video sectors, straight ahead first and clockwise. A
// sector narrower than one sample takes the sample its start lies in.
function sectorMinima(sweepData) {
    const minima = []
    const count = sweepData.count
    const step = 360 / videoSectorCount
    for (let s = 0; s < videoSectorCount; s++) {
        const start = sampleIndex(s * step, sweepData.offset, 0, sweepData.increment, count)
        const end = sampleIndex((s + 1) * step, sweepData.offset, 0, sweepData.increment, count)
        let nearest = sweepData.distances[start]
        if (end !== start) {
            for (let j = (start + 1) % count; j !== end; j = (j + 1) % count) {
                nearest = Math.min(nearest, sweepData.distances[j])
            }
        }
        minima.push(nearest)
    }
    return minima
}

// Bands drawn for a video sector, outermost first: band k stands for distances below
// maxRadius - (k + 1) x 10 m; drawing stops after the first band the distance exceeds.
function videoBandCount(nearest, maxRadius) {
    const bands = Math.max(1, Math.floor(maxRadius / videoBandMeters))
    for (let k = 0; k < bands; k++) {
        if (nearest > maxRadius - (k + 1) * videoBandMeters) {
            return k + 1
        }
    }
    return bands
}

// Canvas start and end angles of a video sector, less 0.03 rad of gap.
function videoSectorAngles(sector) {
    const step = 2 * Math.PI / videoSectorCount
    const start = -Math.PI / 2 + sector * step
    return { start: start + 0.015, end: start + step - 0.015 }
}

// One arc per proximity direction that has a value: radius in pixels and canvas angles,
// straight ahead first, clockwise in 45-degree steps.
function proximityArcs(values, pixelsPerMeter) {
    const arcs = []
    const half = (Math.PI / 4 - 2 * Math.PI / 50) / 2
    for (let i = 0; i < proximityDirections; i++) {
        const value = values ? Number(values[i]) : NaN
        if (values[i] === null || values[i] === undefined || !isFinite(value)) {
            continue
        }
        const centre = -Math.PI / 2 + i * Math.PI / 4
        arcs.push({ index: i, radius: value * pixelsPerMeter, start: centre - half, end: centre + half })
    }
    return arcs
}

function proximityPixelsPerMeter(width, height, range) {
    return range > 0 ? Math.min(width, height) / 2 / range : 0
}
