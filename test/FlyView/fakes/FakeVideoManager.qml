import QtQuick

// The video manager for the fly view's video tests: the state the view reads, settable,
// and a log of the calls it gets.
QtObject {
    property var calls: []
    function _record(name) { calls = calls.concat([name]) }

    property bool hasVideo: false
    // As the real manager once it has made its receivers.
    property bool videoOutputsNeeded: true
    property bool decoding: false
    property bool isUvc: false
    property bool isStreamSource: false
    property bool fullScreen: false
    property bool hasThermal: false
    property real aspectRatio: 16 / 9
    property real thermalAspectRatio: 4 / 3
    property string uvcVideoSourceID: ""

    signal imageFileChanged(string filename)

    function startVideo() { _record("startVideo") }
    function stopVideo() { _record("stopVideo") }
}
