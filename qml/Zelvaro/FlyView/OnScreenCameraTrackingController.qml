import QtQuick

import Zelvaro

import "FlyViewVideoMath.js" as VideoMath

// Starts the camera's object tracking from the video: a click tracks a point, a drag a
// rectangle; draws what the camera reports it tracks.
Item {
    id: _root

    property var camera: null
    // The displayed picture, centred in this item.
    property real videoWidth: width
    property real videoHeight: height

    readonly property bool _trackingEnabled: camera !== null && camera.trackingEnabled
    property bool _dragging: false
    property point _dragStart: Qt.point(0, 0)
    property point _dragEnd: Qt.point(0, 0)

    function mouseClicked(x, y) {
        if (!_trackingEnabled || !camera.supportsTrackingPoint) {
            return
        }
        var point = VideoMath.trackingPoint(x, y, width, height, videoWidth, videoHeight)
        if (point) {
            camera.startTrackingPoint(Qt.point(point.x, point.y), point.radius)
        }
    }

    function mouseDragStart(x, y) {
        if (!_trackingEnabled || !camera.supportsTrackingRect) {
            return
        }
        _dragStart = Qt.point(x, y)
        _dragEnd = _dragStart
        _dragging = true
    }

    function mouseDragPositionChanged(x, y) {
        if (_dragging) {
            _dragEnd = Qt.point(x, y)
        }
    }

    function mouseDragEnd(x, y) {
        if (!_dragging) {
            return
        }
        _dragging = false
        if (!_trackingEnabled || !camera.supportsTrackingRect) {
            return
        }
        var rect = VideoMath.trackingRect(_dragStart.x, _dragStart.y, x, y, width, height, videoWidth, videoHeight)
        if (rect) {
            camera.startTrackingRect(Qt.rect(rect.x, rect.y, rect.width, rect.height))
        }
    }

    // The area being dragged.
    Rectangle {
        objectName: "trackingDragRect"
        visible: _root._dragging
        x: Math.min(_root._dragStart.x, _root._dragEnd.x)
        y: Math.min(_root._dragStart.y, _root._dragEnd.y)
        width: Math.abs(_root._dragEnd.x - _root._dragStart.x)
        height: Math.abs(_root._dragEnd.y - _root._dragStart.y)
        color: Qt.rgba(Zelvaro.globalPalette.colorGreen.r, Zelvaro.globalPalette.colorGreen.g, Zelvaro.globalPalette.colorGreen.b, 0.25)
        border.color: Zelvaro.globalPalette.colorGreen
        border.width: 1
    }

    // What the camera tracks.
    Rectangle {
        objectName: "trackingFeedback"
        readonly property bool _isPoint: _root.camera !== null && _root.camera.trackingImageIsPoint
        readonly property var _box: _root.camera
                                    ? VideoMath.trackingOverlay(_isPoint, _root.camera.trackingImagePoint, _root.camera.trackingImageRadius,
                                                                _root.camera.trackingImageRect, _root.width, _root.height,
                                                                _root.videoWidth, _root.videoHeight)
                                    : ({ x: 0, y: 0, width: 0, height: 0 })
        visible: _root._trackingEnabled && _root.camera.trackingImageIsActive
        x: _box.x
        y: _box.y
        width: _box.width
        height: _box.height
        radius: _isPoint ? width / 2 : 5
        color: "transparent"
        border.color: Zelvaro.globalPalette.colorRed
        border.width: 5
    }
}
