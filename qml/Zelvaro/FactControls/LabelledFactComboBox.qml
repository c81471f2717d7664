import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property alias label: _label.text
    property alias fact: _comboBox.fact
    property alias indexModel: _comboBox.indexModel
    property alias comboBox: _comboBox
    property real comboBoxPreferredWidth: -1

    signal activated(int index)

    // Where both do not fit the label wraps, so the drop-down stays inside the row.
    ZVRLabel {
        id: _label
        Layout.fillWidth: true
        Layout.minimumWidth: Math.min(implicitWidth, ScreenTools.defaultFontPixelWidth * 8)
        wrapMode: Text.WordWrap
    }

    FactComboBox {
        id: _comboBox
        Layout.preferredWidth: _root.comboBoxPreferredWidth
        sizeToContents: true
        onActivated: (index) => _root.activated(index)
    }
}
