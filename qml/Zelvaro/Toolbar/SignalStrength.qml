import QtQuick

import ZVR
import Zelvaro.Controls

import "SignalRules.js" as SignalRules

// A five-step signal symbol for a percentage.
Item {
    id: _root
    width: size
    height: size

    property real size: 50
    property real percent: 0

    ZVRPalette { id: _palette }

    ZVRColoredImage {
        objectName: "signalImage"
        anchors.fill: parent
        source: SignalRules.signalImage(_root.percent)
        color: _palette.buttonText
    }
}
