import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// A navigation entry of a settings page.
Button {
    id: control
    padding: ScreenTools.defaultFontPixelWidth * 0.75
    hoverEnabled: !ScreenTools.isMobile
    autoExclusive: true
    checkable: true

    property color textColor: checked || pressed ? _palette.buttonHighlightText : _palette.buttonText
    property bool expandable: false
    property bool expanded: false

    signal toggleExpand()

    icon.color: textColor

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        color: _palette.buttonHighlight
        opacity: control.checked || control.pressed ? 1 : (control.enabled && control.hovered ? 0.2 : 0)
        radius: ScreenTools.defaultFontPixelWidth / 2
    }

    contentItem: RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRColoredImage {
            source: control.icon.source
            color: control.icon.color
            Layout.preferredWidth: ScreenTools.defaultFontPixelHeight
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
            visible: control.icon.source != ""
        }

        ZVRLabel {
            text: control.text
            color: control.textColor
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            // Longer page names (in other languages) take a second line instead of spilling over.
            wrapMode: Text.WordWrap
        }

        ZVRColoredImage {
            id: _chevron
            source: "/InstrumentValueIcons/cheveron-right.svg"
            color: control.textColor
            Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 0.75
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 0.75
            rotation: control.expanded ? 90 : 0
            visible: control.expandable

            MouseArea {
                anchors.fill: parent
                anchors.margins: -ScreenTools.defaultFontPixelWidth
                onClicked: control.toggleExpand()
            }
        }
    }
}
