import QtQuick

import ZVR
import Zelvaro.Controls

// Slide to confirm.
Rectangle {
    id: _root
    implicitWidth: _label.contentWidth + (_diameter * 2.5) + (_border * 4)
    implicitHeight: _label.height * 2.5
    radius: height / 2
    color: _palette.windowShade

    property string confirmText
    property alias fontPointSize: _label.font.pointSize

    signal accept()

    readonly property real _border: 4
    readonly property real _diameter: height - (_border * 2)
    readonly property real _endX: width - (_diameter + _border)

    focus: visible

    // A slide that was under way when the switch hid never accepts: it starts again from the left.
    onVisibleChanged: {
        if (!visible) {
            _keyAnimation.stop()
            _slider.x = _root._border
        }
    }

    ZVRPalette { id: _palette }

    ZVRLabel {
        id: _label
        x: _root._diameter + _root._border
        width: parent.width - x
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: _root.confirmText
        color: _palette.buttonText
    }

    Rectangle {
        id: _slider
        x: _root._border
        y: _root._border
        height: _root._diameter
        width: _root._diameter
        radius: _root._diameter / 2
        color: _palette.primaryButton

        ZVRColoredImage {
            anchors.centerIn: parent
            width: parent.width * 0.8
            height: parent.height * 0.8
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: false
            mipmap: false
            color: _palette.buttonText
            cache: false
            source: "/res/ArrowRight.svg"
        }
    }

    ZVRMouseArea {
        id: _sliderDragArea
        anchors.leftMargin: -ScreenTools.defaultFontPixelWidth * 15
        fillItem: _slider
        drag.target: _slider
        drag.axis: Drag.XAxis
        drag.minimumX: _root._border
        drag.maximumX: _root._endX
        preventStealing: true

        onReleased: {
            if (_root.visible && _slider.x > _root._endX - _root._border) {
                _root.accept()
            }
            _slider.x = _root._border
        }
    }

    NumberAnimation {
        id: _keyAnimation
        target: _slider
        property: "x"
        from: _root._border
        to: _root._endX
        duration: 1500
        onFinished: {
            _slider.x = _root._border
            _root.accept()
        }
    }

    Keys.onPressed: (event) => {
        if (visible && !_sliderDragArea.drag.active && event.key === Qt.Key_Space && event.modifiers === Qt.NoModifier) {
            event.accepted = true
            if (!event.isAutoRepeat) {
                _keyAnimation.start()
            }
        }
    }
    Keys.onReleased: (event) => {
        if (visible && event.key === Qt.Key_Space && !event.isAutoRepeat) {
            event.accepted = true
            _keyAnimation.stop()
            _slider.x = _root._border
        }
    }
}
