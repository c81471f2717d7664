import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

RowLayout {
    spacing: ScreenTools.defaultFontPixelWidth

    property alias label: _label.text
    property alias model: _comboBox.model
    property alias currentIndex: _comboBox.currentIndex
    property alias currentText: _comboBox.currentText
    property alias alternateText: _comboBox.alternateText
    property var comboBox: _comboBox
    property real comboBoxPreferredWidth: -1

    signal activated(int index)

    ZVRLabel {
        id: _label
        Layout.fillWidth: true
    }

    ZVRComboBox {
        id: _comboBox
        Layout.preferredWidth: parent.comboBoxPreferredWidth
        sizeToContents: true
        onActivated: (index) => parent.activated(index)
    }
}
