.pragma library

// An incoming control request's countdown; a request without a timeout counts down the
// fly-view setting's default.
function requestCountdownMs(requestTimeoutSecs, defaultTimeoutSecs) {
    return (requestTimeoutSecs > 0 ? requestTimeoutSecs : defaultTimeoutSecs) * 1000
}

// "Change" only does something while the box differs from the vehicle's flag.
function changeEnabled(vehicleTakeoverAllowed, settingAllowTakeover) {
    return Boolean(vehicleTakeoverAllowed) !== Boolean(settingAllowTakeover)
}

// Entries of the vehicle selector: one per vehicle while more than one is connected,
// each keeping its vehicle id (a translated label cannot be parsed back reliably).
function selectorEntries(vehicleIds, label) {
    if (vehicleIds.length <= 1) {
        return []
    }
    var entries = []
    for (var i = 0; i < vehicleIds.length; i++) {
        entries.push({ text: label + " " + vehicleIds[i], vehicleId: vehicleIds[i] })
    }
    return entries
}
