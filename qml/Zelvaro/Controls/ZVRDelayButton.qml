import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// Acts only after being held for the delay; an early release explains why.
DelayButton {
    id: control
    hoverEnabled: !ScreenTools.isMobile
    // While the hold hint shows, the label moves up to make room for it under the label,
    // keeping the button's height where the padding allows.
    topPadding: _showHelp ? Math.max(0, _basePadding * 2 - _helpRoom) : _basePadding
    bottomPadding: _showHelp ? Math.max(_basePadding, _helpRoom) : _basePadding
    // The chevrons rest at the left end: the text starts after them, not on them.
    leftPadding: Math.max(ScreenTools.defaultFontPixelWidth * 2, height - ScreenTools.defaultFontPixelWidth / 2)
    rightPadding: leftPadding
    focusPolicy: Qt.ClickFocus
    font.family: ScreenTools.normalFontFamily
    delay: defaultDelay

    property bool showBorder: _palette.globalTheme === ZVRPalette.Light
    property real backRadius: ScreenTools.defaultBorderRadius
    property real heightFactor: 0.5
    property real fontWeight: Font.Normal
    property real pointSize: ScreenTools.defaultFontPointSize
    property int defaultDelay: 500

    property alias wrapMode: _label.wrapMode
    property alias horizontalAlignment: _label.horizontalAlignment
    property alias backgroundColor: _background.color
    property alias textColor: _label.color

    property bool _showHighlight: enabled && pressed
    property bool _activated: false
    property bool _showHelp: false
    readonly property real _basePadding: Math.round(ScreenTools.defaultFontPixelHeight * heightFactor)
    readonly property real _helpRoom: _helpText.implicitHeight + ScreenTools.defaultFontPixelHeight / 8

    // A confirmation takes a fresh press: a key's repeats and keys pressed while the button is
    // hidden or disabled never start a hold, and a hold in progress ends when it hides.
    readonly property bool _showing: visible && enabled

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    function _pressKey(key) {
        return key === Qt.Key_Space || key === Qt.Key_Select || key === Qt.Key_Return || key === Qt.Key_Enter
    }

    Keys.onPressed: (event) => {
        if (_pressKey(event.key) && (event.isAutoRepeat || !_showing)) {
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (_pressKey(event.key) && event.isAutoRepeat) {
            event.accepted = true
        }
    }

    // A hidden item keeps the keyboard focus and a key's press with it; losing the focus is
    // what cancels the button's press.
    on_ShowingChanged: {
        if (!_showing && activeFocus) {
            focus = false
        }
    }

    onPressed: _activated = false
    onActivated: {
        _activated = true
        _showHelp = false
    }
    // However the press ends: a release on the button, or one past its end after sweeping
    // across it like a slider, which the button reports only as no longer pressed.
    onPressedChanged: {
        if (pressed) {
            return
        }
        if (_activated) {
            _showHelp = false
            _helpTimer.stop()
        } else if (_showing) {
            _showHelp = true
            _helpTimer.restart()
        }
    }

    Timer {
        id: _helpTimer
        interval: 3000
        repeat: false
        onTriggered: control._showHelp = false
    }

    background: Rectangle {
        id: _background
        radius: control.backRadius
        implicitWidth: Math.max(ScreenTools.implicitButtonWidth, control._showHelp ? _helpText.implicitWidth : 0)
        implicitHeight: ScreenTools.implicitButtonHeight
        border.width: control.showBorder ? 1 : 0
        border.color: _palette.buttonBorder
        color: control._showHighlight ? _palette.buttonHighlight : _palette.button

        ZVRColoredImage {
            id: _chevrons
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - ScreenTools.defaultFontPixelWidth
            width: height
            x: control.pressed ? (parent.width - width) * control.progress : 0
            source: "/res/chevron-double-right.svg"
            color: control._showHighlight ? _palette.buttonHighlightText : _palette.buttonText
            opacity: control._showHighlight ? 0.75 : 0.2
        }

        Text {
            id: _helpText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: qsTr("Hold to Confirm")
            font.pointSize: ScreenTools.smallFontPointSize
            font.family: ScreenTools.normalFontFamily
            color: control._showHighlight ? _palette.buttonHighlightText : _palette.buttonText
            visible: control._showHelp
        }
    }

    contentItem: Text {
        id: _label
        text: control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pointSize: control.pointSize
        font.family: control.font.family
        font.weight: control.fontWeight
        color: control._showHighlight ? _palette.buttonHighlightText : _palette.buttonText
    }
}
