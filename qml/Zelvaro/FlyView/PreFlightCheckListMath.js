.pragma library

// Which checklist a vehicle gets: the first of its kind flags that is set.
function checklistType(vehicle) {
    if (!vehicle) {
        return "DefaultChecklist"
    }
    const order = [["multiRotor", "MultiRotorChecklist"], ["vtol", "VTOLChecklist"], ["rover", "RoverChecklist"],
                   ["sub", "SubChecklist"], ["fixedWing", "FixedWingChecklist"]]
    for (let i = 0; i < order.length; i++) {
        if (vehicle[order[i][0]] === true) {
            return order[i][1]
        }
    }
    return "DefaultChecklist"
}

function checklistUrl(vehicle) {
    return "qrc:/qml/Zelvaro/FlyView/" + checklistType(vehicle) + ".qml"
}

// The battery check: fails below failurePercent; no reading counts as empty.
function batteryCheck(percentRemaining, failurePercent, allowOverride) {
    const percent = Number(percentRemaining)
    const failed = !(percent >= failurePercent)
    return {
        failed: failed,
        text: allowOverride ? qsTr("Warning - Battery charge below %1%.").arg(failurePercent)
                            : qsTr("Battery charge below %1%. Please recharge.").arg(failurePercent),
        overridable: allowOverride
    }
}

// MAV_SYS_STATUS_SENSOR bits in the order their failures are told.
const sensorFailures = [
    [0x04, "Failure. Magnetometer issues. Check console."],
    [0x02, "Failure. Accelerometer issues. Check console."],
    [0x01, "Failure. Gyroscope issues. Check console."],
    [0x08, "Failure. Barometer issues. Check console."],
    [0x10, "Failure. Airspeed sensor issues. Check console."],
    [0x200000, "Failure. AHRS issues. Check console."],
    [0x20, "Failure. GPS issues. Check console."]
]

// The first failing sensor's text, or "" when all are healthy.
function sensorsFailureText(unhealthyBits) {
    for (let i = 0; i < sensorFailures.length; i++) {
        if (unhealthyBits & sensorFailures[i][0]) {
            return qsTr(sensorFailures[i][1])
        }
    }
    return ""
}

// The GPS check: a 3D lock first, then more satellites than failureSatCount (-1: no count).
function gpsCheck(lock, satCount, failureSatCount, allowOverrideSatCount) {
    if (!(Number(lock) >= 3)) {
        return { failed: true, text: qsTr("Waiting for 3D lock."), overridable: false }
    }
    if (failureSatCount !== -1 && !(Number(satCount) > failureSatCount)) {
        return allowOverrideSatCount
            ? { failed: true, text: qsTr("Warning - Sat count below %1.").arg(failureSatCount + 1), overridable: true }
            : { failed: true, text: qsTr("Waiting for sat count above %1.").arg(failureSatCount), overridable: false }
    }
    return { failed: false, text: "", overridable: false }
}

// Vehicle.CheckListState as QML sees it.
const checkListNotSetup = 0
const checkListPassed = 1
const checkListFailed = 2

// The sound check fails while the application's audio is muted or turned to nothing.
function soundCheckFails(muted, volume) {
    if (muted === true) {
        return true
    }
    return volume !== undefined && volume !== null && Number(volume) <= 0
}

// The checklist is in use with the setting on and a page to show; enforced with both settings on.
function checklistInUse(useChecklist, checklistUrl) {
    return useChecklist === true && String(checklistUrl ?? "") !== ""
}

function checklistEnforced(useChecklist, enforceChecklist, checklistUrl) {
    return checklistInUse(useChecklist, checklistUrl) && enforceChecklist === true
}
