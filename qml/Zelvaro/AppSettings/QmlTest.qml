import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The palette's colours in both themes, for checking a colour scheme.
SettingsPage {
    id: _page

    readonly property var _colorNames: ["window", "windowShade", "windowShadeDark", "text", "warningText", "button",
        "buttonText", "buttonHighlight", "buttonHighlightText", "primaryButton", "textField", "textFieldText",
        "groupBorder", "alertBackground", "alertText", "brandingPurple", "brandingBlue", "toolbarBackground"]

    ZVRPalette { id: _enabled; colorGroupEnabled: true }
    ZVRPalette { id: _disabled; colorGroupEnabled: false }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Palette")

        GridLayout {
            columns: 3
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelHeight / 4

            ZVRLabel { text: qsTr("Colour") }
            ZVRLabel { text: qsTr("Enabled") }
            ZVRLabel { text: qsTr("Disabled") }

            Repeater {
                model: _page._colorNames.length * 3
                Loader {
                    readonly property string colorName: _page._colorNames[Math.floor(index / 3)]
                    readonly property int column: index % 3
                    sourceComponent: column === 0 ? nameCell : swatchCell
                    onLoaded: {
                        if (column === 0) {
                            item.text = colorName
                        } else {
                            const palette = column === 1 ? _enabled : _disabled
                            item.color = palette[colorName] !== undefined ? palette[colorName] : "transparent"
                        }
                    }
                }
            }
        }
    }

    Component { id: nameCell; ZVRLabel { } }
    Component {
        id: swatchCell
        Rectangle {
            width: ScreenTools.defaultFontPixelWidth * 10
            height: ScreenTools.defaultFontPixelHeight
            border.color: _enabled.text
        }
    }
}
