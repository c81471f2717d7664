import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// A framed group of settings with a heading and lines between the visible children.
ColumnLayout {
    id: _root
    spacing: _margins / 2
    implicitWidth: _contentLayout.implicitWidth + _margins * 2
    implicitHeight: _headingColumn.implicitHeight + _contentLayout.implicitHeight + _margins * 2

    default property alias contentItem: _contentLayout.data
    property alias contentSpacing: _contentLayout.spacing
    property color defaultBorderColor: Zelvaro.globalPalette.groupBorder
    property color outerBorderColor: defaultBorderColor
    property real defaultHeadingPointSize: ScreenTools.defaultFontPointSize + 1
    property real headingPointSize: defaultHeadingPointSize
    property string heading
    property string headingDescription
    property bool showDividers: true
    property bool showBorder: true

    readonly property real _margins: ScreenTools.defaultFontPixelHeight / 2

    function _isRepeater(item) {
        return String(item).startsWith("QQuickRepeater")
    }

    ColumnLayout {
        id: _headingColumn
        Layout.leftMargin: _root._margins
        Layout.rightMargin: _root._margins
        Layout.fillWidth: true
        spacing: 0
        visible: _root.heading !== ""

        // A heading longer than the group wraps rather than running past its frame.
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root.heading
            font.pointSize: _root.headingPointSize
            font.bold: true
        }

        ZVRLabel {
            Layout.fillWidth: true
            text: _root.headingDescription
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
            visible: _root.headingDescription !== ""
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitWidth: _contentLayout.implicitWidth + (_root.showBorder ? _root._margins * 2 : 0)
        implicitHeight: _contentLayout.implicitHeight + (_root.showBorder ? _root._margins * 2 : 0)
        color: "transparent"
        border.width: _root.showBorder ? 1 : 0
        border.color: _root.outerBorderColor
        radius: _root._margins

        Repeater {
            model: _root.showDividers ? _contentLayout.children.length : 0

            Rectangle {
                readonly property var _sorted: {
                    var list = []
                    for (var i = 0; i < _contentLayout.children.length; i++) {
                        list.push(_contentLayout.children[i])
                    }
                    list.sort(function(a, b) { return a.y - b.y })
                    return list
                }
                readonly property var _child: index < _sorted.length ? _sorted[index] : null
                // The page going away clears _root before its separators.
                readonly property bool _isRepeater: _child !== null && !!_root && _root._isRepeater(_child)
                readonly property bool _laterVisible: {
                    if (!_root) {
                        return false
                    }
                    for (var i = index + 1; i < _sorted.length; i++) {
                        if (_sorted[i].visible && !_root._isRepeater(_sorted[i])) {
                            return true
                        }
                    }
                    return false
                }

                x: _root.showBorder ? _root._margins : 0
                width: parent.width - (_root.showBorder ? _root._margins * 2 : 0)
                height: 1
                y: _child ? _child.y + _child.height + _root._margins / 2 + (_root.showBorder ? _root._margins : 0) + _root._margins / 2 : 0
                color: Zelvaro.globalPalette.groupBorder
                visible: _child !== null && _child.visible && !_isRepeater && _laterVisible
            }
        }

        ColumnLayout {
            id: _contentLayout
            anchors.fill: parent
            anchors.margins: _root.showBorder ? _root._margins : 0
            spacing: _root.showDividers ? _root._margins * 2 : _root._margins
        }
    }
}
