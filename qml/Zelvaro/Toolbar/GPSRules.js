.pragma library

function gpsErrorText(systemErrors) {
    switch (systemErrors) {
    case 1: return qsTr("Incoming correction")
    case 2: return qsTr("Configuration")
    case 4: return qsTr("Software")
    case 8: return qsTr("Antenna")
    case 16: return qsTr("Event congestion")
    case 32: return qsTr("CPU overload")
    case 64: return qsTr("Output congestion")
    }
    return qsTr("Multiple errors")
}

// Receiver bits: Trimble 1, Septentrio 2, Femtomes 4, u-blox 8.
var ReceiverTrimble = 1
var ReceiverSeptentrio = 2
var ReceiverFemtomes = 4
var ReceiverUBlox = 8
var ReceiverAll = 15

// baseReceiverManufacturers: All, Trimble, Septentrio, Femtomes, UBlox.
function settingsDisplayId(manufacturer) {
    switch (manufacturer) {
    case 1: return ReceiverTrimble
    case 2: return ReceiverSeptentrio
    case 3: return ReceiverFemtomes
    case 4: return ReceiverUBlox
    }
    return ReceiverAll
}

// 0 is "unknown", 255 "no data".
function statePresent(state) {
    return typeof state === "number" && state >= 1 && state <= 254
}

// Authentication "Disabled" (4) says nothing about the signal, so it draws no icon.
function authenticationPresent(state) {
    return statePresent(state) && state !== 4
}

// The worse of spoofing and jamming among those reported: "no data" (255) from one
// receiver must not hide a jammed signal reported by the other.
function interferenceState(spoofingState, jammingState) {
    var present = [spoofingState, jammingState].filter(statePresent)
    return present.length > 0 ? Math.max.apply(null, present) : Math.max(Number(spoofingState), Number(jammingState))
}

function resilienceVisible(authenticationState, spoofingState, jammingState) {
    return authenticationPresent(authenticationState) || statePresent(spoofingState) || statePresent(jammingState)
}

// Palette colour names.
function authenticationColor(state) {
    switch (state) {
    case 1: return "colorYellow"
    case 2: return "colorRed"
    case 3: return "colorGreen"
    }
    return "colorGrey"
}

function interferenceColor(state) {
    switch (state) {
    case 1: return "colorGreen"
    case 2: return "colorOrange"
    case 3: return "colorRed"
    }
    return "colorGrey"
}

// useFixedBasePosition values.
var BaseSurveyIn = 0
var BaseFixed = 1
