import QtQuick

// A vehicle with the members the toolbar indicators read; the test hands in real fact
// groups and lists, and reads back what the indicators asked of it.
QtObject {
    property int id: 1
    property var batteries: null
    property var escs: null
    property var gps: null
    property var gps2: null
    property var gpsAggregate: null
    property var radioStatus: null
    property var rcRSSI: null
    property QtObject supports: QtObject { property bool radio: true }
    property var remoteIDManager: null
    property var gimbalController: null
    property var parameterManager: null
    property var homePosition: ({ latitude: 47.1, longitude: 8.2 })

    property bool firstControlStatusReceived: false
    property int gcsMain: 0
    property bool gcsControlStatusFlags_SystemManager: false
    property bool gcsControlStatusFlags_TakeoverAllowed: false
    property bool sendControlRequestAllowed: true
    property int operatorControlTakeoverTimeoutMsecs: 10000
    property int requestOperatorControlRemainingMsecs: 0

    signal requestOperatorControlReceived(int sysIdRequestingControl, int allowTakeover, int requestTimeoutSecs)
    signal gcsControlStatusChanged()

    property var controlRequests: []
    property int revertTimerStarts: 0
    property var roiCoordinate: null

    function requestOperatorControl(allowTakeover, requestTimeoutSecs) {
        controlRequests = controlRequests.concat([{ allowTakeover: allowTakeover,
                                                    timeout: requestTimeoutSecs === undefined ? -1 : requestTimeoutSecs }])
    }
    function startTimerRevertAllowTakeover() { revertTimerStarts++ }
    function guidedModeROI(coordinate) { roiCoordinate = coordinate }
}
