import QtQuick

// Panning by one finger or the mouse, pinch and wheel zoom about the pointer, clicks, right
// clicks and press-and-hold, for the map it fills (its parent). Shared by every map the user
// moves by hand.
Item {
    id: _gestures
    anchors.fill: parent

    property var map: parent
    property bool pinchEnabled: true

    signal panStarted
    signal panStopped
    signal clicked(point position)
    signal rightClicked(point position)
    signal pressedAndHeld(point position)

    function zoomAbout(delta, point) {
        const coordinate = map.toCoordinate(point, false)
        map.zoomLevel = Math.max(0, map.zoomLevel + delta)
        map.alignCoordinateToPoint(coordinate, point)
    }

    // Pinch zoom about the fingers' centre.
    PinchHandler {
        objectName: "mapGestures_pinchHandler"
        target: null
        minimumPointCount: 2
        maximumPointCount: 2
        enabled: _gestures.pinchEnabled

        property point _startPoint
        property var _startCoordinate
        property real _lastScale: 1

        onActiveChanged: {
            if (active) {
                _startPoint = Qt.point(centroid.position.x, centroid.position.y)
                _startCoordinate = _gestures.map.toCoordinate(_startPoint, false)
                _lastScale = scale
            }
        }
        onScaleChanged: {
            if (!active || _lastScale <= 0 || scale <= 0) {
                return
            }
            _gestures.map.zoomLevel = Math.max(0, _gestures.map.zoomLevel + Math.log2(scale / _lastScale))
            _lastScale = scale
            _gestures.map.alignCoordinateToPoint(_startCoordinate, _startPoint)
        }
    }

    MultiPointTouchArea {
        id: _touchArea
        objectName: "mapGestures_touchArea"
        anchors.fill: parent
        maximumTouchPoints: 1
        mouseEnabled: true

        property point _lastPoint
        property point _lastPanPoint
        property bool _pressed: false
        property bool _panning: false
        property bool _pressAndHoldFired: false

        function _panTo(point) {
            const dx = _lastPanPoint.x - point.x
            const dy = _lastPanPoint.y - point.y
            if (Math.abs(dx) >= 1 || Math.abs(dy) >= 1) {
                _gestures.map.pan(dx, dy)
                _lastPanPoint = point
            }
        }

        onPressed: (touchPoints) => {
            const point = Qt.point(touchPoints[0].x, touchPoints[0].y)
            _lastPoint = point
            _lastPanPoint = point
            _pressed = true
            _panning = false
            _pressAndHoldFired = false
            _holdTimer.restart()
        }
        onGestureStarted: (gesture) => {
            gesture.grab()
            if (!_panning) {
                _panning = true
                _gestures.panStarted()
            }
        }
        onUpdated: (touchPoints) => {
            if (touchPoints.length === 0) {
                return
            }
            _lastPoint = Qt.point(touchPoints[0].x, touchPoints[0].y)
            if (_panning) {
                _panTo(_lastPoint)
            }
        }
        onReleased: (touchPoints) => {
            if (touchPoints.length > 0) {
                _lastPoint = Qt.point(touchPoints[0].x, touchPoints[0].y)
            }
            _pressed = false
            _holdTimer.stop()
            if (_panning) {
                _panTo(_lastPoint)
                _panning = false
                _gestures.panStopped()
            } else if (!_pressAndHoldFired) {
                _gestures.clicked(_lastPoint)
            }
        }
        onCanceled: {
            _pressed = false
            _holdTimer.stop()
            if (_panning) {
                _panning = false
                _gestures.panStopped()
            }
        }

        Timer {
            id: _holdTimer
            interval: 600
            repeat: false
            onTriggered: {
                if (_touchArea._pressed && !_touchArea._panning) {
                    _touchArea._pressAndHoldFired = true
                    _gestures.pressedAndHeld(_touchArea._lastPoint)
                }
            }
        }
    }

    // Only right presses: left ones belong to the touch area above.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onPressed: (mouse) => _gestures.rightClicked(Qt.point(mouse.x, mouse.y))
    }

    WheelHandler {
        objectName: "mapGestures_wheelHandler"
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => _gestures.zoomAbout(event.angleDelta.y / 120, Qt.point(event.x, event.y))
    }
}
