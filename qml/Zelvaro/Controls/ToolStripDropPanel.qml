import QtQuick
import QtQuick.Shapes

import ZVR
import Zelvaro.Controls

// The panel an action's component opens beside its tool strip button.
Item {
    id: _root
    visible: false
    width: _contentItemWidth + _panelMargin * 2 + _arrowPointWidth
    height: _contentItemHeight + _panelMargin * 2

    property real radius: ScreenTools.isMobile ? ScreenTools.defaultFontPixelHeight * 1.75 : ScreenTools.defaultFontPixelHeight * 1.25
    property real viewportMargins: 0
    property var toolStrip: null

    signal clicked()

    readonly property real _arrowBaseHeight: radius
    readonly property real _arrowPointWidth: radius * 0.666
    readonly property real _panelMargin: ScreenTools.defaultFontPixelWidth
    readonly property real _contentItemWidth: _loader.item ? _loader.item.width : 0
    readonly property real _contentItemHeight: _loader.item ? _loader.item.height : 0
    readonly property real _viewportTop: 0
    readonly property real _viewportBottom: toolStrip && toolStrip.parent && toolStrip.parent.parent ? toolStrip.parent.parent.height - toolStrip.parent.y : 0

    property var _parentButton: null
    property point _panelEdgeTopPoint: Qt.point(0, 0)
    property var _overlay: null
    property real _arrowPointY: 0

    ZVRPalette { id: _palette }

    function show(panelEdgeTopPoint, panelComponent, parentButton) {
        _parentButton = parentButton
        _panelEdgeTopPoint = panelEdgeTopPoint
        _loader.sourceComponent = panelComponent
        _calcPositions()
        visible = true
        // Escape closes the panel as it closes a menu.
        forceActiveFocus()
        if (!_overlay && toolStrip && toolStrip.parent) {
            _overlay = _overlayComponent.createObject(toolStrip.parent)
        }
    }

    function hide() {
        if (_overlay) {
            _overlay.destroy()
            _overlay = null
            if (_parentButton) {
                _parentButton.checked = false
            }
            visible = false
            _loader.sourceComponent = undefined
        }
    }

    function _calcPositions() {
        var r = radius
        var p = _panelEdgeTopPoint
        var panelHeight = _contentItemHeight + _panelMargin * 2
        x = p.x + _panelMargin
        var newY = p.y - panelHeight / 2 + r
        newY = Math.min(newY, _viewportBottom - panelHeight)
        newY = Math.max(newY, _viewportTop)
        y = newY
        height = Math.min(panelHeight, Math.max(0, _viewportBottom - _viewportTop - newY))
        _arrowPointY = p.y + r - newY
    }

    Keys.onEscapePressed: (event) => {
        event.accepted = true
        hide()
    }

    on_ContentItemWidthChanged: _calcPositions()
    on_ContentItemHeightChanged: _calcPositions()

    Component {
        id: _overlayComponent
        MouseArea {
            anchors.fill: parent
            z: _root.toolStrip ? _root.toolStrip.z - 1 : 0
            onClicked: _root.hide()
        }
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillColor: _palette.windowShade
            startX: _root._arrowPointWidth; startY: 0
            PathLine { x: _root.width; y: 0 }
            PathLine { x: _root.width; y: _root.height }
            PathLine { x: _root._arrowPointWidth; y: _root.height }
            PathLine { x: _root._arrowPointWidth; y: Math.min(_root.height, _root._arrowPointY + _root._arrowBaseHeight / 2) }
            PathLine { x: 0; y: _root._arrowPointY }
            PathLine { x: _root._arrowPointWidth; y: Math.max(0, _root._arrowPointY - _root._arrowBaseHeight / 2) }
            PathLine { x: _root._arrowPointWidth; y: 0 }
        }
    }

    DeadMouseArea {
        anchors.fill: parent
    }

    ZVRFlickable {
        anchors.fill: parent
        anchors.margins: _root._panelMargin
        anchors.leftMargin: _root._panelMargin + _root._arrowPointWidth
        flickableDirection: Flickable.VerticalFlick
        contentWidth: _root._contentItemWidth
        contentHeight: _root._contentItemHeight

        Loader {
            id: _loader
            objectName: "toolStripDropPanelLoader"
            property var dropPanel: _root
            // Pages that close themselves after an action declare `dropPanel`.
            onLoaded: {
                if (item && "dropPanel" in item) {
                    item.dropPanel = _root
                }
            }
        }
    }
}
