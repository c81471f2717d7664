.pragma library

// Decisions of the toolbar indicators, apart from their items so tests can call them.

// The edition maker's codes in the middleware software version of AUTOPILOT_VERSION.
const coBrandVendorCode = 0x5A
const coBrandProductCode = 0x01

function vendorCoBranded(middlewareSwVersion) {
    const version = Number(middlewareSwVersion) >>> 0
    return ((version >>> 24) & 0xFF) === coBrandVendorCode && ((version >>> 16) & 0xFF) === coBrandProductCode
}

// The main status in one word and its colour. `s` holds: haveVehicle, communicationLost, armed,
// flying, landing, checksSupported, canArm, hasWarningsOrErrors, readyToFlyAvailable, readyToFly,
// allSensorsHealthy, setupComplete; `noVehicleColor` is the branding colour.
function mainStatus(s, noVehicleColor) {
    if (!s.haveVehicle) {
        return { text: qsTr("Disconnected - Click to manually connect"), color: noVehicleColor }
    }
    if (s.communicationLost) {
        return { text: qsTr("Comms Lost"), color: "red" }
    }
    if (s.armed) {
        let color = "green"
        if (s.checksSupported) {
            if (!s.canArm) {
                color = "red"
            } else if (s.hasWarningsOrErrors) {
                color = "yellow"
            }
        }
        return { text: s.flying ? qsTr("Flying") : (s.landing ? qsTr("Landing") : qsTr("Armed")), color: color }
    }
    if (s.checksSupported) {
        if (s.canArm) {
            return { text: qsTr("Ready"), color: s.hasWarningsOrErrors ? "yellow" : "green" }
        }
        return { text: qsTr("Not Ready"), color: "red" }
    }
    if (s.readyToFlyAvailable) {
        return s.readyToFly ? { text: qsTr("Ready"), color: "green" } : { text: qsTr("Not Ready"), color: "yellow" }
    }
    return s.allSensorsHealthy && s.setupComplete ? { text: qsTr("Ready"), color: "green" }
                                                  : { text: qsTr("Not Ready"), color: "yellow" }
}

// The status page's arm button: its text, and whether it may be pressed. Force arming is
// exactly for a report that cannot arm, so the permission enables the button too.
function armButton(armed, allowForceArm, checksSupported, canArm) {
    return {
        text: armed ? qsTr("Disarm") : (allowForceArm ? qsTr("Force Arm") : qsTr("Arm")),
        enabled: armed || allowForceArm || !checksSupported || canArm
    }
}

// What a link in a vehicle's text does: "param" opens the parameter editor, http and https
// open in the browser, and any other scheme a vehicle sends is ignored.
function linkAction(link) {
    const text = String(link)
    const match = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(text)
    const scheme = match ? match[1].toLowerCase() : ""
    if (scheme === "param" && text.length > 8 && text.substring(0, 8).toLowerCase() === "param://") {
        return { kind: "param", value: text.substring(8) }
    }
    if (scheme === "http" || scheme === "https") {
        return { kind: "browser", value: text }
    }
    return { kind: "ignore", value: "" }
}

// The settings key of the hidden flight modes, or "" when the firmware has none.
function hiddenModesKey(px4Firmware, apmFirmware, vehicleClassName) {
    if (px4Firmware) {
        return "px4HiddenFlightModes" + vehicleClassName
    }
    if (apmFirmware) {
        return "apmHiddenFlightModes" + vehicleClassName
    }
    return ""
}

function splitHiddenModes(value) {
    const text = String(value ?? "")
    return text === "" ? [] : text.split(",")
}

// The setting keeps untranslated names; a list written in the interface's language before
// it did still hides by the name shown.
function modeHidden(hiddenList, untranslatedName, shownName) {
    return hiddenList.includes(untranslatedName) || hiddenList.includes(shownName)
}

// The untranslated names of the unchecked rows ({name, checked}, in menu order), as the
// setting stores them.
function joinHiddenModes(rowsInMenuOrder) {
    return rowsInMenuOrder.filter(row => !row.checked).map(row => row.name).join(",")
}

// Vehicle texts carry colour tags; each becomes an inline style.
function formatMessage(message, warningColor, textColor, defaultPointSize) {
    const size = Math.round(defaultPointSize) - 1
    const warningStyle = "color: " + warningColor + "; font: " + size + "pt monospace;"
    const normalStyle = "color: " + textColor + "; font: " + size + "pt monospace;"
    return String(message).split("<#E>").join(warningStyle).split("<#I>").join(warningStyle).split("<#N>").join(normalStyle)
}
