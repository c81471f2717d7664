import QtQuick

import Zelvaro

import "FlyViewVideoMath.js" as VideoMath

// Points the active gimbal from the video: a click points at the spot, or, with click and
// drag on, a drag moves it at a rate set by the offset from where the drag began.
Item {
    id: _root

    // While the camera tracks an object, clicks belong to the tracker.
    property bool cameraTrackingEnabled: false
    property int dragTickInterval: 100

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _gimbalController: _activeVehicle ? _activeVehicle.gimbalController : null
    readonly property var _gimbalSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.gimbalControllerSettings : null
    readonly property bool _onScreenControl: _gimbalSettings && _gimbalSettings.enableOnScreenControl ? _gimbalSettings.enableOnScreenControl.rawValue : false
    readonly property bool _clickAndDrag: _gimbalSettings && _gimbalSettings.clickAndDrag ? _gimbalSettings.clickAndDrag.rawValue : false
    readonly property bool active: _onScreenControl && _gimbalController !== null && !!_gimbalController.activeGimbal
                                   && !cameraTrackingEnabled

    property var _dragStart: ({ x: 0, y: 0 })
    property var _dragPosition: ({ x: 0, y: 0 })

    function mouseClicked(x, y) {
        if (!active || _clickAndDrag) {
            return
        }
        var point = VideoMath.gimbalNormalised(x, y, width, height)
        _gimbalController.gimbalOnScreenControl(point.x, point.y, true, false)
    }

    function mouseDragStart(x, y) {
        if (!active || !_clickAndDrag) {
            return
        }
        _dragStart = VideoMath.gimbalNormalised(x, y, width, height)
        _dragPosition = _dragStart
        _dragTimer.start()
    }

    function mouseDragPositionChanged(x, y) {
        if (_dragTimer.running) {
            _dragPosition = VideoMath.gimbalNormalised(x, y, width, height)
        }
    }

    // Only a drag that started moving the gimbal is stopped.
    function mouseDragEnd() {
        if (!_dragTimer.running) {
            return
        }
        _dragTimer.stop()
        if (_gimbalController) {
            _gimbalController.gimbalOnScreenControlStop()
        }
    }

    Timer {
        id: _dragTimer
        objectName: "dragTickTimer"
        interval: _root.dragTickInterval
        repeat: true
        onTriggered: {
            if (_root._gimbalController) {
                _root._gimbalController.gimbalOnScreenControl(_root._dragPosition.x - _root._dragStart.x,
                                                              _root._dragPosition.y - _root._dragStart.y, false, true)
            }
        }
    }
}
