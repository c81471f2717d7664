import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

RowLayout {
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property alias label: _label.text
    property alias labelText: _labelText.text
    property real labelPreferredWidth: -1

    ZVRLabel {
        id: _label
        Layout.fillWidth: true
    }

    // Padded as a field's text is, so that the value keeps off the frame the row ends at.
    ZVRLabel {
        id: _labelText
        Layout.preferredWidth: parent.labelPreferredWidth
        rightPadding: ScreenTools.defaultFontPixelHeight / 3
    }
}
