import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Analyze Tools: the core plugin's analyze pages as buttons beside the panel of the chosen
// page. Page items belong to the main window, so a popped-out page outlives this view.
Rectangle {
    id: _root
    color: _palette.window
    z: Zelvaro.zOrderTopMost

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    readonly property var _pages: Zelvaro.corePlugin ? Zelvaro.corePlugin.analyzePages : []
    readonly property var _vehicleManager: Zelvaro.multiVehicleManager
    readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    readonly property var _host: typeof mainWindow !== "undefined" ? mainWindow : null

    property var _currentEntry: null
    property var _currentItem: null
    property string panelTitle: _currentEntry ? _currentEntry.title : ""
    readonly property bool _waitingForVehicle: !!_currentEntry && _currentEntry.requiresVehicle && !_activeVehicle

    function showPage(index) {
        if (index < 0 || index >= _pages.length) {
            return
        }
        _currentEntry = _pages[index]
        _fillPanel()
    }

    function _fillPanel() {
        if (!_currentEntry || (_currentEntry.requiresVehicle && !_activeVehicle)) {
            _emptyPanel()
            return
        }
        _currentItem = null
        if (!_host) {
            return
        }
        const item = _host.createAnalyzePage(_currentEntry.url)
        if (!item) {
            return
        }
        item.parent = _panel
        item.anchors.fill = _panel
        item.popout.connect(_popout)
        _currentItem = item
    }

    function _emptyPanel() {
        _currentItem = null
        if (_host) {
            _host.destroyInPanelAnalyzePage()
        }
    }

    function _popout() {
        const item = _currentItem
        if (!item || !_host) {
            return
        }
        const title = panelTitle
        const source = _currentEntry.url
        const requiresVehicle = _currentEntry.requiresVehicle
        _currentItem = null
        _host.analyzePageMovedToPopup()
        item.visible = false
        item.anchors.fill = undefined
        _host.createWindowedAnalyzePage(title, source, requiresVehicle, item)
        _fillPanel()
    }

    Component.onCompleted: {
        if (_pages.length > 0) {
            showPage(0)
        }
    }
    Component.onDestruction: {
        if (_host) {
            _host.destroyInPanelAnalyzePage()
        }
    }

    Connections {
        target: _root._vehicleManager
        ignoreUnknownSignals: true
        function onActiveVehicleChanged() {
            if (_root._currentEntry && _root._currentEntry.requiresVehicle) {
                _root._emptyPanel()
                if (_root._activeVehicle) {
                    Qt.callLater(_root._fillPanel)
                }
            }
        }
    }

    // Clicks stop here, so nothing beneath the view reacts.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    ZVRFlickable {
        id: _buttonScroll
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: ScreenTools.defaultFontPixelWidth / 2
        width: _buttonColumn.implicitWidth
        contentHeight: _buttonColumn.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ColumnLayout {
            id: _buttonColumn
            spacing: ScreenTools.defaultFontPixelHeight / 4

            ButtonGroup { id: _buttonGroup }

            Repeater {
                model: _root._pages

                SettingsButton {
                    objectName: "analyzeButton_" + modelData.title
                    Layout.fillWidth: true
                    text: modelData.title
                    icon.source: modelData.icon
                    ButtonGroup.group: _buttonGroup
                    checked: _root._currentEntry === modelData
                    onClicked: _root.showPage(index)
                }
            }
        }
    }

    Rectangle {
        id: _divider
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: _buttonScroll.right
        anchors.leftMargin: ScreenTools.defaultFontPixelWidth / 2
        width: 1
        color: _palette.windowShade
    }

    Item {
        id: _panel
        objectName: "analyzePanel"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: _divider.right
        anchors.right: parent.right
    }

    ZVRLabel {
        objectName: "analyzeRequiresVehicle"
        anchors.centerIn: _panel
        text: qsTr("Requires a connected vehicle")
        visible: _root._waitingForVehicle
    }
}
