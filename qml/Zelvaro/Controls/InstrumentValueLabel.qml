import QtQuick

import ZVR
import Zelvaro.Controls

// The label of one value-grid cell: its icon or its text.
Item {
    id: _root
    implicitWidth: _iconVisible ? _icon.width : _label.implicitWidth
    implicitHeight: _iconVisible ? _icon.height : _label.implicitHeight

    property InstrumentValueData instrumentValueData: null

    readonly property int _fontSize: instrumentValueData && instrumentValueData.factValueGrid ? instrumentValueData.factValueGrid.fontSize : 0
    readonly property var _sizeRatios: [1, ScreenTools.smallFontPointRatio, ScreenTools.mediumFontPointRatio, ScreenTools.largeFontPointRatio]
    readonly property real _tightDefaultHeight: ScreenTools.defaultFontPixelHeight - ScreenTools.defaultFontDescent * 2
    readonly property real _tightHeight: _tightDefaultHeight * _sizeRatios[Math.max(0, Math.min(_fontSize, _sizeRatios.length - 1))] + 2
    readonly property bool _iconVisible: instrumentValueData !== null
                                         && (instrumentValueData.rangeType === InstrumentValueData.IconSelectRange || instrumentValueData.icon !== "")
    readonly property color _color: instrumentValueData && instrumentValueData.isValidColor(instrumentValueData.currentColor) ? instrumentValueData.currentColor : _palette.text

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _updateIconSource() {
        if (!instrumentValueData) {
            _icon.source = ""
        } else if (instrumentValueData.rangeType === InstrumentValueData.IconSelectRange) {
            _icon.source = instrumentValueData.currentIcon !== "" ? "/InstrumentValueIcons/" + instrumentValueData.currentIcon : ""
        } else {
            _icon.source = instrumentValueData.icon !== "" ? "/InstrumentValueIcons/" + instrumentValueData.icon : ""
        }
    }

    Component.onCompleted: _updateIconSource()
    onInstrumentValueDataChanged: _updateIconSource()

    Connections {
        target: _root.instrumentValueData
        function onRangeTypeChanged() { _root._updateIconSource() }
        function onCurrentIconChanged() { _root._updateIconSource() }
        function onIconChanged() { _root._updateIconSource() }
    }

    ZVRColoredImage {
        id: _icon
        anchors.centerIn: parent
        height: _root._tightHeight * 0.75
        width: _root._tightHeight * 0.85
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        mipmap: true
        smooth: true
        color: _root._color
        opacity: _root.instrumentValueData ? _root.instrumentValueData.currentOpacity : 1
        visible: _root._iconVisible
    }

    ZVRLabel {
        id: _label
        anchors.fill: parent
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        font.pointSize: ScreenTools.smallFontPointSize
        text: _root.instrumentValueData ? _root.instrumentValueData.text : ""
        color: _root._color
        opacity: _root.instrumentValueData ? _root.instrumentValueData.currentOpacity : 1
        visible: !_root._iconVisible
    }
}
