import QtQuick
import QtQuick.Layouts
import QtQuick.Window

import ZVR
import Zelvaro
import Zelvaro.Controls

// Screen and font metrics, for debugging layouts.
SettingsPage {
    id: _page

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Screen")

        LabelledLabel { Layout.fillWidth: true; label: qsTr("Screen size"); labelText: Screen.width + " x " + Screen.height }
        LabelledLabel { Layout.fillWidth: true; label: qsTr("Pixel density (px/mm)"); labelText: ScreenTools.realPixelDensity.toFixed(2) }
        LabelledLabel { Layout.fillWidth: true; label: qsTr("Default font pixel size"); labelText: ScreenTools.defaultFontPixelWidth.toFixed(1) + " x " + ScreenTools.defaultFontPixelHeight.toFixed(1) }
        LabelledLabel { Layout.fillWidth: true; label: qsTr("Default font point size"); labelText: ScreenTools.defaultFontPointSize.toFixed(1) }
    }
}
