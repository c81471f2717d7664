import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// One label and value line of a setup summary.
RowLayout {
    id: _root

    property string labelText: qsTr("Label")
    property string valueText: qsTr("value")
    property color valueColor: "transparent"

    ZVRPalette { id: _palette }

    ZVRLabel {
        Layout.fillWidth: true
        text: _root.labelText
    }

    ZVRLabel {
        Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 20
        text: _root.valueText
        // A long value (a failsafe's action) wraps: the end of it says what happens.
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignRight
        color: _root.valueColor.a > 0 ? _root.valueColor : _palette.text
    }
}
