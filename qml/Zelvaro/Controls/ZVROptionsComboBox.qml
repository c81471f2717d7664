import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// A drop-down of check items. Options are objects with text, visible, enabled,
// checked and an optional fact.
ComboBox {
    id: control
    padding: ScreenTools.comboBoxPadding
    font.family: ScreenTools.normalFontFamily
    font.pointSize: ScreenTools.defaultFontPointSize

    property string labelText: qsTr("Options")

    signal itemClicked(int index)

    property bool _showRecent: false
    property bool _recentChecked: false
    property string _recentText: ""

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    function _optionChecked(option) {
        if (!option) {
            return false
        }
        if (option.fact) {
            return option.fact.typeIsBool ? option.fact.value !== false : option.fact.value != 0
        }
        return !!option.checked
    }

    Component.onCompleted: _indicatorImage.color = Qt.binding(function() { return _palette.text })

    Timer {
        id: _recentTimer
        interval: 1500
        onTriggered: control._showRecent = false
    }

    background: Rectangle {
        implicitWidth: ScreenTools.implicitComboBoxWidth
        implicitHeight: ScreenTools.implicitComboBoxHeight
        color: _palette.window
        border.width: control.enabled ? 1 : 0
        border.color: "#999"
    }

    indicator: ZVRColoredImage {
        id: _indicatorImage
        anchors.rightMargin: control.padding
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: ScreenTools.defaultFontPixelWidth
        width: height
        source: "/qmlimages/arrow-down.png"
    }

    contentItem: Item {
        implicitWidth: Math.max(_label.implicitWidth, _recentRow.implicitWidth)
        implicitHeight: Math.max(_label.implicitHeight, _recentRow.implicitHeight)

        ZVRLabel {
            id: _label
            anchors.verticalCenter: parent.verticalCenter
            text: control.labelText
            visible: !control._showRecent
        }

        Row {
            id: _recentRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: ScreenTools.defaultFontPixelWidth
            visible: control._showRecent

            Rectangle {
                width: ScreenTools.defaultFontPixelHeight
                height: width
                color: _palette.window
                border.color: _palette.buttonText
                border.width: 1

                ZVRColoredImage {
                    anchors.centerIn: parent
                    width: parent.width * 0.75
                    height: width
                    source: "/qmlimages/checkbox-check.svg"
                    color: _palette.text
                    visible: control._recentChecked
                }
            }

            Text {
                text: control._recentText
                color: _palette.buttonText
                font: control.font
            }
        }
    }

    delegate: ItemDelegate {
        id: _item
        width: control.width
        height: _option && _option.visible === false ? 0 : implicitHeight
        visible: !(_option && _option.visible === false)
        enabled: _option ? _option.enabled !== false : true
        checkable: true
        checked: control._optionChecked(_option)

        property var _option: modelData

        ZVRPalette { id: _itemPalette; colorGroupEnabled: _item.enabled }

        background: Rectangle { color: _itemPalette.button }

        contentItem: Row {
            spacing: ScreenTools.defaultFontPixelWidth

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenTools.defaultFontPixelHeight
                height: width
                color: _itemPalette.button
                border.color: _itemPalette.buttonText
                border.width: 1

                ZVRColoredImage {
                    anchors.centerIn: parent
                    width: parent.width * 0.75
                    height: width
                    source: "/qmlimages/checkbox-check.svg"
                    color: _itemPalette.buttonText
                    visible: _item.checked
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: _item._option ? _item._option.text : ""
                color: _itemPalette.buttonText
                font: control.font
            }
        }

        onClicked: {
            if (_option && _option.fact) {
                _option.fact.value = checked ? 1 : 0
            } else {
                control.itemClicked(index)
            }
            control._recentChecked = checked
            control._recentText = _option ? _option.text : ""
            control.popup.close()
            control._showRecent = true
            _recentTimer.restart()
        }
    }
}
