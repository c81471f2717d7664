import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// A setup-menu entry with an image. Only its owner checks it.
Button {
    id: control
    text: "Button"
    focusPolicy: Qt.ClickFocus
    hoverEnabled: !ScreenTools.isMobile
    implicitHeight: ScreenTools.defaultFontPixelHeight * 2.5

    property bool setupComplete: true
    property color imageColor: "transparent"
    property string imageResource: "/qmlimages/subMenuButtonImage.png"
    property bool showHighlight: pressed || checked
    property size sourceSize: Qt.size(ScreenTools.defaultFontPixelHeight * 2, ScreenTools.defaultFontPixelHeight * 2)
    property var buttonGroup: null

    onButtonGroupChanged: {
        if (buttonGroup) {
            buttonGroup.addButton(control)
        }
    }
    onCheckedChanged: checkable = false

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        id: _background
        implicitWidth: _title.x + _title.width + ScreenTools.defaultFontPixelWidth
        color: _palette.windowShade

        Rectangle {
            anchors.fill: parent
            color: _palette.buttonHighlight
            opacity: control.showHighlight ? 1 : (control.enabled && control.hovered ? 0.2 : 0)
        }

        ZVRColoredImage {
            id: _image
            anchors.leftMargin: ScreenTools.defaultFontPixelWidth
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenTools.defaultFontPixelHeight * 2
            height: width
            fillMode: Image.PreserveAspectFit
            mipmap: true
            color: control.imageColor.a > 0 ? control.imageColor : (control.setupComplete ? _title.color : "red")
            source: control.imageResource
            sourceSize: control.sourceSize
        }

        ZVRLabel {
            id: _title
            anchors.leftMargin: ScreenTools.defaultFontPixelWidth
            anchors.left: _image.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: control.showHighlight ? _palette.buttonHighlightText : _palette.buttonText
        }
    }

    contentItem: Item { }
}
