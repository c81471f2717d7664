import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property string label: fact ? fact.shortDescription : ""
    property Fact fact: Fact { }
    property real labelPreferredWidth: -1
    property alias factLabelShowUnits: _factLabel.showUnits
    property alias factLabel: _factLabel

    ZVRLabel {
        Layout.fillWidth: true
        Layout.minimumWidth: implicitWidth
        Layout.preferredWidth: _root.labelPreferredWidth
        text: _root.label
    }

    FactLabel {
        id: _factLabel
        fact: _root.fact
    }
}
