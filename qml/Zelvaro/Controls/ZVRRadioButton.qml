import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

RadioButton {
    id: control
    font.family: ScreenTools.normalFontFamily
    font.pointSize: ScreenTools.defaultFontPointSize

    property color textColor: _palette.text
    // Text.PlainText where the text comes from outside (names from a server or a device).
    property int textFormat: Text.AutoText

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    indicator: Rectangle {
        implicitWidth: ScreenTools.radioButtonIndicatorSize
        implicitHeight: implicitWidth
        x: control.leftPadding
        y: parent.height / 2 - height / 2
        radius: width / 2
        color: control.enabled ? "white" : "transparent"
        border.color: _palette.buttonBorder
        border.width: 1

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: _palette.buttonHighlight
            opacity: control.hovered ? 0.2 : 0
        }

        Rectangle {
            anchors.centerIn: parent
            width: 2 * Math.floor(parent.width / 4) + 1
            height: width
            radius: width / 2
            color: _palette.buttonHighlight
            visible: control.checked
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: control.textFormat
        font.family: control.font.family
        font.pointSize: control.font.pointSize
        font.bold: control.font.bold
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        // A character's width between the circle and its label, or they touch.
        leftPadding: control.indicator.width + (control.text === "" ? 0 : ScreenTools.defaultFontPixelWidth)
    }
}
