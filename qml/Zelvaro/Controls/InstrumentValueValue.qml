import QtQuick

import ZVR
import Zelvaro.Controls

// The value of one value-grid cell, in the grid's font size.
ZVRLabel {
    id: _root

    property InstrumentValueData instrumentValueData: null

    readonly property var _fact: instrumentValueData ? instrumentValueData.fact : null
    readonly property int _fontSize: instrumentValueData && instrumentValueData.factValueGrid ? instrumentValueData.factValueGrid.fontSize : 0
    readonly property var _pointSizes: [ScreenTools.defaultFontPointSize, ScreenTools.smallFontPointSize, ScreenTools.mediumFontPointSize, ScreenTools.largeFontPointSize]

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    font.pointSize: _pointSizes[Math.max(0, Math.min(_fontSize, _pointSizes.length - 1))]
    color: instrumentValueData && instrumentValueData.isValidColor(instrumentValueData.currentColor) ? instrumentValueData.currentColor : _palette.text
    text: {
        if (!_fact) {
            return "\u2013"
        }
        return instrumentValueData.showUnits && _fact.units !== "" ? _fact.enumOrValueString + " " + _fact.units : _fact.enumOrValueString
    }
}
