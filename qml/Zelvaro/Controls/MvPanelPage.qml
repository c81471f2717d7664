import QtQuick

import ZVR
import Zelvaro.Controls

Rectangle {
    id: _root
    color: _palette.windowTransparent
    border.color: _palette.groupBorder
    border.width: showBorder ? 1 : 0
    radius: ScreenTools.defaultFontPixelHeight / 3

    default property alias contentData: _content.data
    property bool showBorder: true
    property real contentMargin: ScreenTools.defaultFontPixelHeight

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    Item {
        id: _content
        anchors.fill: parent
        anchors.leftMargin: _root.contentMargin / 2
        anchors.topMargin: _root.contentMargin / 2
        anchors.rightMargin: _root.contentMargin / 2
        anchors.bottomMargin: _root.contentMargin * 2
    }
}
