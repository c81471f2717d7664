import QtQuick

import ZVR
import Zelvaro.Controls

// One stick of the on-screen virtual joystick: a square pad whose stick follows the thumb.
Item {
    id: _root
    width: ScreenTools.defaultFontPixelHeight * 10
    height: width

    property var lightColors: null
    property real xAxis: 0
    property real yAxis: 0
    property bool yAxisPositiveRangeOnly: false
    property bool yAxisReCenter: false
    property real xPositionDelta: 0
    property real yPositionDelta: 0
    property bool touchActive: false
    // Given by the host: the width of the view and where the pad area starts in it.
    property real uiTotalWidth: 0
    property real uiRealX: 0

    // Stick centre in pad coordinates.
    property real stickX: width / 2
    property real stickY: yAxisReCenter ? height / 2 : height

    property bool _resizing: false
    property bool _reCenteredOnce: false

    readonly property real _yRange: yAxisPositiveRangeOnly ? 1 : 2
    readonly property real _stickSize: ScreenTools.defaultFontPixelHeight

    onStickXChanged: {
        if (visible && width > 0) {
            xAxis = 2 * stickX / width - 1
        }
    }
    onStickYChanged: {
        if (visible && !_resizing && height > 0) {
            yAxis = (1 - stickY / height) * _yRange - (yAxisPositiveRangeOnly ? 0 : 1)
        }
    }
    onYAxisReCenterChanged: yAxisReCentered()

    function yAxisReCentered() {
        if (!yAxisReCenter && !_reCenteredOnce) {
            _reCenteredOnce = true
            stickY = height
            yAxis = yAxisPositiveRangeOnly ? 0 : -1
        } else {
            _reCenteredOnce = true
            stickY = height / 2
            yAxis = yAxisPositiveRangeOnly ? 0.5 : 0
        }
        return yAxis
    }

    // Keeps the throttle where it was when the view changes size.
    function resize(yValue) {
        if (height === 0) {
            return
        }
        _resizing = true
        stickY = (1 - (yValue + (yAxisPositiveRangeOnly ? 0 : 1)) / _yRange) * height
        stickX = width / 2
        _resizing = false
    }

    // Whether a thumb put down at (touchX, touchY) takes the stick.
    function pressAccepted(touchX, touchY) {
        const c = width / 2
        const rightPad = x > uiTotalWidth / 2
        const limited = uiRealX >= c
        const largest = rightPad ? uiTotalWidth - uiRealX - x - c : uiRealX
        return (!limited && rightPad && touchX <= largest)
            || (!limited && !rightPad && touchX >= largest)
            || (limited && !rightPad && touchX >= 0.25 * c && touchX <= 2 * c)
            || (limited && rightPad && touchX >= 0 && touchX <= 1.75 * c)
    }

    function press(touchX, touchY) {
        if (!pressAccepted(touchX, touchY)) {
            return false
        }
        const c = width / 2
        xPositionDelta = touchX - c
        yPositionDelta = yAxisPositiveRangeOnly ? touchY - stickY : touchY - c
        touchActive = true
        return true
    }

    function move(touchX, touchY) {
        if (!touchActive) {
            return
        }
        stickX = Math.max(0, Math.min(width, touchX))
        stickY = Math.max(0, Math.min(height, touchY))
    }

    function release() {
        touchActive = false
        xPositionDelta = 0
        yPositionDelta = 0
        stickX = width / 2
        if (yAxisReCenter) {
            stickY = width / 2
        }
    }

    ZVRPalette { id: _palette }

    Image {
        anchors.fill: parent
        source: "/res/JoystickBezelLight.png"
        fillMode: Image.PreserveAspectFit
        mipmap: true
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: _palette.window
        opacity: 0.5
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: _palette.text
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: parent.width / 4
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: _palette.text
    }

    Item {
        anchors.fill: parent
        visible: _root.yAxisPositiveRangeOnly

        ZVRColoredImage {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: _root._stickSize; height: width
            source: "/res/clockwise-arrow.svg"
            color: _palette.text
        }
        ZVRColoredImage {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: _root._stickSize; height: width
            source: "/res/counter-clockwise-arrow.svg"
            color: _palette.text
        }
        ZVRColoredImage {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: _root._stickSize; height: width
            source: "/res/chevron-up.svg"
            color: _palette.text
        }
        ZVRColoredImage {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: _root._stickSize; height: width
            source: "/res/chevron-down.svg"
            color: _palette.text
        }
    }

    Rectangle {
        objectName: "stick"
        width: _root._stickSize
        height: width
        radius: width / 2
        x: _root.stickX - width / 2
        y: _root.stickY - height / 2
        border.width: 1
        border.color: _palette.text
        color: Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.5)
    }

    MultiPointTouchArea {
        anchors.fill: parent
        // Without re-centring the stick rests on the bottom edge: reach half a stick below it.
        anchors.bottomMargin: _root.yAxisReCenter ? 0 : -_root._stickSize / 2
        minimumTouchPoints: 1
        maximumTouchPoints: 1
        touchPoints: [ TouchPoint { id: _touch } ]
        onPressed: _root.press(_touch.x, _touch.y)
        onUpdated: _root.move(_touch.x, _touch.y)
        onReleased: _root.release()
        onCanceled: _root.release()
    }
}
