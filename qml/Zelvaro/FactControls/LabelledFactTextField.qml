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

    // In a narrow panel the label wraps: the value must stay whole.
    ZVRLabel {
        Layout.fillWidth: true
        Layout.minimumWidth: Math.min(implicitWidth, ScreenTools.defaultFontPixelWidth * 8)
        wrapMode: Text.WordWrap
        text: _root.label
        visible: text !== ""
    }

    FactTextField {
        id: _textField
        Layout.preferredWidth: _root.textFieldPreferredWidth
        Layout.minimumWidth: contentWidth + leftPadding + rightPadding + ScreenTools.defaultFontPixelWidth
        fact: _root.fact
    }
}
