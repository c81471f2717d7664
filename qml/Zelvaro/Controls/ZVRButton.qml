import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

Button {
    id: control
    hoverEnabled: !ScreenTools.isMobile
    topPadding: _verticalPadding
    bottomPadding: _verticalPadding
    leftPadding: _horizontalPadding
    rightPadding: _horizontalPadding
    focusPolicy: Qt.ClickFocus
    font.family: ScreenTools.normalFontFamily
    text: ""

    property bool primary: false
    property bool showBorder: _palette.globalTheme === ZVRPalette.Light
    property real backRadius: ScreenTools.defaultBorderRadius
    property real heightFactor: 0.5
    property string iconSource: ""
    property real fontWeight: Font.Normal
    property real pointSize: ScreenTools.defaultFontPointSize
    property real iconHeight: _label.height * 1.5

    property alias wrapMode: _label.wrapMode
    property alias horizontalAlignment: _label.horizontalAlignment
    // Text.PlainText where the text comes from outside (names from a server or a device).
    property alias textFormat: _label.textFormat
    property alias backgroundColor: _background.color
    property alias textColor: _label.color

    // highlighted: a page marks the button that waits for the operator (a plan's Save and Upload).
    property bool _showHighlight: enabled && (pressed || checked || highlighted)
    property int _horizontalPadding: ScreenTools.defaultFontPixelWidth * 2
    property int _verticalPadding: Math.round(ScreenTools.defaultFontPixelHeight * heightFactor) - (iconSource !== "" ? Math.round((iconHeight - ScreenTools.defaultFontPixelHeight) / 2) : 0)

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        id: _background
        radius: control.backRadius
        implicitWidth: ScreenTools.implicitButtonWidth
        implicitHeight: ScreenTools.implicitButtonHeight
        border.width: control.showBorder ? 1 : 0
        border.color: _palette.buttonBorder
        color: control.primary ? _palette.primaryButton : _palette.button

        Rectangle {
            anchors.fill: parent
            color: _palette.buttonHighlight
            radius: parent.radius
            opacity: control._showHighlight ? 1 : (control.enabled && control.hovered ? 0.2 : 0)
        }
    }

    contentItem: Item {
        implicitWidth: _row.implicitWidth
        implicitHeight: _row.implicitHeight

        Row {
            id: _row
            anchors.centerIn: parent
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRColoredImage {
                id: _icon
                anchors.verticalCenter: parent.verticalCenter
                height: control.iconHeight
                width: height
                source: control.iconSource
                color: _label.color
                fillMode: Image.PreserveAspectFit
                visible: control.iconSource !== ""
            }

            Text {
                id: _label
                anchors.verticalCenter: parent.verticalCenter
                // A wrapping label keeps within the button; a plain one is as wide as its text.
                width: wrapMode === Text.NoWrap ? implicitWidth
                                                : Math.min(implicitWidth, control.availableWidth - (_icon.visible ? _icon.width + _row.spacing : 0))
                text: control.text
                font.pointSize: control.pointSize
                font.family: control.font.family
                font.weight: control.fontWeight
                antialiasing: true
                visible: control.text !== ""
                color: control._showHighlight ? _palette.buttonHighlightText : (control.primary ? _palette.primaryButtonText : _palette.buttonText)
            }
        }
    }
}
