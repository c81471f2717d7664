.pragma library

// The flight map's decisions, kept apart from the items so tests can call them.

// Full map type name from the stored provider and type. A provider whose own name is
// already a type (OpenAIP) would otherwise join to "OpenAIP OpenAIP" and never match.
// The offline map editor uses the same rule.
function joinMapTypeName(provider, type, typeNames) {
    provider = provider === undefined || provider === null ? "" : String(provider)
    type = type === undefined || type === null ? "" : String(type)
    if (typeNames && provider !== "") {
        for (let i = 0; i < typeNames.length; i++) {
            if (typeNames[i] === provider) {
                return provider
            }
        }
    }
    return provider + " " + type
}

// Index of the first type whose name is `name`, -1 when none: the active type then stays.
function mapTypeIndex(types, name) {
    if (!types) {
        return -1
    }
    for (let i = 0; i < types.length; i++) {
        if (types[i].name === name) {
            return i
        }
    }
    return -1
}

function isSatelliteMapName(name) {
    name = name ? String(name) : ""
    return name.indexOf("Satellite") !== -1 || name.indexOf("Hybrid") !== -1
}

const kScaleMetricCandidates = [5, 10, 25, 50, 100, 150, 250, 500, 1000, 2000, 5000, 10000, 20000, 50000,
                                100000, 200000, 500000, 1000000, 2000000]
const kScaleFeetCandidates = [10, 25, 50, 100, 250, 500, 1000, 2000, 3000, 4000, 5280, 10560, 26400, 52800,
                              132000, 264000, 528000, 1320000, 2640000, 5280000]
const kFeetPerMeter = 3.2808399
const kScaleSpanPixels = 100

function scaleLengthLabel(length, feet) {
    if (feet) {
        if (length >= 5280) {
            const miles = Math.round(length / 5280)
            return (miles === 1 ? qsTr("%1 mile") : qsTr("%1 miles")).arg(miles)
        }
        return qsTr("%1 ft").arg(Math.round(length))
    }
    if (length > 100000) {
        return qsTr("%1 km").arg(Math.round(length / 1000))
    }
    if (length > 1000) {
        // A tenth at most, and no trailing ".0".
        return qsTr("%1 km").arg(Math.round(length / 100) / 10)
    }
    return qsTr("%1 m").arg(Math.round(length))
}

// The scale bar for `measuredMeters` over 100 px: the chosen length, the width of the bar's
// centre line and the label. A measured 0 (or nonsense) shows "0 m" / "0 ft" and no line.
function scaleFor(measuredMeters, feet) {
    const measured = feet ? measuredMeters * kFeetPerMeter : measuredMeters
    if (!isFinite(measured) || measured <= 0) {
        return { length: 0, barWidth: 0, label: scaleLengthLabel(0, feet) }
    }
    const candidates = feet ? kScaleFeetCandidates : kScaleMetricCandidates
    let chosen = candidates[candidates.length - 1]
    for (let i = 0; i < candidates.length - 1; i++) {
        if (measured < (candidates[i] + candidates[i + 1]) / 2) {
            chosen = candidates[i]
            break
        }
    }
    return { length: chosen, barWidth: kScaleSpanPixels * chosen / measured - 4, label: scaleLengthLabel(chosen, feet) }
}

const kMissionLinePieceMeters = 50000

// The path of a mission line from c1 to c2: longer lines follow the great circle in equal
// pieces of at most 50 km; an invalid end gives no path.
function segmentPath(c1, c2) {
    if (!c1 || !c2 || !c1.isValid || !c2.isValid) {
        return []
    }
    const distance = c1.distanceTo(c2)
    if (!(distance > kMissionLinePieceMeters)) {
        return [c1, c2]
    }
    const parts = Math.ceil(distance / kMissionLinePieceMeters)
    const azimuth = c1.azimuthTo(c2)
    const path = [c1]
    for (let i = 1; i < parts; i++) {
        path.push(c1.atDistanceAndAzimuth(i * distance / parts, azimuth))
    }
    path.push(c2)
    return path
}

// Where a line's direction chevron sits (arrowPosition quarters along) and where it points.
function arrowPlacement(fromCoord, toCoord, arrowPosition) {
    if (!fromCoord || !toCoord || !fromCoord.isValid || !toCoord.isValid) {
        return { valid: false, coordinate: null, heading: 0 }
    }
    const at = fromCoord.atDistanceAndAzimuth(arrowPosition * fromCoord.distanceTo(toCoord) / 4,
                                              fromCoord.azimuthTo(toCoord))
    return { valid: true, coordinate: at, heading: at.azimuthTo(toCoord) }
}

// Radar scale from the ground length of 100 screen px; 0 when that length is unusable.
function radarPixelsPerMeter(metersPer100Pixels) {
    return isFinite(metersPer100Pixels) && metersPer100Pixels > 0 ? kScaleSpanPixels / metersPer100Pixels : 0
}

// A drawn diameter: 0 when not a finite non-negative number, never above 4 x the map's
// larger side, so deep zoom cannot make huge shapes.
function radarClamp(diameter, mapWidth, mapHeight) {
    if (typeof diameter !== "number" || !isFinite(diameter) || diameter < 0) {
        return 0
    }
    return Math.min(diameter, 4 * Math.max(mapWidth, mapHeight))
}

// Sector k's arc start angle, in the arc convention where -90 points up.
function radarSectorStartAngle(k) {
    return -112.5 + k * 45
}

// Letter abbreviations ("Takeoff", "ROI") stand alone; other items show their number.
function missionIndicatorIndex(abbreviation, sequenceNumber) {
    const first = abbreviation ? String(abbreviation).charAt(0) : ""
    return first !== "" && first > "A" && first < "z" ? -1 : sequenceNumber
}
