import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// A status panel that can be dragged by its title, pinned open and remembered where it was.
Popup {
    id: _root
    modal: false
    dim: false
    focus: true
    padding: _margin
    closePolicy: pinned ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)

    default property alias panelContent: _contentLayout.data

    property string title
    property bool pinned: false
    property string positionSettingsKey: ""
    property bool hostActive: true

    readonly property real _margin: ScreenTools.defaultFontPixelWidth / 2
    readonly property real _buttonSize: ScreenTools.defaultFontPixelHeight * 1.4
    property bool _wasOpen: false
    property point _pressScenePos: Qt.point(0, 0)
    property point _pressPanelPos: Qt.point(0, 0)

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function _containerWidth() {
        return parent ? parent.width : 0
    }

    function _containerHeight() {
        return parent ? parent.height : 0
    }

    function _clampPosition(px, py) {
        var cx = Math.max(_margin, Math.min(px, _containerWidth() - width - _margin))
        var cy = Math.max(_margin, Math.min(py, _containerHeight() - height - _margin))
        x = cx
        y = cy
    }

    // A saved position is "x,y"; anything else counts as none.
    function _savedPosition() {
        if (positionSettingsKey === "") {
            return null
        }
        var parts = String(Zelvaro.loadGlobalSetting(positionSettingsKey, "")).split(",")
        if (parts.length !== 2 || parts[0].trim() === "" || parts[1].trim() === "") {
            return null
        }
        var px = Number(parts[0])
        var py = Number(parts[1])
        if (!isFinite(px) || !isFinite(py)) {
            return null
        }
        return Qt.point(px, py)
    }

    function _savePosition() {
        if (positionSettingsKey !== "") {
            Zelvaro.saveGlobalSetting(positionSettingsKey, x + "," + y)
        }
    }

    function openAbove(item) {
        if (!item && positionSettingsKey === "") {
            return
        }
        _aboveItem = item
        open()
        _placeAbove()
    }

    // The item the panel opened above, until it closes: the content is made on the first
    // opening and takes its size a moment after, when the panel is placed again.
    property Item _aboveItem: null

    function _placeAbove() {
        var saved = _savedPosition()
        if (saved) {
            _clampPosition(saved.x, saved.y)
        } else if (_aboveItem) {
            var itemPos = _aboveItem.mapToItem(parent, 0, 0)
            _clampPosition(itemPos.x + _aboveItem.width / 2 - width / 2, itemPos.y - height - _margin)
        }
    }

    onWidthChanged: if (visible && _aboveItem) _placeAbove()
    onHeightChanged: if (visible && _aboveItem) _placeAbove()
    onClosed: _aboveItem = null

    // The overlay parent does not follow the owning view's visibility.
    onHostActiveChanged: {
        if (!hostActive) {
            _wasOpen = opened
            close()
        } else if (_wasOpen) {
            _wasOpen = false
            open()
            _clampPosition(x, y)
        }
    }

    Component.onCompleted: {
        if (Overlay.overlay) {
            parent = Overlay.overlay
        }
    }

    background: Rectangle {
        color: Qt.rgba(_palette.window.r, _palette.window.g, _palette.window.b, 0.85)
        radius: ScreenTools.defaultBorderRadius
    }

    contentItem: ColumnLayout {
        spacing: _root._margin

        ShownOnceLoader {
            Layout.fillWidth: true
            shown: _root.visible
            sourceComponent: RowLayout {
                spacing: _root._margin

                ZVRLabel {
                    Layout.fillWidth: true
                    text: _root.title
                    font.bold: true

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        onPressed: (mouse) => {
                            // Dragged, the panel stays where it is put.
                            _root._aboveItem = null
                            _root._pressScenePos = mapToItem(null, mouse.x, mouse.y)
                            _root._pressPanelPos = Qt.point(_root.x, _root.y)
                        }
                        onPositionChanged: (mouse) => {
                            var scenePos = mapToItem(null, mouse.x, mouse.y)
                            _root._clampPosition(_root._pressPanelPos.x + scenePos.x - _root._pressScenePos.x,
                                                 _root._pressPanelPos.y + scenePos.y - _root._pressScenePos.y)
                        }
                        onReleased: _root._savePosition()
                    }
                }

                ZVRButton {
                    Layout.preferredWidth: _root._buttonSize
                    Layout.preferredHeight: _root._buttonSize
                    padding: 0
                    primary: _root.pinned
                    iconSource: "qrc:/InstrumentValueIcons/pin.svg"
                    iconHeight: _root._buttonSize * 0.55
                    ToolTip.visible: hovered
                    ToolTip.text: _root.pinned ? qsTr("Unpin") : qsTr("Pin")
                    onClicked: _root.pinned = !_root.pinned
                }

                ZVRButton {
                    Layout.preferredWidth: _root._buttonSize
                    Layout.preferredHeight: _root._buttonSize
                    padding: 0
                    iconSource: "qrc:/InstrumentValueIcons/close.svg"
                    iconHeight: _root._buttonSize * 0.55
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Close")
                    onClicked: _root.close()
                }
            }
        }

        ColumnLayout {
            id: _contentLayout
            Layout.fillWidth: true
        }
    }
}
