import QtQuick

import Zelvaro.Controls

// A panel the user drags and zooms within its parent.
Item {
    id: _root

    property bool allowDragging: true
    property real minimumWidth: ScreenTools.defaultFontPixelHeight * 5
    property real minimumHeight: ScreenTools.defaultFontPixelHeight * 5
    property alias tForm: _scale

    signal resetRequested()

    transform: Scale { id: _scale }

    MouseArea {
        anchors.fill: parent
        enabled: _root.allowDragging
        cursorShape: Qt.OpenHandCursor
        propagateComposedEvents: true
        drag.target: _root
        drag.filterChildren: true
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: _root.parent ? _root.parent.width - _root.width * _scale.xScale : 0
        drag.maximumY: _root.parent ? _root.parent.height - _root.height * _scale.yScale : 0

        onPressed: {
            _root.anchors.left = undefined
            _root.anchors.right = undefined
        }
        onDoubleClicked: _root.resetRequested()
        onWheel: (wheel) => {
            if (!_root.parent) {
                return
            }
            var f = wheel.angleDelta.y > 0 ? 1 + 1 / 25 : 1 - 1 / 25
            var newX = Math.max(0, _root.x + (1 - f) * wheel.x * _scale.xScale)
            var newY = Math.max(0, _root.y + (1 - f) * wheel.y * _scale.yScale)
            var newScale = _scale.xScale * f
            var scaledWidth = _root.width * newScale
            var scaledHeight = _root.height * newScale
            if (scaledWidth >= _root.minimumWidth && scaledHeight >= _root.minimumHeight
                    && scaledWidth + newX < _root.parent.width && scaledHeight + newY < _root.parent.height) {
                _root.x = newX
                _root.y = newY
                _scale.xScale = newScale
                _scale.yScale = newScale
            }
        }
    }
}
