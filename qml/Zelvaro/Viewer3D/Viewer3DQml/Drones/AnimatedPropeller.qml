import QtQuick
import QtQuick3D

// A two-blade propeller turning about its own hub on the model's y axis. flightMode 0 stops
// it, 1 (armed) turns it slowly, 2 (flying) fast; counterClockwise sets the pair it belongs to.
Node {
    id: _root

    property int flightMode: 0
    property bool counterClockwise: false
    property real bladeLength: 700

    onFlightModeChanged: {
        _spin.stop()
        if (flightMode !== 0) {
            // Milliseconds a turn.
            _spin.duration = flightMode === 2 ? 300 : 1000
            _spin.start()
        }
    }

    DronePart {
        source: "#Cube"
        scale: Qt.vector3d(_root.bladeLength / 100, 0.06, 0.5)
        color: "black"
        indexOfRefraction: 2.0
        metalness: 0.9
    }

    NumberAnimation on eulerRotation.y {
        id: _spin
        running: false
        from: 0
        to: _root.counterClockwise ? -360 : 360
        duration: 1000
        loops: Animation.Infinite
    }
}
