import QtQuick

import Zelvaro.Controls

// A thin bar showing the visible part of its parent flickable; fades out when idle.
Rectangle {
    id: _root
    z: 10
    color: parent && parent.indicatorColor !== undefined ? parent.indicatorColor : "transparent"
    opacity: 0.5
    visible: showIndicator

    enum Orientation { Vertical, Horizontal }

    property bool showIndicator: false
    property int orientation: ZVRFlickableScrollIndicator.Vertical

    readonly property bool _vertical: orientation === ZVRFlickableScrollIndicator.Vertical
    readonly property var _flickable: parent

    width: _vertical ? ScreenTools.defaultFontPixelWidth / 2 : (_flickable && _flickable.contentWidth > 0 ? _flickable.width * _flickable.width / _flickable.contentWidth : 0)
    height: _vertical ? (_flickable && _flickable.contentHeight > 0 ? _flickable.height * _flickable.height / _flickable.contentHeight : 0) : ScreenTools.defaultFontPixelWidth / 2
    x: _vertical ? (_flickable ? _flickable.width - width : 0) : (_flickable && _flickable.contentWidth > 0 ? _flickable.width * _flickable.contentX / _flickable.contentWidth : 0)
    y: _vertical ? (_flickable && _flickable.contentHeight > 0 ? _flickable.height * _flickable.contentY / _flickable.contentHeight : 0) : (_flickable ? _flickable.height - height : 0)

    function _update() {
        if (!_flickable || _flickable.flickableDirection === undefined) {
            showIndicator = false
            return
        }
        var direction = _flickable.flickableDirection
        if (_vertical) {
            var canV = direction === Flickable.AutoFlickDirection || direction === Flickable.VerticalFlick || direction === Flickable.HorizontalAndVerticalFlick
            showIndicator = canV && _flickable.contentHeight > _flickable.height
        } else {
            var canH = direction === Flickable.AutoFlickDirection || direction === Flickable.HorizontalFlick || direction === Flickable.HorizontalAndVerticalFlick
            showIndicator = canH && _flickable.contentWidth > _flickable.width
        }
    }

    function _restartFade() {
        _fade.restart()
    }

    PropertyAnimation {
        id: _fade
        target: _root
        property: "opacity"
        from: 0.5
        to: 0
        duration: 2000
        easing.type: Easing.InQuint
    }

    Connections {
        target: _root._flickable
        ignoreUnknownSignals: true
        function onMovementStarted() { _fade.stop(); _root.opacity = 0.5 }
        function onMovementEnded() { _root._restartFade() }
        function onContentHeightChanged() { _root._update(); _root._restartFade() }
        function onContentWidthChanged() { _root._update() }
        function onHeightChanged() { _root._update() }
        function onWidthChanged() { _root._update() }
    }

    onVisibleChanged: _restartFade()
    onHeightChanged: _restartFade()
    onWidthChanged: _restartFade()
    Component.onCompleted: {
        _update()
        _restartFade()
    }
}
