import QtQuick

import ZVR
import Zelvaro.Controls

Rectangle {
    id: _root
    implicitWidth: ScreenTools.implicitButtonWidth
    implicitHeight: ScreenTools.implicitButtonHeight
    color: highlight ? _palette.buttonHighlight : _palette.button
    border.color: _foreground

    property alias text: _label.text
    property bool highlight: false

    signal clicked()
    signal hamburgerClicked()

    readonly property real _margin: ScreenTools.defaultFontPixelWidth / 2
    readonly property color _foreground: highlight ? _palette.buttonHighlightText : _palette.buttonText

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    ZVRLabel {
        id: _label
        anchors.left: parent.left
        anchors.leftMargin: _root._margin
        anchors.right: _hamburger.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: _root._foreground
    }

    ZVRColoredImage {
        id: _hamburger
        anchors.right: parent.right
        anchors.rightMargin: _root._margin
        anchors.verticalCenter: parent.verticalCenter
        width: parent.height * 0.75
        height: width
        source: "qrc:/qmlimages/Hamburger.svg"
        color: _root._foreground
    }

    ZVRMouseArea {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: _hamburger.left
        anchors.rightMargin: _root._margin * 2
        onClicked: _root.clicked()
    }

    ZVRMouseArea {
        anchors.left: _hamburger.left
        anchors.leftMargin: -_root._margin * 2
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onClicked: _root.hamburgerClicked()
    }
}
