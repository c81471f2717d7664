import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

Button {
    id: control
    width: contentWidth + (contentMargins * 2)
    height: width
    hoverEnabled: !ScreenTools.isMobile
    objectName: toolStripAction ? toolStripAction.objectName : ""
    enabled: toolStripAction ? toolStripAction.enabled : true
    visible: toolStripAction ? toolStripAction.visible : true
    text: toolStripAction ? toolStripAction.text : ""
    checked: toolStripAction ? toolStripAction.checked : false
    checkable: toolStripAction ? (toolStripAction.dropPanelComponent !== null || toolStripAction.checkable) : false

    property var toolStripAction: undefined
    property var dropPanel: null
    property real radius: ScreenTools.defaultFontPixelWidth / 2
    property real fontPointSize: ScreenTools.smallFontPointSize
    property string imageSource: toolStripAction ? (toolStripAction.showAlternateIcon ? toolStripAction.alternateIconSource : toolStripAction.iconSource) : ""
    property alias contentWidth: _label.contentWidth
    property bool forceImageScale11: false
    property real imageScale: forceImageScale11 && text === "" ? 0.8 : 0.6
    property real contentMargins: _label.height * 0.1

    signal dropped(int index)

    readonly property bool _highlighted: checked || pressed
    readonly property color _contentColor: _highlighted ? _palette.buttonHighlightText : _palette.text
    readonly property color _secondaryColor: _highlighted ? _palette.text : _palette.buttonHighlight
    readonly property bool _fullColor: toolStripAction ? toolStripAction.fullColorIcon : false
    readonly property bool _biColor: toolStripAction ? toolStripAction.biColorIcon : false

    onCheckedChanged: {
        if (toolStripAction && toolStripAction.checked !== checked) {
            toolStripAction.checked = checked
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    contentItem: Item {
        anchors.fill: control

        Column {
            anchors.centerIn: parent
            spacing: 0

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: control.height * control.imageScale
                height: width
                visible: control.imageSource !== ""

                ZVRColoredImage {
                    id: _tinted
                    anchors.fill: parent
                    source: control._fullColor ? "" : control.imageSource
                    color: control._contentColor
                    visible: !control._fullColor
                }
                ZVRColoredImage {
                    anchors.fill: parent
                    source: control._biColor && control.toolStripAction ? control.toolStripAction.alternateIconSource : ""
                    color: control._secondaryColor
                    visible: control._biColor && !control._fullColor
                }
                Image {
                    anchors.fill: parent
                    source: control._fullColor ? control.imageSource : ""
                    fillMode: Image.PreserveAspectFit
                    sourceSize.height: height
                    visible: control._fullColor
                }
            }

            Text {
                id: _label
                anchors.horizontalCenter: parent.horizontalCenter
                text: control.text
                color: control._contentColor
                font.pointSize: control.fontPointSize
                font.family: ScreenTools.normalFontFamily
                font.bold: control.imageSource === ""
                opacity: _tinted.visible && control.imageSource !== "" ? 1.0 : 0.8
            }
        }
    }

    background: Rectangle {
        color: control._highlighted ? _palette.buttonHighlight : (control.enabled && control.hovered ? _palette.toolStripHoverColor : "transparent")
        radius: control.radius
    }
}
