import QtQuick
import QtQuick.Controls

import ZVR

// The Basic style draws the empty bar in the light "midlight" and the fill in the darker
// "dark" of the system palette, so on a dark page 0 % read as a full white bar: the empty bar
// takes a shade of the page and the fill the highlight, on either theme.
ProgressBar {
    id: control

    palette.dark: _palette.buttonHighlight

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 6
        y: (control.height - height) / 2
        height: 6
        color: _palette.windowShade
        border.color: _palette.windowShadeLight
        border.width: 1
    }

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }
}
