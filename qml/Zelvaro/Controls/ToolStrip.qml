import QtQuick

import ZVR
import Zelvaro.Controls

// A vertical strip of square action buttons along the edge of a map.
Rectangle {
    id: _root
    // Wide enough for the longest label, whatever the language.
    width: Math.max(ScreenTools.defaultFontPixelWidth * 7, _widestLabel + ScreenTools.defaultFontPixelWidth * 1.5)
    height: Math.min(maxHeight, _buttonColumn.height + _margin * 2)
    radius: ScreenTools.defaultFontPixelWidth / 2
    color: _palette.windowTransparent

    property alias model: _repeater.model
    property real maxHeight
    property real fontSize: ScreenTools.smallFontPointSize

    signal dropped(int index)

    readonly property real _margin: ScreenTools.defaultFontPixelWidth * 0.4
    readonly property real _widestLabel: {
        let widest = 0
        for (let i = 0; i < _repeater.count; i++) {
            const button = _repeater.itemAt(i)
            if (button && button.visible) {
                widest = Math.max(widest, button.contentWidth)
            }
        }
        return widest
    }

    ZVRPalette { id: _palette }

    function simulateClick(buttonIndex) {
        var button = _repeater.itemAt(buttonIndex)
        if (!button) {
            return
        }
        if (button.checkable) {
            button.checked = !button.checked
        }
        button.clicked()
    }

    function _allowViewSwitch() {
        return typeof mainWindow === "undefined" || !mainWindow || !mainWindow.allowViewSwitch || mainWindow.allowViewSwitch()
    }

    // At most one checked button, kept by the strip itself.
    function _uncheckOthers(checkedButton) {
        for (var i = 0; i < _repeater.count; i++) {
            var button = _repeater.itemAt(i)
            if (button && button !== checkedButton && button.checked) {
                button.checked = false
            }
        }
    }

    DeadMouseArea {
        anchors.fill: parent
    }

    ZVRFlickable {
        anchors.fill: parent
        anchors.margins: _root._margin
        contentHeight: _buttonColumn.height
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: _buttonColumn
            width: parent.width
            spacing: ScreenTools.defaultFontPixelWidth * 0.25

            Repeater {
                id: _repeater

                ToolStripHoverButton {
                    id: _button
                    width: _buttonColumn.width
                    height: width
                    radius: ScreenTools.defaultFontPixelWidth / 2
                    fontPointSize: _root.fontSize
                    toolStripAction: modelData
                    dropPanel: _dropPanel

                    onCheckedChanged: {
                        if (checked) {
                            _root._uncheckOthers(_button)
                        }
                    }

                    onClicked: {
                        if (!_root._allowViewSwitch()) {
                            if (checkable) {
                                checked = !checked
                            }
                            return
                        }
                        var nowChecked = checked
                        _dropPanel.hide()
                        if (!toolStripAction || !toolStripAction.dropPanelComponent) {
                            if (toolStripAction) {
                                toolStripAction.triggered(_button)
                            }
                        } else if (nowChecked) {
                            var panelEdgeTopPoint = mapToItem(_root, width, 0)
                            _dropPanel.show(panelEdgeTopPoint, toolStripAction.dropPanelComponent, _button)
                            checked = true
                            _root.dropped(index)
                        }
                    }
                }
            }
        }
    }

    ToolStripDropPanel {
        id: _dropPanel
        toolStrip: _root
    }
}
