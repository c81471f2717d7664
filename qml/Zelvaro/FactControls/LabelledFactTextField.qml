import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property string label: fact ? fact.shortDescription : ""
    property Fact fact: null
    property real textFieldPreferredWidth: -1
    property alias textFieldUnitsLabel: _textField.unitsLabel
    property alias textFieldShowUnits: _textField.showUnits
    property alias textFieldShowHelp: _textField.showHelp
    property alias textField: _textField

    ZVRLabel {
        Layout.fillWidth: true
        Layout.minimumWidth: implicitWidth
        text: _root.label
        visible: text !== ""
    }

    FactTextField {
        id: _textField
        Layout.preferredWidth: _root.textFieldPreferredWidth
        fact: _root.fact
    }
}
