import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro
import Zelvaro.Controls

// Only its owner checks it: a click never toggles it.
Button {
    id: control
    height: ScreenTools.defaultFontPixelHeight * 3
    leftPadding: ScreenTools.defaultFontPixelWidth
    rightPadding: ScreenTools.defaultFontPixelWidth
    checkable: false

    property bool logo: false

    readonly property bool _showTouchAreas: Zelvaro.corePlugin ? Zelvaro.corePlugin.showTouchAreas : false

    onCheckedChanged: checkable = false

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        anchors.fill: control
        color: control.checked ? _palette.buttonHighlight : "transparent"
        border.color: "red"
        border.width: control._showTouchAreas ? 3 : 0
    }

    contentItem: Row {
        spacing: ScreenTools.defaultFontPixelWidth
        anchors.verticalCenter: control.verticalCenter

        ZVRVectorImage {
            id: _logoImage
            anchors.verticalCenter: parent.verticalCenter
            height: ScreenTools.defaultFontPixelHeight * 2
            width: height
            source: control.icon.source
            visible: control.logo
        }

        ZVRColoredImage {
            anchors.verticalCenter: parent.verticalCenter
            height: ScreenTools.defaultFontPixelHeight * 2
            width: height
            sourceSize.height: parent.height
            fillMode: Image.PreserveAspectFit
            color: control.checked ? _palette.buttonHighlightText : _palette.buttonText
            source: control.icon.source
            visible: !control.logo
        }

        Text {
            id: _label
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            color: control.checked ? _palette.buttonHighlightText : _palette.buttonText
            font.pointSize: ScreenTools.defaultFontPointSize
            font.family: ScreenTools.normalFontFamily
            visible: control.text !== ""
        }
    }
}
