import QtQuick
import QtPositioning

// A vehicle for QML tests: the members the fly view and toolbar read, and a log of calls.
QtObject {
    id: _vehicle

    property var calls: []
    function _record(name, args) {
        const list = calls.slice()
        list.push(name + "(" + Array.prototype.slice.call(args).map(a => typeof a === "number" ? Math.round(a * 1000) / 1000 : String(a)).join(",") + ")")
        calls = list
    }

    property bool armed: false
    property bool flying: false
    property bool landing: false
    property bool inFwdFlight: false
    property bool vtol: false
    property bool vtolInFwdFlight: false
    property bool fixedWing: false
    property bool px4Firmware: true
    property bool apmFirmware: false
    property string vehicleClass: "MultiRotor"
    property string flightMode: "Hold"
    property var flightModes: ["Hold", "Position", "Return", "Land", "Mission"]
    // Shown name -> untranslated name, for modes shown in another language.
    property var untranslatedNames: ({})
    property string pauseFlightMode: "Hold"
    property string rtlFlightMode: "Return"
    property string smartRTLFlightMode: ""
    property string landFlightMode: "Land"
    property string missionFlightMode: "Mission"
    property int sensorsPresentBits: 32
    property bool haveMRSpeedLimits: true
    property bool haveFWSpeedLimits: false
    property var rcRSSI: QtObject { property real rawValue: 80 }
    property var altitudeRelative: QtObject { property real rawValue: 10 }
    property var airSpeed: QtObject { property real rawValue: 15 }
    property var homePosition: QtPositioning.coordinate(47, 8, 400)
    property var supports: QtObject {
        property bool guidedMode: true
        property bool pauseVehicle: true
        property bool orbitMode: true
        property bool roiMode: true
        property bool guidedTakeoffWithAltitude: true
        property bool guidedTakeoffWithoutAltitude: false
        property bool smartRTL: false
    }
    property var healthAndArmingCheckReport: QtObject {
        property bool supported: false
        property bool canArm: true
        property bool canTakeoff: true
        property bool canStartMission: true
        property bool hasWarningsOrErrors: false
        property var problemsForCurrentMode: null
    }
    property bool readyToFlyAvailable: false
    property bool readyToFly: false
    property bool allSensorsHealthy: true
    property var autopilotPlugin: QtObject {
        property bool setupComplete: true
        function knownVehicleComponentAvailable(component) { return false }
    }
    property int messageCount: 0
    property bool messageTypeWarning: false
    property bool messageTypeError: false
    property string formattedMessages: ""
    // Newest first, as the vehicle's list model.
    property var messageList: ListModel { property int droppedCount: 0 }
    signal newFormattedMessage(string formattedMessage)
    property var vehicleLinkManager: QtObject {
        property bool communicationLost: false
        property var linkNames: ["UDP"]
        property var linkStatuses: [""]
        property string primaryLinkName: "UDP"
    }
    property int middlewareSwVersion: 0
    property bool gotoRefused: false

    function vehicleClassInternalName() { return vehicleClass }
    function untranslatedFlightModeName(name) { return untranslatedNames[name] ?? name }
    function expandedToolbarIndicatorSource(name) { return "" }
    function minimumTakeoffAltitudeMeters() { return 3.048 }
    function maximumHorizontalSpeedMultirotorMetersSecond() { return 12 }
    function minimumEquivalentAirspeed() { return 10 }
    function maximumEquivalentAirspeed() { return 30 }
    function guidedModeRTL(smart) { _record("guidedModeRTL", arguments) }
    function guidedModeLand() { _record("guidedModeLand", arguments) }
    function guidedModeTakeoff(altitude) { _record("guidedModeTakeoff", arguments) }
    function startTakeoff() { _record("startTakeoff", arguments) }
    function startMission() { _record("startMission", arguments) }
    function forceArm() { _record("forceArm", arguments) }
    function emergencyStop() { _record("emergencyStop", arguments) }
    function guidedModeChangeAltitude(change, pause) { _record("guidedModeChangeAltitude", arguments) }
    function guidedModeGotoLocation(coordinate, radius) { _record("guidedModeGotoLocation", [coordinate.latitude, coordinate.longitude, radius]); return !gotoRefused }
    function setCurrentMissionSequence(seq) { _record("setCurrentMissionSequence", arguments) }
    function guidedModeOrbit(center, radius, altitude) { _record("guidedModeOrbit", [center.latitude, radius, altitude]) }
    function abortLanding(altitude) { _record("abortLanding", arguments) }
    function pauseVehicle() { _record("pauseVehicle", arguments) }
    function guidedModeROI(coordinate) { _record("guidedModeROI", [coordinate.latitude]) }
    function guidedModeChangeEquivalentAirspeedMetersSecond(speed) { _record("guidedModeChangeEquivalentAirspeedMetersSecond", arguments) }
    function guidedModeChangeGroundSpeedMetersSecond(speed) { _record("guidedModeChangeGroundSpeedMetersSecond", arguments) }
    function doSetHome(coordinate) { _record("doSetHome", [coordinate.latitude]) }
    function setEstimatorOrigin(coordinate) { _record("setEstimatorOrigin", [coordinate.latitude]) }
    function guidedModeChangeHeading(coordinate) { _record("guidedModeChangeHeading", [coordinate.latitude]) }
    function resetAllMessages() { _record("resetAllMessages", arguments); messageCount = 0 }
    function clearMessages() { _record("clearMessages", arguments) }
    function closeVehicle() { _record("closeVehicle", arguments) }
    function disconnectVehicle() { _record("disconnectVehicle", arguments) }
}
