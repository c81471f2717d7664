import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

import ZVR
import Zelvaro.Controls

T.ComboBox {
    id: control
    padding: ScreenTools.comboBoxPadding
    spacing: ScreenTools.defaultFontPixelWidth
    font.pointSize: ScreenTools.defaultFontPointSize
    font.family: ScreenTools.normalFontFamily
    // Room for the arrow on its side, so that no text runs into it.
    rightPadding: padding + (control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    leftPadding: padding + (!control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (sizeToContents ? _largestTextWidth : implicitContentWidth) + leftPadding + rightPadding + padding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             Math.max(implicitContentHeight, implicitIndicatorHeight) + topPadding + bottomPadding)

    property bool sizeToContents: false
    property string alternateText: ""
    // Text.PlainText where the entries come from outside (port descriptions, manifest names).
    property int textFormat: Text.AutoText

    property real _popupWidth: width
    property real _largestTextWidth: 0
    property bool _onCompleted: false

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    TextMetrics {
        id: _textMetrics
        font.family: control.font.family
        font.pointSize: control.font.pointSize
    }

    function _adjustSizeToContents() {
        if (_onCompleted && sizeToContents && count > 0) {
            var largest = 0
            for (var i = 0; i < count; i++) {
                _textMetrics.text = control.textAt(i)
                largest = Math.max(_textMetrics.width, largest)
            }
            _largestTextWidth = largest
            if (!_itemPadding) {
                _itemPadding = _itemPaddingComponent.createObject(control)
            }
            _popupWidth = largest + _itemPadding.leftPadding + _itemPadding.rightPadding
        } else {
            _popupWidth = Qt.binding(function() { return control.width })
        }
    }

    // Only its paddings are read, for the popup width; made when a box first sizes to its
    // contents, as a whole control is not cheap and most boxes never do.
    property Item _itemPadding: null
    Component { id: _itemPaddingComponent; ItemDelegate { visible: false } }

    onModelChanged: _adjustSizeToContents()
    onCountChanged: _adjustSizeToContents()
    Component.onCompleted: {
        _onCompleted = true
        _adjustSizeToContents()
    }

    delegate: ItemDelegate {
        width: ListView.view ? ListView.view.width : control._popupWidth
        height: Math.round(_delegateText.implicitHeight * 1.75)
        highlighted: control.highlightedIndex === index

        property string _text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData

        contentItem: Text {
            id: _delegateText
            text: parent._text === undefined ? "" : parent._text
            color: control.currentIndex === index ? _palette.buttonHighlightText : _palette.buttonText
            font: control.font
            textFormat: control.textFormat
            verticalAlignment: Text.AlignVCenter
        }

        background: Rectangle {
            color: control.currentIndex === index ? _palette.buttonHighlight : _palette.button
        }
    }

    indicator: ZVRColoredImage {
        anchors.rightMargin: control.padding
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: ScreenTools.defaultFontPixelWidth
        width: height
        source: "/qmlimages/arrow-down.png"
        color: _palette.buttonText
    }

    contentItem: Text {
        text: control.alternateText === "" ? control.currentText : control.alternateText
        font: control.font
        textFormat: control.textFormat
        color: _palette.buttonText
        verticalAlignment: Text.AlignVCenter
        // A choice longer than the box takes a second line rather than losing its end.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: ScreenTools.implicitComboBoxWidth
        implicitHeight: ScreenTools.implicitComboBoxHeight
        color: _palette.button
        border.color: _palette.buttonBorder
        border.width: _palette.globalTheme === ZVRPalette.Light ? 1 : 0
        radius: ScreenTools.defaultBorderRadius

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: _palette.buttonHighlight
            opacity: control.enabled && control.pressed ? 1 : (control.hovered ? 0.2 : 0)
        }
    }

    popup: T.Popup {
        id: _popup
        width: control._popupWidth
        // As wide as its widest entry (within the window), measured when it opens: entries
        // that differ only at their end (MAV_FRAME_GLOBAL…) must not all read the same.
        onAboutToShow: {
            if (control.sizeToContents) {
                return
            }
            let largest = 0
            for (let i = 0; i < control.count; i++) {
                _textMetrics.text = control.textAt(i)
                largest = Math.max(_textMetrics.width, largest)
            }
            const wanted = Math.max(control.width, largest + ScreenTools.defaultFontPixelWidth * 5)
            width = _windowWidth > 0 ? Math.min(wanted, _windowWidth) : wanted
        }
        topMargin: 6
        bottomMargin: 6
        padding: 0

        readonly property var _window: control.Window.window
        readonly property real _windowHeight: _window ? _window.height : 0
        readonly property real _windowWidth: _window ? _window.width : 0
        readonly property point _position: _window ? control.mapToItem(null, 0, 0) : Qt.point(0, 0)
        readonly property real _spaceBelow: Math.max(0, _windowHeight - _position.y - control.height - 6)
        readonly property real _spaceAbove: Math.max(0, _position.y - 6)
        readonly property real _listHeight: _list.contentHeight
        readonly property bool _openAbove: _listHeight > _spaceBelow && _spaceAbove > _spaceBelow

        height: Math.min(_listHeight, _openAbove ? _spaceAbove : _spaceBelow)
        y: _openAbove ? -height : control.height
        x: Math.max(-_position.x, Math.min(control.width - width, _windowWidth - _position.x - width))

        contentItem: ListView {
            id: _list
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            Rectangle {
                z: 10
                width: parent.width
                height: parent.height
                color: "transparent"
                border.color: _palette.text
            }

            ScrollIndicator.vertical: ScrollIndicator { }
        }

        background: Rectangle {
            color: _palette.window
        }
    }
}
