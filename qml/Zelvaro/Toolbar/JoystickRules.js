.pragma library

function _hex4(value) {
    var text = Number(value).toString(16).toUpperCase()
    while (text.length < 4) {
        text = "0" + text
    }
    return text
}

function vendorProduct(vendorId, productId) {
    return "0x" + _hex4(vendorId) + " / 0x" + _hex4(productId)
}

function typeText(joystick) {
    if (joystick.isGamepad) {
        return joystick.gamepadType !== "" ? joystick.gamepadType : qsTr("Gamepad")
    }
    return qsTr("Joystick")
}

function connectionShown(connectionType) {
    return connectionType !== "" && connectionType !== "Unknown" && connectionType !== "Invalid"
}

function inputsText(joystick) {
    var parts = [qsTr("%1 axes").arg(joystick.axisCount), qsTr("%1 buttons").arg(joystick.buttonCount)]
    if (joystick.ballCount > 0) {
        parts.push(qsTr("%1 balls").arg(joystick.ballCount))
    }
    var touchpads = joystick.touchpadCount()
    if (touchpads > 0) {
        parts.push(qsTr("%1 touchpads").arg(touchpads))
    }
    return parts.join(", ")
}

function batteryText(joystick) {
    var text = qsTr("%1%").arg(joystick.batteryPercent)
    if (joystick.powerState !== "") {
        text += " (" + joystick.powerState + ")"
    }
    return text
}

function featuresText(joystick) {
    var parts = []
    if (joystick.hasRumble) parts.push(qsTr("Rumble"))
    if (joystick.hasRumbleTriggers) parts.push(qsTr("Trigger Rumble"))
    if (joystick.hasLED) parts.push(qsTr("LED"))
    if (joystick.hasGyroscope()) parts.push(qsTr("Gyro"))
    if (joystick.hasAccelerometer()) parts.push(qsTr("Accel"))
    return parts.join(", ")
}

function featuresShown(joystick) {
    return joystick.hasRumble || joystick.hasLED || joystick.hasGyroscope() || joystick.hasAccelerometer()
}

function ledTypesText(joystick) {
    var parts = []
    if (joystick.hasMonoLED()) parts.push(qsTr("Mono"))
    if (joystick.hasRGBLED()) parts.push(qsTr("RGB"))
    if (joystick.hasPlayerLED()) parts.push(qsTr("Player"))
    return parts.join(", ")
}

function motionSensorsText(joystick) {
    var parts = []
    if (joystick.hasGyroscope()) {
        var gyroRate = joystick.gyroscopeDataRate()
        parts.push(gyroRate > 0 ? qsTr("Gyro (%1 Hz)").arg(Math.round(gyroRate)) : qsTr("Gyro"))
    }
    if (joystick.hasAccelerometer()) {
        var accelRate = joystick.accelerometerDataRate()
        parts.push(accelRate > 0 ? qsTr("Accel (%1 Hz)").arg(Math.round(accelRate)) : qsTr("Accel"))
    }
    return parts.join(", ")
}
