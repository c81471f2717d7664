import QtQuick

import ZVR
import Zelvaro.Controls

// One line that scrolls sideways when it is wider than maxWidth.
Item {
    id: _root
    clip: true
    implicitWidth: Math.min(_metrics.width, maxWidth)
    implicitHeight: _metrics.height

    property color color: _palette.text
    property font font: Qt.font({ pointSize: ScreenTools.defaultFontPointSize, family: ScreenTools.normalFontFamily })
    property string text: ""
    property real maxWidth: _metrics.width
    property alias contentHeight: _metrics.height

    readonly property bool _scrolling: _metrics.width > maxWidth
    readonly property real _scrollWidth: _metrics.width + _blanks.width
    property real _start1: 0
    property real _start2: _scrollWidth
    property bool _completed: false

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    TextMetrics { id: _metrics; font: _root.font; text: _root.text }
    TextMetrics { id: _blanks; font: _root.font; text: "  " }

    function _restart() {
        _anim1.stop()
        _anim2.stop()
        _start1 = 0
        _start2 = _scrollWidth
        _copy1.x = _start1
        _copy2.x = _start2
        if (_scrolling && text.length > 0) {
            _anim1.start()
            _anim2.start()
        }
    }

    on_ScrollWidthChanged: _settleTimer.restart()
    onMaxWidthChanged: _settleTimer.restart()

    Timer {
        id: _settleTimer
        interval: 100
        onTriggered: {
            if (_root._completed) {
                _root._restart()
            }
        }
    }

    Component.onCompleted: {
        _completed = true
        _restart()
    }

    Text {
        id: _copy1
        anchors.verticalCenter: parent.verticalCenter
        text: _root.text
        font: _root.font
        color: _root.color
    }

    Text {
        id: _copy2
        anchors.verticalCenter: parent.verticalCenter
        text: _root.text
        font: _root.font
        color: _root.color
        visible: _root._scrolling
    }

    NumberAnimation {
        id: _anim1
        target: _copy1
        property: "x"
        from: _root._start1
        to: _root._start1 - _root._scrollWidth
        duration: _root.text.length * 500
        onFinished: {
            // Swap the copies so the text runs on without a jump.
            _anim2.stop()
            var start = _root._start1
            _root._start1 = _root._start2
            _root._start2 = start
            _anim1.start()
            _anim2.start()
        }
    }

    NumberAnimation {
        id: _anim2
        target: _copy2
        property: "x"
        from: _root._start2
        to: _root._start2 - _root._scrollWidth
        duration: _root.text.length * 500
    }
}
