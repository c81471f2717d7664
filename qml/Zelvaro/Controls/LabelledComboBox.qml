import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// A label beside its drop-down where both fit, above it where they do not.
GridLayout {
    id: _root
    columns: width <= 0 || _label.implicitWidth + columnSpacing + _comboBox.implicitWidth <= width ? 2 : 1
    columnSpacing: ScreenTools.defaultFontPixelWidth
    rowSpacing: ScreenTools.defaultFontPixelHeight / 4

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
        wrapMode: Text.WordWrap
    }

    ZVRComboBox {
        id: _comboBox
        Layout.preferredWidth: _root.comboBoxPreferredWidth
        Layout.fillWidth: _root.columns === 1
        sizeToContents: true
        onActivated: (index) => _root.activated(index)
    }
}
