import QtQuick

// Pointer gestures of the 3D view, handed to its camera controller: drag pans, middle or
// Shift drag orbits, right drag and the wheel zoom, pinch zooms and twists, a two-finger
// vertical swipe tilts.
Item {
    id: _root

    property var controller: null

    property real _lastZoomY: 0
    property real _lastPinchScale: 1
    property real _lastPinchRotation: 0
    property real _lastTiltY: 0
    property bool _tiltResumed: false

    DragHandler {
        id: _pan
        target: null
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.NoModifier
        maximumPointCount: 1
        onActiveChanged: {
            if (active && _root.controller) {
                _root.controller.beginPan(centroid.pressPosition)
                _root.controller.panTo(centroid.position)
            }
        }
        onCentroidChanged: {
            if (active && _root.controller) {
                _root.controller.panTo(centroid.position)
            }
        }
    }

    function _orbitActive(handler) {
        if (handler.active && _root.controller) {
            _root.controller.beginOrbit(handler.centroid.pressPosition)
            _root.controller.orbitTo(handler.centroid.position)
        }
    }
    function _orbitMoved(handler) {
        if (handler.active && _root.controller) {
            _root.controller.orbitTo(handler.centroid.position)
        }
    }

    DragHandler {
        id: _orbitMiddle
        target: null
        acceptedButtons: Qt.MiddleButton
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: _root._orbitActive(_orbitMiddle)
        onCentroidChanged: _root._orbitMoved(_orbitMiddle)
    }

    DragHandler {
        id: _orbitShift
        target: null
        acceptedButtons: Qt.LeftButton
        acceptedModifiers: Qt.ShiftModifier
        onActiveChanged: _root._orbitActive(_orbitShift)
        onCentroidChanged: _root._orbitMoved(_orbitShift)
    }

    // Dragging up zooms in.
    DragHandler {
        target: null
        acceptedButtons: Qt.RightButton
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onActiveChanged: {
            if (active) {
                _root._lastZoomY = centroid.pressPosition.y
                _zoomStep()
            }
        }
        onCentroidChanged: {
            if (active) {
                _zoomStep()
            }
        }
        function _zoomStep() {
            if (_root.controller) {
                _root.controller.zoom((_root._lastZoomY - centroid.position.y) * 3, centroid.pressPosition)
            }
            _root._lastZoomY = centroid.position.y
        }
    }

    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            if (_root.controller) {
                _root.controller.zoom(event.angleDelta.y, Qt.point(event.x, event.y))
            }
        }
    }

    // Qt 6.4's pinch reports its running scale and rotation: the steps are their changes.
    PinchHandler {
        target: null
        onActiveChanged: {
            _root._lastPinchScale = scale
            _root._lastPinchRotation = rotation
        }
        onScaleChanged: {
            if (active && _root.controller && scale > 0) {
                _root.controller.zoomBy(_root._lastPinchScale / scale, centroid.position)
            }
            _root._lastPinchScale = scale
        }
        onRotationChanged: {
            if (active && _root.controller) {
                _root.controller.rotateBy(rotation - _root._lastPinchRotation, centroid.position)
            }
            _root._lastPinchRotation = rotation
        }
    }

    // Swiping up tilts toward the horizon.
    DragHandler {
        target: null
        minimumPointCount: 2
        maximumPointCount: 2
        xAxis.enabled: false
        acceptedDevices: PointerDevice.TouchScreen
        // The pinch may take the fingers for a moment and hand them back: the swipe then goes
        // on from where it was, not from a press position the handler no longer knows.
        onGrabChanged: (transition, point) => {
            if (transition === PointerDevice.GrabPassive) {
                _root._tiltResumed = false
            } else if (transition === PointerDevice.CancelGrabExclusive) {
                _root._tiltResumed = true
            }
        }
        onActiveChanged: {
            if (active) {
                if (!_root._tiltResumed) {
                    _root._lastTiltY = centroid.pressPosition.y
                }
                _tiltStep()
            }
        }
        onCentroidChanged: {
            if (active) {
                _tiltStep()
            }
        }
        function _tiltStep() {
            if (_root.controller && _root.height > 0) {
                _root.controller.tiltBy((_root._lastTiltY - centroid.position.y) / _root.height * 180, centroid.position)
            }
            _root._lastTiltY = centroid.position.y
        }
    }
}
