.pragma library

// Decisions of the multi-vehicle panel over plain lists of vehicles.

// The objects of a manager's list model (count and get), or of a plain array.
function toArray(listModel) {
    if (!listModel) {
        return []
    }
    if (Array.isArray(listModel)) {
        return listModel
    }
    const result = []
    for (let i = 0; i < listModel.count; i++) {
        const object = listModel.get(i)
        if (object) {
            result.push(object)
        }
    }
    return result
}

function armAvailable(vehicles) {
    return vehicles.some(v => !v.armed)
}

function disarmAvailable(vehicles) {
    return vehicles.some(v => v.armed)
}

function startAvailable(vehicles) {
    return vehicles.some(v => v.armed && v.flightMode !== v.missionFlightMode)
}

function pauseAvailable(vehicles) {
    return vehicles.some(v => v.armed && !!v.supports && v.supports.pauseVehicle === true)
}

// "1, 2, 3" in ascending numeric order, "-" when none is selected.
function selectedIdsText(vehicles) {
    if (vehicles.length === 0) {
        return "-"
    }
    return vehicles.map(v => Number(v.id)).sort((a, b) => a - b).join(", ")
}
