.pragma library

// Texts of the log viewer's axes, read-outs and tables. Times are seconds on the log's clock.

// A start time counts only when valid and after the epoch.
function hasStartTime(startTime) {
    return !!startTime && !isNaN(startTime.getTime()) && startTime.getTime() > 0
}

function _pad(n) {
    return n < 10 ? "0" + n : "" + n
}

// Seconds with the unit of the interface's language.
function _seconds(text) {
    return qsTr("%1s", "seconds").arg(text)
}

// Whole elapsed seconds as h:mm:ss, m:ss or "Ns".
function elapsedLabel(seconds) {
    var total = Math.floor(Math.max(0, seconds))
    var h = Math.floor(total / 3600)
    var m = Math.floor((total % 3600) / 60)
    var s = total % 60
    if (h > 0) {
        return h + ":" + _pad(m) + ":" + _pad(s)
    }
    if (m > 0) {
        return m + ":" + _pad(s)
    }
    return _seconds(s)
}

// Elapsed time with decimals chosen by the visible seconds per pixel.
function elapsedPrecise(seconds, secondsPerPixel) {
    var decimals = secondsPerPixel < 0.1 ? 2 : (secondsPerPixel < 1.0 ? 1 : 0)
    var value = Math.max(0, seconds)
    var whole = Math.floor(value)
    var fraction = ""
    if (decimals > 0) {
        // Rounding must not carry into the whole seconds shown beside it.
        var digits = (value - whole).toFixed(decimals)
        fraction = digits.charAt(0) === "1" ? "." + "9".repeat(decimals) : digits.substring(1)
    }
    return whole < 60 ? _seconds(whole + fraction) : elapsedLabel(whole) + fraction
}

// The clock time of startTime plus the seconds, in the locale's 12- or 24-hour style.
function localClock(startTime, seconds, twelveHour) {
    var d = new Date(startTime.getTime() + seconds * 1000)
    return Qt.formatTime(d, twelveHour ? "h:mm:ss AP" : "HH:mm:ss")
}

function messageTime(startTime, time) {
    if (isNaN(time) || time < 0) {
        return ""
    }
    if (hasStartTime(startTime)) {
        return Qt.formatDateTime(new Date(startTime.getTime() + time * 1000), "yyyy-MM-dd HH:mm:ss.zzz")
    }
    return _seconds(time.toFixed(3))
}

// A parameter value as shown: an enumeration label with the rounded value, or the number with
// its decimals, then the units.
function parameterValue(param, value, withLabelsAndUnits) {
    if (value === undefined || value === null || (typeof value === "number" && isNaN(value))) {
        return qsTr("N/A")
    }
    var strings = param.enumStrings || []
    var values = param.enumValues || []
    if (withLabelsAndUnits && strings.length > 0 && strings.length === values.length) {
        for (var i = 0; i < values.length; i++) {
            if (Number(values[i]) === Number(value)) {
                return strings[i] + " (" + Math.round(Number(value)) + ")"
            }
        }
    }
    var text
    if (param.decimalPlaces !== undefined && param.decimalPlaces !== null) {
        text = Number(value).toFixed(Math.max(0, Math.min(20, param.decimalPlaces)))
    } else if (param.isFloat) {
        text = Number(value).toFixed(6)
    } else {
        text = "" + Math.round(Number(value))
    }
    if (withLabelsAndUnits && param.units) {
        text += " " + param.units
    }
    return text
}

// A round step (1, 2 or 5 times a power of ten) near the raw one; 0 for none.
function niceStep(raw) {
    if (!(raw > 0) || !isFinite(raw)) {
        return 0
    }
    var magnitude = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10))
    var n = raw / magnitude
    return (n < 1.5 ? 1 : (n < 3 ? 2 : (n < 7 ? 5 : 10))) * magnitude
}

// The decimals a label needs to tell ticks of this step apart.
function stepDecimals(step) {
    return step > 0 && step < 1 ? Math.min(6, Math.ceil(-Math.log(step) / Math.LN10 - 1e-9)) : 0
}
