import QtQuick
import QtQuick.Controls

import ZVR

// A menu in the interface's colours, not the style's white box.
Menu {
    // As wide as its widest item, so no entry is cut short, and kept inside the window.
    implicitWidth: {
        let widest = 0
        for (let i = 0; i < count; i++) {
            const item = itemAt(i)
            if (item) {
                widest = Math.max(widest, item.implicitWidth)
            }
        }
        return Math.max(implicitBackgroundWidth + leftInset + rightInset, widest + leftPadding + rightPadding)
    }
    margins: 0

    palette.window: _palette.window
    palette.base: _palette.window
    palette.windowText: _palette.text
    palette.text: _palette.text
    palette.buttonText: _palette.text
    palette.light: _palette.buttonHighlight
    palette.midlight: _palette.buttonHighlight
    palette.highlight: _palette.buttonHighlight
    palette.highlightedText: _palette.buttonHighlightText
    palette.dark: _palette.windowShade
    palette.mid: _palette.windowShade

    ZVRPalette { id: _palette }
}
