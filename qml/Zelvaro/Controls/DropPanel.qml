import QtQuick
import QtQuick.Controls
import QtQuick.Shapes

import ZVR
import Zelvaro.Controls

// A popup with an arrow that points at the item that opened it. One instance serves
// one showing: pages create it for each showing.
Popup {
    id: _root
    modal: true
    focus: true
    dim: false
    clip: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    leftPadding: _innerMargin + (_dropRight ? _arrowWidth : 0)
    rightPadding: _innerMargin + (_dropRight ? 0 : _arrowWidth)
    topPadding: _innerMargin
    bottomPadding: _innerMargin

    property Component sourceComponent
    property rect clickRect: Qt.rect(0, 0, 0, 0)
    property rect dropViewPort: Qt.rect(0, 0, parent ? parent.width : 0, parent ? parent.height : 0)

    readonly property real _innerMargin: ScreenTools.defaultFontPixelWidth * 0.5
    readonly property real _arrowWidth: ScreenTools.defaultFontPixelWidth * 2
    property real _arrowCenterY: height / 2
    property bool _dropRight: true

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function _place() {
        var c = clickRect
        var v = dropViewPort
        var w = width
        var h = height

        _dropRight = true
        var newX = c.x + c.width
        if (newX + w > v.x + v.width) {
            _dropRight = false
            newX = c.x - w
        }

        var centredY = c.y + c.height / 2 - h / 2
        var newY = Math.max(centredY, v.y)
        newY = Math.min(newY, v.y + v.height - h)

        x = newX
        y = newY
        // The arrow keeps pointing at the click when the clamp moved the panel.
        _arrowCenterY = h / 2 - (newY - centredY)
    }

    onAboutToShow: _place()

    background: Item {
        Rectangle {
            x: _root._dropRight ? _root._arrowWidth : 0
            width: parent.width - _root._arrowWidth
            height: parent.height
            radius: ScreenTools.defaultFontPixelHeight / 2
            color: _palette.window
        }

        Shape {
            x: _root._dropRight ? 0 : parent.width - _root._arrowWidth
            y: _root._arrowCenterY - _root._arrowWidth
            width: _root._arrowWidth
            height: _root._arrowWidth * 2

            ShapePath {
                strokeWidth: -1
                fillColor: _palette.window
                startX: _root._dropRight ? _root._arrowWidth : 0
                startY: 0
                PathLine { x: _root._dropRight ? 0 : _root._arrowWidth; y: _root._arrowWidth }
                PathLine { x: _root._dropRight ? _root._arrowWidth : 0; y: _root._arrowWidth * 2 }
                PathLine { x: _root._dropRight ? _root._arrowWidth : 0; y: 0 }
            }
        }
    }

    contentItem: SettingsGroupLayout {
        Loader {
            sourceComponent: _root.sourceComponent
        }
    }
}
