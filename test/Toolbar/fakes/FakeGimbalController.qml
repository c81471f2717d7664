import QtQuick

// Records the commands the gimbal indicator sends; the test hands in the gimbal list.
QtObject {
    property var gimbals: null
    property var activeGimbal: null
    property var commands: []

    signal showAcquireGimbalControlPopup()

    function _record(command) { commands = commands.concat([command]) }
    function setGimbalYawLock(yawLock) { _record("yawLock " + yawLock) }
    function centerGimbal() { _record("center") }
    function sendPitchBodyYaw(pitch, yaw) { _record("pitchBodyYaw " + pitch + " " + yaw) }
    function setGimbalRetract(retract) { _record("retract " + retract) }
    function acquireGimbalControl() { _record("acquire") }
    function releaseGimbalControl() { _record("release") }
}
