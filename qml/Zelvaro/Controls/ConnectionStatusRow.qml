import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// A status dot, a wrapping status text and an optional action button.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth

    property color statusColor: "transparent"
    property string statusText
    property string buttonText
    property bool buttonEnabled: true
    property string buttonObjectName

    signal clicked()

    FixStatusDot {
        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 0.75
        Layout.preferredHeight: Layout.preferredWidth
        statusColor: _root.statusColor
    }

    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: _root.statusText
    }

    ZVRButton {
        objectName: _root.buttonObjectName
        text: _root.buttonText
        visible: _root.buttonText !== ""
        enabled: _root.buttonEnabled
        onClicked: _root.clicked()
    }
}
