import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

Button {
    id: control
    checkable: true
    focusPolicy: Qt.ClickFocus
    Layout.fillWidth: true
    leftPadding: ScreenTools.defaultFontPixelWidth
    rightPadding: leftPadding
    topPadding: Math.round(ScreenTools.defaultFontPixelHeight * heightFactor)
    bottomPadding: topPadding
    font.family: ScreenTools.normalFontFamily

    property bool primary: false
    property real pointSize: ScreenTools.defaultFontPointSize
    property bool showBorder: _palette.globalTheme === ZVRPalette.Light
    property real backRadius: ScreenTools.defaultBorderRadius
    property real heightFactor: 0.5

    // Set by the tab bar.
    property bool _showSeparator: false
    property bool _showHighlight: enabled && (pressed || checked)

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        implicitWidth: ScreenTools.implicitButtonWidth
        implicitHeight: ScreenTools.implicitButtonHeight
        radius: control.backRadius
        border.width: control.showBorder ? 1 : 0
        border.color: _palette.buttonBorder
        color: control._showHighlight ? _palette.buttonHighlight : _palette.button

        Rectangle {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: ScreenTools.defaultFontPixelHeight / 4
            anchors.bottomMargin: anchors.topMargin
            width: 1
            color: Qt.darker(_palette.buttonText, 1.5)
            visible: control._showSeparator
        }
    }

    contentItem: Item {
        implicitWidth: control.icon.source != "" ? _icon.width : _text.implicitWidth
        implicitHeight: control.icon.source != "" ? _icon.height : _text.implicitHeight

        ZVRColoredImage {
            id: _icon
            anchors.centerIn: parent
            height: ScreenTools.defaultFontPixelHeight
            width: height
            source: control.icon.source
            color: control._showHighlight ? _palette.buttonHighlightText : _palette.buttonText
            visible: control.icon.source != ""
        }

        Text {
            id: _text
            anchors.centerIn: parent
            text: control.text
            font.family: ScreenTools.normalFontFamily
            font.pointSize: control.pointSize
            color: control._showHighlight ? _palette.buttonHighlightText : _palette.buttonText
            visible: control.icon.source == ""
        }
    }
}
