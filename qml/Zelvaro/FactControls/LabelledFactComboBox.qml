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

    ZVRLabel {
        id: _label
        Layout.fillWidth: true
        Layout.minimumWidth: implicitWidth
    }

    FactComboBox {
        id: _comboBox
        Layout.preferredWidth: _root.comboBoxPreferredWidth
        sizeToContents: true
        onActivated: (index) => _root.activated(index)
    }
}
