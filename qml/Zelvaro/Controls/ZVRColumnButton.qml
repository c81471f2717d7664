import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// Icon above text.
ZVRButton {
    id: control

    background: Rectangle {
        radius: control.backRadius
        implicitWidth: ScreenTools.implicitButtonWidth
        implicitHeight: ScreenTools.implicitButtonHeight
        border.width: control.showBorder ? 1 : 0
        border.color: _columnPalette.buttonText
        color: control._showHighlight ? _columnPalette.buttonHighlight : (control.primary ? _columnPalette.primaryButton : _columnPalette.button)
    }

    contentItem: Item {
        implicitWidth: Math.max(_columnLabel.implicitWidth, _columnIcon.visible ? _columnIcon.implicitWidth : 0) * 1.1
        implicitHeight: control.iconSource !== "" ? _columnLabel.implicitHeight * 2.5 : _columnLabel.implicitHeight

        ZVRColoredImage {
            id: _columnIcon
            anchors.top: parent.top
            anchors.bottom: control.text !== "" ? _columnLabel.top : parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            source: control.iconSource
            color: _columnPalette.text
            fillMode: Image.PreserveAspectFit
            verticalAlignment: control.text !== "" ? Image.AlignTop : Image.AlignVCenter
            visible: control.iconSource !== ""
        }

        Text {
            id: _columnLabel
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: control.iconSource !== "" ? parent.bottom : undefined
            anchors.verticalCenter: control.iconSource !== "" ? undefined : parent.verticalCenter
            text: control.text
            font.pointSize: control.pointSize
            font.family: control.font.family
            font.weight: control.fontWeight
            antialiasing: true
            visible: control.text !== ""
            color: control._showHighlight ? _columnPalette.buttonHighlightText : (control.primary ? _columnPalette.primaryButtonText : _columnPalette.buttonText)
        }
    }

    ZVRPalette { id: _columnPalette; colorGroupEnabled: control.enabled }
}
