.pragma library

// MAVLink's MAV_BATTERY_CHARGE_STATE values.
var ChargeUndefined = 0
var ChargeOk = 1
var ChargeLow = 2
var ChargeCritical = 3
var ChargeEmergency = 4
var ChargeFailed = 5
var ChargeUnhealthy = 6

// One battery alone is always the one; otherwise the best by `better` among batteries
// that all have a valid value (the earlier row wins a tie), else -1 ("show all").
function _pick(batteries, valueOf, isValid, better) {
    if (batteries.length === 1) {
        return batteries[0].id
    }
    var bestIndex = -1
    for (var i = 0; i < batteries.length; i++) {
        var value = valueOf(batteries[i])
        if (!isValid(value)) {
            return -1
        }
        if (bestIndex === -1 || better(value, valueOf(batteries[bestIndex]))) {
            bestIndex = i
        }
    }
    return bestIndex === -1 ? -1 : batteries[bestIndex].id
}

function _isNumber(value) {
    return typeof value === "number" && !isNaN(value)
}

// batteries: [{ id, percent, voltage, chargeState }] in row order, NaN for unknown values;
// valueDisplay: 0 percentage, 1 voltage, 2 both; previousId: the id chosen before.
// With "both" no value rule runs, so an earlier choice stays.
function lowestBatteryId(batteries, valueDisplay, previousId) {
    if (!batteries || batteries.length === 0) {
        return -1
    }
    var id = previousId
    if (valueDisplay === 0) {
        id = _pick(batteries, function(b) { return b.percent }, _isNumber, function(a, b) { return a < b })
    } else if (valueDisplay === 1) {
        id = _pick(batteries, function(b) { return b.voltage }, _isNumber, function(a, b) { return a < b })
    }
    if (id === -1) {
        id = _pick(batteries, function(b) { return b.chargeState },
                   function(state) { return _isNumber(state) && state !== ChargeUndefined },
                   function(a, b) { return a > b })
    }
    return id
}

// The symbol of one battery: { icon, color } with the palette's colour name.
function batteryIcon(chargeState, percent, threshold1, threshold2) {
    switch (chargeState) {
    case ChargeOk:
        if (!_isNumber(percent)) {
            return { icon: "/qmlimages/Battery.svg", color: "text" }
        }
        if (percent > threshold1) {
            return { icon: "/qmlimages/BatteryGreen.svg", color: "colorGreen" }
        }
        if (percent > threshold2) {
            return { icon: "/qmlimages/BatteryYellowGreen.svg", color: "colorYellowGreen" }
        }
        return { icon: "/qmlimages/BatteryYellow.svg", color: "colorYellow" }
    case ChargeLow:
        return { icon: "/qmlimages/BatteryOrange.svg", color: "colorOrange" }
    case ChargeCritical:
        return { icon: "/qmlimages/BatteryCritical.svg", color: "colorRed" }
    case ChargeEmergency:
    case ChargeFailed:
    case ChargeUnhealthy:
        return { icon: "/qmlimages/BatteryEMERGENCY.svg", color: "colorRed" }
    }
    return { icon: "/qmlimages/Battery.svg", color: "text" }
}

// b: { percent, percentText, voltage, voltageText, chargeState, chargeStateText }, where
// the texts are value strings with their units.
function _stateText(b) {
    return b.chargeState !== ChargeUndefined && _isNumber(b.chargeState) ? b.chargeStateText : "n/a"
}

function percentLabel(b) {
    if (_isNumber(b.percent)) {
        return b.percent > 98.9 ? "100%" : b.percentText
    }
    if (_isNumber(b.voltage)) {
        return b.voltageText
    }
    return _stateText(b)
}

function voltageLabel(b) {
    return _isNumber(b.voltage) ? b.voltageText : _stateText(b)
}
