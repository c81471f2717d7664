import QtQuick

import ZVR
import Zelvaro.Controls

Text {
    font.pointSize: ScreenTools.defaultFontPointSize
    font.family: ScreenTools.normalFontFamily
    color: _palette.text
    antialiasing: true

    ZVRPalette { id: _palette; colorGroupEnabled: enabled }
}
