import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

CheckBox {
    id: control
    focusPolicy: Qt.ClickFocus
    font.family: ScreenTools.normalFontFamily
    font.pointSize: ScreenTools.defaultFontPointSize
    spacing: text === "" ? 0 : ScreenTools.defaultFontPixelWidth
    leftPadding: 0

    property color textColor: _palette.buttonText
    property bool textBold: false
    property real textFontPointSize: ScreenTools.defaultFontPointSize
    property var buttonGroup: null

    onButtonGroupChanged: {
        if (buttonGroup) {
            buttonGroup.addButton(control)
        }
    }

    Component.onCompleted: {
        if (text === "") {
            rightPadding = 0
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    indicator: Rectangle {
        implicitWidth: ScreenTools.implicitCheckBoxHeight
        implicitHeight: implicitWidth
        x: control.leftPadding
        y: parent.height / 2 - height / 2
        color: control.enabled ? "white" : "transparent"
        border.color: _palette.buttonBorder
        border.width: 1
        radius: ScreenTools.defaultBorderRadius
        opacity: control.checkState === Qt.PartiallyChecked ? 0.5 : 1

        Rectangle {
            anchors.fill: parent
            color: _palette.buttonHighlight
            radius: parent.radius
            opacity: control.hovered ? 0.2 : 0
        }

        ZVRColoredImage {
            source: "/qmlimages/checkbox-check.svg"
            color: _palette.buttonHighlight
            mipmap: true
            fillMode: Image.PreserveAspectFit
            width: parent.width * 0.75
            height: width
            sourceSize.height: height
            anchors.centerIn: parent
            visible: control.checked
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        // A box given less room than its label (a narrow panel in a long language) wraps.
        wrapMode: Text.WordWrap
        text: control.text
        font.pointSize: control.textFontPointSize
        font.bold: control.textBold
        font.family: ScreenTools.normalFontFamily
        color: control.textColor
    }
}
