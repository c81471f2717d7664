.pragma library

// The EKF and vibration labels' thresholds: yellow from, red from.
const ekfThresholds = { yellow: 0.5, red: 0.8 }
const vibrationThresholds = { yellow: 30, red: 60 }

// The highest of the readings; NaN before the first report fails the comparison and so
// leaves the result nominal.
function worst(values) {
    let result = 0
    for (let i = 0; i < values.length; i++) {
        if (values[i] > result) {
            result = values[i]
        }
    }
    return result
}

// 0 nominal, 1 yellow, 2 red.
function level(value, thresholds) {
    if (value >= thresholds.red) {
        return 2
    }
    return value >= thresholds.yellow ? 1 : 0
}

function ekfLevel(values, uninitialized) {
    return uninitialized ? 2 : level(worst(values), ekfThresholds)
}

function vibrationLevel(values) {
    return level(worst(values), vibrationThresholds)
}

// The EKF panel's flags in the order they are listed: fact name, label.
const ekfFlags = [
    ["attitude", "Attitude"],
    ["velocityHoriz", "Velocity (Horiz)"],
    ["velocityVert", "Velocity (Vert)"],
    ["posHorizRel", "Pos (Horiz Rel)"],
    ["posHorizAbs", "Pos (Horiz Abs)"],
    ["posVertAbs", "Pos (Vert Abs)"],
    ["posVertAgl", "Pos (Vert AGL)"],
    ["constPosMode", "Const Pos Mode"],
    ["predPosHorizRel", "Pred Pos (Horiz Rel)"],
    ["predPosHorizAbs", "Pred Pos (Horiz Abs)"],
    ["uninitialized", "Uninitialized"],
    ["gpsGlitching", "GPS Glitching"]
]

// A fact of a group by name: its raw value, or undefined when the group or fact is missing.
function factValue(group, name) {
    return group && group[name] ? group[name].rawValue : undefined
}

// A gauge reading: a missing or unreported value reads as 0.
function gaugeValue(group, name) {
    const value = Number(factValue(group, name))
    return isFinite(value) ? value : 0
}

// A flag is set when its fact is true or non-zero.
function flagSet(group, name) {
    const value = factValue(group, name)
    return value === true || (typeof value === "number" && value !== 0)
}
