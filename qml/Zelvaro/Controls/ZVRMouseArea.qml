import QtQuick

import Zelvaro
import Zelvaro.Controls

// Grows small targets to a minimum touch size on mobile screens.
MouseArea {
    id: _root
    anchors.leftMargin: -_xMargin
    anchors.rightMargin: -_xMargin
    anchors.topMargin: -_yMargin
    anchors.bottomMargin: -_yMargin
    anchors.fill: fillItem ? fillItem : undefined

    property Item fillItem: null
    property bool debugMobile: false

    readonly property bool _touchMargins: ScreenTools.isMobile || debugMobile
    readonly property real _itemWidth: fillItem ? fillItem.width : width
    readonly property real _itemHeight: fillItem ? fillItem.height : height
    readonly property real _xMargin: _touchMargins && fillItem ? (Math.max(_itemWidth, ScreenTools.minTouchPixels) - _itemWidth) / 2 : 0
    readonly property real _yMargin: _touchMargins && fillItem ? (Math.max(_itemHeight, ScreenTools.minTouchPixels) - _itemHeight) / 2 : 0
    readonly property bool _showTouchAreas: Zelvaro.corePlugin ? Zelvaro.corePlugin.showTouchAreas : false

    Rectangle {
        anchors.fill: parent
        border.color: "red"
        border.width: 3
        color: "transparent"
        visible: _root._showTouchAreas
    }
}
