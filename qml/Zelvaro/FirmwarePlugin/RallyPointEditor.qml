import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// The selected rally point's position, typed in field by field.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var rallyPoint: null

    ZVRLabel {
        objectName: "rallyPointEditor_title"
        Layout.fillWidth: true
        text: qsTr("Rally Point")
        font.bold: true
    }

    FactTextFieldGrid {
        objectName: "rallyPointEditor_fields"
        Layout.fillWidth: true
        factList: _root.rallyPoint ? _root.rallyPoint.textFieldFacts : []
        useNameForLabels: false
    }
}
