import QtQuick
import QtQuick.Window

import ZVR
import Zelvaro
import Zelvaro.Controls

// Picture-in-picture of two views: one fills the shared parent, the other is shown
// small in this item, swappable, resizable and poppable into a window of its own.
Item {
    id: _root
    width: _pipSize
    height: _pipSize * 9 / 16
    visible: item2 !== null && show

    required property Item item1
    property Item item2: null
    property string item1IsFullSettingsKey
    property bool show: true

    readonly property real _parentWidth: parent ? parent.width : 0
    readonly property real _minSize: _parentWidth * 0.10
    readonly property real _maxSize: _parentWidth * 0.75
    readonly property real _handleSize: ScreenTools.defaultFontPixelHeight * 2.5
    readonly property bool _showHandles: _isExpanded && (ScreenTools.isMobile || _pictureMouseArea.containsMouse)
    property real _pipSize: _parentWidth * 0.2
    property bool _isExpanded: true
    property Item _fullItem: null
    property Item _pipOrWindowItem: null
    property bool _completed: false

    readonly property string _pipVisibleSettingsKey: "IsPIPVisible"

    function _pipStateOf(view) {
        if (!view) {
            return null
        }
        for (var i = 0; i < view.children.length; i++) {
            var child = view.children[i]
            if (child.hasOwnProperty("windowState") && child.hasOwnProperty("pipView")) {
                return child
            }
        }
        return null
    }

    function _setState(view, state) {
        var pipState = _pipStateOf(view)
        if (pipState) {
            pipState.state = state
        }
    }

    // Called by the views' PipState when their state changes.
    function _placeView(view, state) {
        var pipState = _pipStateOf(view)
        if (state === "full") {
            view.parent = _root.parent
            view.anchors.fill = _root.parent
        } else if (state === "pip") {
            view.parent = _pictureArea
            view.anchors.fill = _pictureArea
        } else if (state === "window") {
            view.parent = _window.contentItem
            view.anchors.fill = _window.contentItem
            if (pipState) {
                pipState.windowAboutToOpen()
            }
            _window.width = _root.width
            _window.height = _root.height
            _window.show()
        }
    }

    function _initForItems() {
        if (!item1) {
            return
        }
        var item1IsFull = Zelvaro.loadBoolGlobalSetting(item1IsFullSettingsKey, true)
        if (item2) {
            _fullItem = item1IsFull ? item1 : item2
            _pipOrWindowItem = item1IsFull ? item2 : item1
            _setState(_fullItem, "full")
            _setState(_pipOrWindowItem, "pip")
        } else {
            _fullItem = item1
            _pipOrWindowItem = null
            _setState(item1, "full")
        }
        _setExpanded(Zelvaro.loadBoolGlobalSetting(_pipVisibleSettingsKey, true))
    }

    function _setExpanded(expanded) {
        _isExpanded = expanded
        Zelvaro.saveBoolGlobalSetting(_pipVisibleSettingsKey, expanded)
    }

    function _swap() {
        if (!_fullItem || !_pipOrWindowItem) {
            return
        }
        var oldFull = _fullItem
        _fullItem = _pipOrWindowItem
        _pipOrWindowItem = oldFull
        _setState(_pipOrWindowItem, "pip")
        _setState(_fullItem, "full")
        Zelvaro.saveBoolGlobalSetting(item1IsFullSettingsKey, _fullItem === item1)
    }

    function _clampSize() {
        if (_pipSize < _minSize) {
            _pipSize = _minSize
        } else if (_pipSize > _maxSize) {
            _pipSize = _maxSize
        }
    }

    Component.onCompleted: {
        _initForItems()
        _completed = true
    }
    onItem2Changed: {
        if (_completed) {
            _initForItems()
        }
    }
    on_ParentWidthChanged: {
        if (_completed) {
            _clampSize()
        }
    }

    Window {
        id: _window
        visible: false

        onClosing: {
            var pipState = _root._pipStateOf(_root._pipOrWindowItem)
            if (pipState) {
                pipState.windowAboutToClose()
                pipState.state = pipState.pipState
            }
        }
    }

    Item {
        id: _pictureArea
        anchors.fill: parent
        clip: true
        visible: _root._isExpanded
    }

    MouseArea {
        id: _pictureMouseArea
        anchors.fill: parent
        hoverEnabled: true
        enabled: _root._isExpanded
        onClicked: _root._swap()
    }

    ZVRColoredImage {
        id: _resizeHandle
        anchors.top: parent.top
        anchors.right: parent.right
        width: _root._handleSize
        height: width
        sourceSize.height: height
        source: "/qmlimages/pipResize.svg"
        color: Zelvaro.globalPalette.text
        visible: _root._showHandles

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            property real _pressWidth: 0
            property real _pressX: 0

            onPressed: (mouse) => {
                _pressWidth = _root._pipSize
                _pressX = mapToItem(null, mouse.x, mouse.y).x
            }
            onPositionChanged: (mouse) => {
                if (!pressed) {
                    return
                }
                var newWidth = _pressWidth + mapToItem(null, mouse.x, mouse.y).x - _pressX
                if (newWidth > _root._minSize && newWidth < _root._maxSize) {
                    _root._pipSize = newWidth
                }
            }
        }
    }

    ZVRColoredImage {
        anchors.top: parent.top
        anchors.left: parent.left
        width: _root._handleSize
        height: width
        sourceSize.height: height
        source: "/qmlimages/PiP.svg"
        color: Zelvaro.globalPalette.text
        visible: _root._isExpanded && !ScreenTools.isMobile && _pictureMouseArea.containsMouse

        MouseArea {
            anchors.fill: parent
            onClicked: _root._setState(_root._pipOrWindowItem, "window")
        }
    }

    ZVRColoredImage {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: _root._handleSize
        height: width
        sourceSize.height: height
        source: "/qmlimages/pipHide.svg"
        color: Zelvaro.globalPalette.text
        visible: _root._showHandles

        MouseArea {
            anchors.fill: parent
            onClicked: _root._setExpanded(false)
        }
    }

    // While collapsed only this button is left, to bring the picture back.
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: ScreenTools.defaultFontPixelHeight * 2
        height: width
        radius: width / 3
        color: "black"
        opacity: {
            var fullState = _root._pipStateOf(_root._fullItem)
            return fullState && fullState.isDark ? 0.75 : 0.5
        }
        visible: !_root._isExpanded

        ZVRColoredImage {
            anchors.centerIn: parent
            width: parent.width * 0.75
            height: width
            sourceSize.height: height
            source: "/res/buttonRight.svg"
            color: Zelvaro.globalPalette.text
        }

        MouseArea {
            anchors.fill: parent
            onClicked: _root._setExpanded(true)
        }
    }
}
