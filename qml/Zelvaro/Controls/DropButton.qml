import QtQuick
import QtQuick.Controls
import QtQuick.Shapes

import ZVR
import Zelvaro
import Zelvaro.Controls

// A round map button whose drop-down shows while it is checked.
Item {
    id: _root
    width: radius * 2
    height: radius * 2
    z: Zelvaro.zOrderWidgets

    property alias buttonImage: _button.buttonImage
    property alias rotateImage: _button.rotateImage
    property alias lightBorders: _button.lightBorders
    property real radius: ScreenTools.isMobile ? ScreenTools.defaultFontPixelHeight * 1.75 : ScreenTools.defaultFontPixelHeight * 1.25
    property int dropDirection: dropDown
    property Component dropDownComponent
    property real viewportMargins: 0
    property real topMargin: parent && typeof mainWindow !== "undefined" && mainWindow ? parent.height - mainWindow.height : 0
    property alias checked: _button.checked
    property var buttonGroup: null

    readonly property int dropLeft: 1
    readonly property int dropRight: 2
    readonly property int dropUp: 3
    readonly property int dropDown: 4

    signal clicked()

    readonly property real _arrowBase: radius
    readonly property real _arrowHeight: radius * 0.666
    readonly property real _margin: ScreenTools.defaultFontPixelWidth * 0.5
    readonly property bool _vertical: dropDirection === dropUp || dropDirection === dropDown
    // The viewport in the button's coordinates.
    readonly property real _viewportLeft: -x + viewportMargins
    readonly property real _viewportRight: (parent ? parent.width : 0) - 2 * viewportMargins - x
    readonly property real _viewportTop: -y + viewportMargins + topMargin
    readonly property real _viewportBottom: (parent ? parent.height : 0) - 2 * viewportMargins - y

    function hideDropDown() {
        _button.checked = false
    }

    function _clamp(value, low, high) {
        return Math.max(low, Math.min(value, high))
    }

    onButtonGroupChanged: _button.buttonGroup = buttonGroup

    // Escape closes the drop-down as it closes a menu.
    onCheckedChanged: {
        if (checked) {
            forceActiveFocus()
        }
    }
    Keys.onEscapePressed: (event) => {
        if (checked) {
            event.accepted = true
            hideDropDown()
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    // While open, a click anywhere in the viewport closes the drop-down.
    MouseArea {
        x: _root._viewportLeft
        y: _root._viewportTop
        width: _root._viewportRight - _root._viewportLeft
        height: _root._viewportBottom - _root._viewportTop
        visible: _root.checked
        onClicked: {
            _root.hideDropDown()
            _root.clicked()
        }
    }

    ZVRRoundButton {
        id: _button
        anchors.fill: parent
        radius: _root.radius
        onClicked: _root.clicked()
    }

    Item {
        id: _dropDown
        visible: _root.checked

        readonly property real _holderWidth: _loader.width + _root._margin * 2
        readonly property real _holderHeight: _loader.height + _root._margin * 2

        width: _root._vertical ? _holderWidth : _holderWidth + _root._arrowHeight
        height: _root._vertical ? _holderHeight + _root._arrowHeight : _holderHeight
        x: {
            switch (_root.dropDirection) {
            case _root.dropLeft:
                return -width - _root._margin
            case _root.dropRight:
                return _root.radius * 2 + _root._margin
            default:
                return _root._clamp(-width / 2 + _root.radius, _root._viewportLeft, _root._viewportRight - width)
            }
        }
        y: {
            switch (_root.dropDirection) {
            case _root.dropUp:
                return -height - _root._margin
            case _root.dropDown:
                return _root.radius * 2 + _root._margin
            default:
                return _root._clamp(-height / 2 + _root.radius, _root._viewportTop, _root._viewportBottom - height)
            }
        }

        // The holder's rectangle inside the drop-down.
        readonly property real _holderX: _root.dropDirection === _root.dropRight ? _root._arrowHeight : 0
        readonly property real _holderY: _root.dropDirection === _root.dropDown ? _root._arrowHeight : 0
        // The button's centre, where the arrow points.
        readonly property real _pointX: _root.radius - x
        readonly property real _pointY: _root.radius - y

        function _outline() {
            var l = _holderX, t = _holderY, r = _holderX + _holderWidth, b = _holderY + _holderHeight
            var half = _root._arrowBase / 2
            var pts = []
            switch (_root.dropDirection) {
            case _root.dropDown:
                pts = [Qt.point(l, t), Qt.point(_pointX - half, t), Qt.point(_pointX, 0), Qt.point(_pointX + half, t),
                       Qt.point(r, t), Qt.point(r, b), Qt.point(l, b)]
                break
            case _root.dropUp:
                pts = [Qt.point(l, t), Qt.point(r, t), Qt.point(r, b), Qt.point(_pointX + half, b),
                       Qt.point(_pointX, height), Qt.point(_pointX - half, b), Qt.point(l, b)]
                break
            case _root.dropRight:
                pts = [Qt.point(l, t), Qt.point(r, t), Qt.point(r, b), Qt.point(l, b),
                       Qt.point(l, _pointY + half), Qt.point(0, _pointY), Qt.point(l, _pointY - half)]
                break
            default:
                pts = [Qt.point(l, t), Qt.point(r, t), Qt.point(r, _pointY - half), Qt.point(width, _pointY),
                       Qt.point(r, _pointY + half), Qt.point(r, b), Qt.point(l, b)]
                break
            }
            pts.push(pts[0])
            return pts
        }

        Shape {
            anchors.fill: parent

            ShapePath {
                strokeWidth: -1
                fillColor: _palette.windowShade
                PathPolyline { path: _dropDown._outline() }
            }
        }

        Loader {
            id: _loader
            x: _dropDown._holderX + _root._margin
            y: _dropDown._holderY + _root._margin
            sourceComponent: _root.checked ? _root.dropDownComponent : null
        }
    }
}
