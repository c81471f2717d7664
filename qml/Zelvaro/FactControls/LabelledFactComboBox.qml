import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// A label beside its drop-down where both fit, above it where they do not, so that a long
// label and a wide drop-down never push the row past its group's frame.
GridLayout {
    id: _root
    columns: width <= 0 || _label.implicitWidth + columnSpacing + _comboBox.implicitWidth <= width ? 2 : 1
    columnSpacing: ScreenTools.defaultFontPixelWidth * 2
    rowSpacing: ScreenTools.defaultFontPixelHeight / 4

    property alias label: _label.text
    property alias fact: _comboBox.fact
    property alias indexModel: _comboBox.indexModel
    property alias comboBox: _comboBox
    property real comboBoxPreferredWidth: -1

    signal activated(int index)

    ZVRLabel {
        id: _label
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }

    FactComboBox {
        id: _comboBox
        Layout.preferredWidth: _root.comboBoxPreferredWidth
        Layout.maximumWidth: _root.width > 0 ? _root.width : Number.POSITIVE_INFINITY
        Layout.fillWidth: _root.columns === 1
        sizeToContents: true
        onActivated: (index) => _root.activated(index)
    }
}
