import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlyViewVideoMath.js" as VideoMath

// The video side of the fly view's picture-in-picture pair: the picture, full screen by
// double click, and clicks and drags routed to the on-screen gimbal control and the
// camera's object tracking while the video fills the window.
Item {
    id: _root
    clip: true

    property var pipView: null
    readonly property alias pipState: _pipState
    // Delay before the video starts again after the picture-in-picture window opens or closes.
    property int restartInterval: 2000

    readonly property var _videoManager: Zelvaro.videoManager
    readonly property bool _isFull: _pipState.state === _pipState.fullState
    readonly property bool _fullScreen: _videoManager ? _videoManager.fullScreen : false
    readonly property var _camera: _video.camera
    readonly property alias video: _video
    readonly property alias gimbalController: _gimbalController
    readonly property alias trackingController: _trackingController
    readonly property alias keyboardGimbalController: _keyboardGimbalController
    readonly property var _gimbalSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.gimbalControllerSettings : null
    readonly property bool _keyboardControl: _gimbalSettings && _gimbalSettings.enableKeyboardControl ? _gimbalSettings.enableKeyboardControl.rawValue : false
    readonly property alias restartTimer: _restartTimer

    function _restartVideo() {
        if (_videoManager) {
            _videoManager.stopVideo()
        }
        _restartTimer.restart()
    }

    PipState {
        id: _pipState
        pipView: _root.pipView
        isDark: true

        onWindowAboutToOpen: _root._restartVideo()
        onWindowAboutToClose: _root._restartVideo()
        onStateChanged: {
            if (state !== fullState && _root._videoManager && _root._videoManager.fullScreen) {
                _root._videoManager.fullScreen = false
            }
        }
    }

    Timer {
        id: _restartTimer
        interval: _root.restartInterval
        repeat: false
        onTriggered: {
            if (_root._videoManager) {
                _root._videoManager.startVideo()
            }
        }
    }

    FlightDisplayViewVideo {
        id: _video
        anchors.fill: parent
        useSmallFont: !_root._isFull
    }

    OnScreenGimbalController {
        id: _gimbalController
        anchors.fill: parent
        cameraTrackingEnabled: _root._camera !== null && _root._camera.trackingEnabled
    }

    // Held keys move the gimbal, zoom and track while the fly view shows on a desktop.
    KeyboardGimbalController {
        id: _keyboardGimbalController
        active: _root.visible && !ScreenTools.isMobile && _root._keyboardControl
        videoWidth: _video.getWidth()
    }

    OnScreenCameraTrackingController {
        id: _trackingController
        anchors.fill: parent
        camera: _root._camera
        videoWidth: _video.getWidth()
        videoHeight: _video.getHeight()
    }

    MouseArea {
        id: _mouseArea
        objectName: "videoMouseArea"
        anchors.fill: parent
        enabled: _root._isFull

        property point _pressPoint: Qt.point(0, 0)
        property point _clickPoint: Qt.point(0, 0)
        property bool _dragging: false
        property bool _doubleClicked: false

        onPressed: (mouse) => {
            _pressPoint = Qt.point(mouse.x, mouse.y)
            _dragging = false
            _doubleClicked = false
        }

        onPositionChanged: (mouse) => {
            if (!pressed) {
                return
            }
            if (!_dragging && VideoMath.isDrag(_pressPoint.x, _pressPoint.y, mouse.x, mouse.y)) {
                _dragging = true
                _singleClickTimer.stop()
                _gimbalController.mouseDragStart(_pressPoint.x, _pressPoint.y)
                _trackingController.mouseDragStart(_pressPoint.x, _pressPoint.y)
            }
            if (_dragging) {
                _gimbalController.mouseDragPositionChanged(mouse.x, mouse.y)
                _trackingController.mouseDragPositionChanged(mouse.x, mouse.y)
            }
        }

        onReleased: (mouse) => {
            if (_dragging) {
                _dragging = false
                _gimbalController.mouseDragEnd()
                _trackingController.mouseDragEnd(mouse.x, mouse.y)
            } else if (_doubleClicked) {
                // The second release of a double click.
                _doubleClicked = false
            } else {
                _clickPoint = Qt.point(mouse.x, mouse.y)
                _singleClickTimer.restart()
            }
        }

        onDoubleClicked: {
            _singleClickTimer.stop()
            _doubleClicked = true
            if (_root._videoManager) {
                _root._videoManager.fullScreen = !_root._videoManager.fullScreen
            }
        }

        // A click counts only once no second click can follow, so a double click never
        // also moves the gimbal or starts tracking.
        Timer {
            id: _singleClickTimer
            objectName: "singleClickTimer"
            interval: Qt.styleHints.mouseDoubleClickInterval
            repeat: false
            onTriggered: {
                _gimbalController.mouseClicked(_mouseArea._clickPoint.x, _mouseArea._clickPoint.y)
                _trackingController.mouseClicked(_mouseArea._clickPoint.x, _mouseArea._clickPoint.y)
            }
        }
    }

    ZVRLabel {
        id: _exitFullScreenLabel
        objectName: "exitFullScreenLabel"
        anchors.centerIn: parent
        text: qsTr("Double-click to exit full screen")
        font.pointSize: ScreenTools.largeFontPointSize
        visible: _root._fullScreen && _root._isFull
        onVisibleChanged: {
            if (visible) {
                opacity = 1
                _fadeOut.restart()
            } else {
                _fadeOut.stop()
            }
        }

        NumberAnimation on opacity {
            id: _fadeOut
            from: 1
            to: 0
            duration: 10000
            easing.type: Easing.InExpo
            running: false
        }
    }
}
