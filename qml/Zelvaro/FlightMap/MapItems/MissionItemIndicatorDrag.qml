import QtQuick

import Zelvaro
import Zelvaro.Controls

// Drag area over a map marker: moving it writes the marker's new coordinate.
Rectangle {
    id: _root
    x: _followX()
    y: _followY()
    width: itemIndicator ? itemIndicator.width + _expandMargin * 2 : 0
    height: itemIndicator ? itemIndicator.height + _expandMargin * 2 : 0
    color: "transparent"
    z: Zelvaro.zOrderMapItems + 1

    property var mapControl: null
    property var itemIndicator: null
    property var itemCoordinate

    signal clicked()
    signal dragStart()
    signal dragStop()

    readonly property real _touchSize: ScreenTools.minTouchPixels !== undefined ? ScreenTools.minTouchPixels : 0
    readonly property real _expandMargin: ScreenTools.isMobile && itemIndicator
                                          ? Math.max(0, (_touchSize - Math.min(itemIndicator.width, itemIndicator.height)) / 2) : 0
    property bool _preventCoordinateBindingLoop: false
    property bool _dragStartSignalled: false

    onXChanged: _updateCoordinate()
    onYChanged: _updateCoordinate()

    function _followX() { return itemIndicator ? itemIndicator.x - _expandMargin : 0 }
    function _followY() { return itemIndicator ? itemIndicator.y - _expandMargin : 0 }

    function _updateCoordinate() {
        if (!_mouseArea.drag.active || _preventCoordinateBindingLoop || !mapControl || !itemIndicator) {
            return
        }
        _preventCoordinateBindingLoop = true
        const anchor = itemIndicator.anchorPoint ? itemIndicator.anchorPoint : Qt.point(0, 0)
        const point = Qt.point(x + _expandMargin + anchor.x, y + _expandMargin + anchor.y)
        const coordinate = mapControl.toCoordinate(point, false)
        if (itemCoordinate && itemCoordinate.altitude !== undefined) {
            coordinate.altitude = itemCoordinate.altitude
        }
        itemCoordinate = coordinate
        _preventCoordinateBindingLoop = false
    }

    MouseArea {
        id: _mouseArea
        anchors.fill: parent
        enabled: _root.visible
        preventStealing: true
        drag.target: _root
        drag.threshold: 0
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: _root.parent ? _root.parent.width - _root.width : 0
        drag.maximumY: _root.parent ? _root.parent.height - _root.height : 0
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor

        onClicked: {
            _root.forceActiveFocus()
            _root.clicked()
        }
        drag.onActiveChanged: {
            if (drag.active) {
                if (!_root._dragStartSignalled) {
                    _root._dragStartSignalled = true
                    _root.dragStart()
                }
            } else {
                _root._dragStartSignalled = false
                // Dragging replaced the bindings; follow the marker again.
                _root.x = Qt.binding(_root._followX)
                _root.y = Qt.binding(_root._followY)
                _root.dragStop()
            }
        }
    }
}
