import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// A switch.
AbstractButton {
    id: control
    checkable: true
    padding: 0
    // From the text, not the label's visible: that follows the ancestors' visibility and
    // made a binding loop when a hidden parent was shown.
    implicitWidth: (text !== "" ? _label.implicitWidth + ScreenTools.defaultFontPixelWidth : 0) + _track.width
    // At least the track's height: a line of text is lower, and switches listed one under
    // another overlapped.
    implicitHeight: Math.max(text !== "" ? _label.implicitHeight : _heightKeeper.implicitHeight, _track.height)

    property bool _showHighlight: enabled && (pressed || checked)
    property bool _showBorder: _palette.globalTheme === ZVRPalette.Light

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    contentItem: Item {
        ZVRLabel {
            id: _label
            anchors.left: parent.left
            anchors.right: _track.left
            anchors.rightMargin: ScreenTools.defaultFontPixelWidth
            anchors.verticalCenter: parent.verticalCenter
            // A long label wraps beside the track, never under it.
            wrapMode: Text.WordWrap
            text: control.text
            visible: control.text !== ""
        }

        // Keeps the height when there is no text.
        ZVRLabel {
            id: _heightKeeper
            text: "X"
            visible: false
        }

        Rectangle {
            id: _track
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: ScreenTools.defaultFontPixelHeight
            width: height * 2
            radius: height / 2
            color: control.checked ? _palette.buttonHighlight : _palette.button
            border.width: control._showBorder ? 1 : 0
            border.color: _palette.buttonBorder

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: _palette.buttonHighlight
                opacity: control._showHighlight ? 1 : (control.hovered ? 0.2 : 0)
            }

            Rectangle {
                width: parent.height - 4
                height: width
                radius: width / 2
                y: 2
                x: control.checked ? parent.width - width - 2 : 2
                color: _palette.buttonText
            }
        }
    }
}
