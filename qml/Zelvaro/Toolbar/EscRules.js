.pragma library

function bitCount(mask) {
    var count = 0
    for (var m = mask >>> 0; m; m >>>= 1) {
        count += m & 1
    }
    return count
}

function isOnline(index, onlineBitmask) {
    return index < 32 && ((onlineBitmask >>> index) & 1) === 1
}

function onlineMotorCount(motorCount, onlineBitmask) {
    return motorCount === 0 ? 0 : bitCount(onlineBitmask)
}

// failureFlags: the rows' failure flags in row order. Only the first four rows decide,
// as the first ESC message block carries them.
function escHealthy(motorCount, onlineBitmask, failureFlags) {
    if (onlineMotorCount(motorCount, onlineBitmask) !== motorCount) {
        return false
    }
    for (var i = 0; i < 4 && i < failureFlags.length; i++) {
        if (isOnline(i, onlineBitmask) && failureFlags[i] > 0) {
            return false
        }
    }
    return true
}

function rowHealthy(index, onlineBitmask, failureFlags) {
    return isOnline(index, onlineBitmask) && failureFlags === 0
}

// Hundredths of a degree; 32767 means the ESC gives no temperature.
function temperatureText(rawValue, valueString, na) {
    return rawValue === 32767 ? na : valueString
}
