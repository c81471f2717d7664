import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

RowLayout {
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property alias label: _label.text
    property alias buttonText: _button.text
    property real buttonPreferredWidth: -1

    signal clicked()

    ZVRLabel {
        id: _label
        Layout.fillWidth: true
        Layout.minimumWidth: implicitWidth
    }

    ZVRButton {
        id: _button
        Layout.preferredWidth: parent.buttonPreferredWidth
        onClicked: parent.clicked()
    }
}
