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
