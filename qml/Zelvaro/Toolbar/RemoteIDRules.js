.pragma library

var Healthy = 0
var Warning = 1
var Error = 2
var Unavailable = 3

// f: { hasVehicle, commsFlag, armFlag, emergencyDeclared, gpsFlag, basicIDFlag,
//      regionEU, sendOperatorID, operatorIDFlag }
function remoteIDState(f) {
    if (!f.hasVehicle) {
        return Unavailable
    }
    if (!f.commsFlag || !f.armFlag || f.emergencyDeclared) {
        return Error
    }
    if (!f.gpsFlag || !f.basicIDFlag) {
        return Warning
    }
    if ((f.regionEU || f.sendOperatorID) && !f.operatorIDFlag) {
        return Warning
    }
    return Healthy
}

function stateColor(state) {
    switch (state) {
    case Healthy: return "colorGreen"
    case Warning: return "colorYellow"
    case Error: return "colorRed"
    }
    return "colorGrey"
}
