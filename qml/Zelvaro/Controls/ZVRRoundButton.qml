import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

Item {
    id: _root
    width: radius * 2
    height: radius * 2

    signal clicked()

    property alias buttonImage: _image.source
    property real radius: ScreenTools.isMobile ? ScreenTools.defaultFontPixelHeight * 1.75 : ScreenTools.defaultFontPixelHeight * 1.25
    property bool rotateImage: false
    property bool lightBorders: true
    property bool checked: false
    property var buttonGroup: null

    onButtonGroupChanged: {
        if (buttonGroup) {
            buttonGroup.addButton(_root)
        }
    }

    onRotateImageChanged: {
        if (!rotateImage) {
            _image.rotation = 0
        }
    }

    ZVRPalette { id: _palette }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        border.width: ScreenTools.defaultFontPixelHeight * 0.0625
        border.color: _root.lightBorders ? _palette.mapWidgetBorderLight : _palette.mapWidgetBorderDark
        color: _root.checked ? _palette.buttonHighlight : _palette.button

        ZVRColoredImage {
            id: _image
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            sourceSize.height: height
            color: _root.checked ? _palette.buttonHighlightText : _palette.buttonText

            RotationAnimation on rotation {
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 500
                running: _root.rotateImage
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    _root.checked = !_root.checked
                    _root.clicked()
                }
            }
        }
    }
}
