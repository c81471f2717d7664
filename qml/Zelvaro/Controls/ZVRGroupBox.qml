import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

GroupBox {
    id: control

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Rectangle {
        y: control.topPadding - control.padding
        width: parent.width
        height: parent.height - control.topPadding + control.padding
        color: _palette.windowShade
    }

    label: ZVRLabel {
        width: control.availableWidth
        text: control.title
    }
}
