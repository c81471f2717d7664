import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// One entry in the message page's message list: component, name and measured rate.
Button {
    id: _button
    checkable: false
    leftPadding: ScreenTools.defaultFontPixelWidth
    rightPadding: ScreenTools.defaultFontPixelWidth

    property int compID: 0
    property real hz: 0
    // The width this button needs to show everything, for the list's common width.
    readonly property real neededWidth: Math.max(_compLabel.implicitWidth, _compLabel.Layout.minimumWidth)
                                        + Math.max(_rateLabel.implicitWidth, _rateLabel.Layout.minimumWidth)
                                        + _nameLabel.implicitWidth + _row.spacing * 2 + leftPadding + rightPadding

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    background: Rectangle {
        color: _button.checked ? _palette.buttonHighlight : _palette.button
    }

    contentItem: RowLayout {
        id: _row
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRLabel {
            id: _compLabel
            text: _button.compID
            color: _button.checked ? _palette.buttonHighlightText : _palette.buttonText
            Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 3
            Layout.minimumHeight: ScreenTools.defaultFontPixelHeight * (ScreenTools.isMobile ? 2 : 1.5)
            verticalAlignment: Text.AlignVCenter
        }
        ZVRLabel {
            id: _nameLabel
            Layout.fillWidth: true
            text: _button.text
            textFormat: Text.PlainText
            color: _button.checked ? _palette.buttonHighlightText : _palette.buttonText
        }
        ZVRLabel {
            id: _rateLabel
            text: _button.hz.toFixed(1) + qsTr("Hz")
            horizontalAlignment: Text.AlignRight
            Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 6
            color: _button.checked ? _palette.buttonHighlightText : _palette.buttonText
        }
    }
}
