import QtQuick

// A countdown with progress and a label.
Item {
    id: _root
    visible: false

    property real timeoutSeconds: 0
    property string progressLabel: ""
    property bool running: false
    property real progress: 0

    signal timeout()

    property real _lastLabelUpdate: 0

    function start() {
        running = true
        progress = 0
        _timer.interval = timeoutSeconds * 1000
        _timer.restart()
        _animation.duration = timeoutSeconds * 1000
        _animation.restart()
    }

    function stop() {
        running = false
        _timer.stop()
        _animation.stop()
        progress = 0
        progressLabel = ""
    }

    onProgressChanged: {
        var now = Date.now()
        if (!running) {
            progressLabel = ""
        } else if (now - _lastLabelUpdate >= 100 || progress === 0) {
            _lastLabelUpdate = now
            progressLabel = (timeoutSeconds * (1 - progress)).toFixed(1)
        }
    }

    Timer {
        id: _timer
        repeat: false
        onTriggered: {
            _animation.stop()
            _root.running = false
            _root.progress = 0
            _root.progressLabel = ""
            _root.timeout()
        }
    }

    NumberAnimation {
        id: _animation
        target: _root
        property: "progress"
        from: 0
        to: 1
    }
}
