import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap

import "qrc:/qml/Zelvaro/FlightMap/FlightMapMath.js" as FlightMapMath

// A full-window map that shows one offline tile set (info view) or lets the user choose
// a region, map type and zoom range for a new one (add view). Created by the offline
// maps settings; destroys itself when the user leaves it.
Item {
    id: _root

    property var tileSet: null
    property string mapType: joinedMapType(_flightMapSettings ? _flightMapSettings.mapProvider.rawValue : "",
                                           _flightMapSettings ? _flightMapSettings.mapType.rawValue : "")
    property bool isMapInteractive: false
    property bool previewShown: true
    property bool _viewShown: false

    readonly property var _manager: Zelvaro.mapEngineManager ? Zelvaro.mapEngineManager : null
    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _flightMapSettings: _settingsManager ? _settingsManager.flightMapSettings : null
    readonly property var _offlineSettings: _settingsManager ? _settingsManager.offlineMapsSettings : null
    readonly property bool defaultSet: !!tileSet && tileSet.defaultSet
    readonly property real maxTiles: _offlineSettings ? _offlineSettings.maxTilesForDownload.rawValue : 100000
    readonly property bool tooManyTiles: isTooManyTiles(_manager ? _manager.tileCount : 0, maxTiles)
    readonly property real minZoomLevel: 1
    readonly property real maxZoomLevel: 20
    readonly property bool smallScreen: ScreenTools.isTinyScreen || ScreenTools.isShortScreen
    readonly property real sliderTouchArea: ScreenTools.defaultFontPixelWidth
                                            * (ScreenTools.isTinyScreen ? 5 : (ScreenTools.isMobile ? 6 : 3))
    readonly property var _map: _mapLoader.item
    readonly property var zoomSliders: _addViewLoader.item ? _addViewLoader.item : null

    // The full map type name of a provider and one of its types, joined as every map joins it.
    function joinedMapType(provider, type) {
        return FlightMapMath.joinMapTypeName(provider, type, _manager ? _manager.mapList : [])
    }

    function isTooManyTiles(count, limit) {
        return count > limit
    }

    // After the slider named by `changed` moved: the pair with the other one pulled along.
    function coupledZooms(changed, minZoom, maxZoom) {
        if (changed === "min" && minZoom > maxZoom) {
            maxZoom = minZoom
        } else if (changed === "max" && maxZoom < minZoom) {
            minZoom = maxZoom
        }
        return { min: minZoom, max: maxZoom }
    }

    // The great-circle midpoint of a set's corners, in degrees.
    function cornerMidpoint(topleftLat, topleftLon, bottomRightLat, bottomRightLon) {
        const rad = Math.PI / 180
        const phi1 = topleftLat * rad
        const phi2 = bottomRightLat * rad
        const lambda1 = topleftLon * rad
        const dLambda = (bottomRightLon - topleftLon) * rad
        const bx = Math.cos(phi2) * Math.cos(dLambda)
        const by = Math.cos(phi2) * Math.sin(dLambda)
        const lat = Math.atan2(Math.sin(phi1) + Math.sin(phi2), Math.sqrt((Math.cos(phi1) + bx) * (Math.cos(phi1) + bx) + by * by))
        const lon = lambda1 + Math.atan2(by, Math.cos(phi1) + bx)
        return QtPositioning.coordinate(lat / rad, lon / rad)
    }

    function _applyMapType() {
        if (!_map) {
            return
        }
        const types = _map.supportedMapTypes
        for (let i = 0; i < types.length; i++) {
            if (types[i].name === mapType) {
                _map.activeMapType = types[i]
                _refreshEstimate()
                return
            }
        }
    }

    function _refreshEstimate() {
        if (!isMapInteractive || !_manager || !zoomSliders || !_map) {
            return
        }
        const topLeft = _map.toCoordinate(Qt.point(0, 0), false)
        const bottomRight = _map.toCoordinate(Qt.point(Math.round(_map.width) - 1, Math.round(_map.height) - 1), false)
        _manager.updateForCurrentView(topLeft.longitude, topLeft.latitude, bottomRight.longitude, bottomRight.latitude,
                                      zoomSliders.minZoom, zoomSliders.maxZoom, mapType)
    }

    function addNewSet() {
        isMapInteractive = true
        _viewShown = true
        mapType = joinedMapType(_flightMapSettings ? _flightMapSettings.mapProvider.rawValue : "",
                                _flightMapSettings ? _flightMapSettings.mapType.rawValue : "")
        _addViewLoader.active = true
        _map.center = Zelvaro.flightMapPosition
        _map.zoomLevel = Zelvaro.flightMapZoom
        _applyMapType()
        _refreshEstimate()
    }

    function showInfo() {
        isMapInteractive = false
        _viewShown = true
        _applyMapType()
        if (tileSet && !tileSet.defaultSet) {
            mapType = tileSet.mapTypeStr
            _map.center = cornerMidpoint(tileSet.topleftLat, tileSet.topleftLon, tileSet.bottomRightLat, tileSet.bottomRightLon)
            const boundary = _map.boundary
            boundary.topLeft = QtPositioning.coordinate(tileSet.topleftLat, tileSet.topleftLon)
            boundary.bottomRight = QtPositioning.coordinate(tileSet.bottomRightLat, tileSet.bottomRightLon)
            boundary.visible = true
            _map.fitViewportToGeoShape(QtPositioning.rectangle(boundary.topLeft, boundary.bottomRight), 0)
        }
        _infoViewLoader.active = true
    }

    onMapTypeChanged: _applyMapType()

    Component.onCompleted: {
        if (_manager) {
            _manager.loadTileSets()
        }
        _applyMapType()
    }

    Connections {
        target: _root._manager
        function onErrorMessageChanged() { _errorFactory.open() }
    }

    // Made only once a view is chosen: no tile is asked for before.
    Loader {
        id: _mapLoader
        anchors.fill: parent
        active: _root._viewShown
        sourceComponent: Map {
            objectName: "offlineMapEditorMap"
            plugin: Plugin { name: "Zelvaro" }
            property alias boundary: _boundary

            Component.onCompleted: {
                center = Zelvaro.flightMapPosition
                zoomLevel = Zelvaro.flightMapZoom
            }
            onCenterChanged: _root._refreshEstimate()
            onZoomLevelChanged: _root._refreshEstimate()
            onWidthChanged: _root._refreshEstimate()
            onHeightChanged: _root._refreshEstimate()

            // The region of a new set is chosen by moving this map.
            MapGestures { }

            MapScale {
                objectName: "offlineMapScale"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: ScreenTools.defaultFontPixelWidth / 2
                mapControl: parent
            }

            CenterMapDropButton {
                objectName: "offlineCenterMapButton"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: ScreenTools.defaultFontPixelWidth / 2
                map: parent
                showMission: false
                showAllItems: false
                visible: _addViewLoader.active
            }

            MapRectangle {
                id: _boundary
                objectName: "offlineMapBoundary"
                visible: false
                border.width: 2
                border.color: "red"
                color: Qt.rgba(1, 0, 0, 0.05)
                smooth: true
                antialiasing: true
            }
        }
    }

    // Swallows input to the page below.
    MouseArea {
        anchors.fill: parent
        z: -1
    }

    Loader {
        id: _infoViewLoader
        anchors.fill: parent
        active: false
        sourceComponent: _infoView
    }

    Loader {
        id: _addViewLoader
        anchors.fill: parent
        active: false
        sourceComponent: _addView
    }

    ZVRPopupDialogFactory {
        id: _errorFactory
        dialogComponent: _errorComponent
    }
    Component {
        id: _errorComponent
        ZVRSimpleMessageDialog {
            title: qsTr("Error Message")
            text: _root._manager ? _root._manager.errorMessage : ""
            buttons: Dialog.Close
        }
    }

    ZVRPopupDialogFactory {
        id: _deleteFactory
        dialogComponent: _deleteComponent
    }
    Component {
        id: _deleteComponent
        ZVRSimpleMessageDialog {
            title: qsTr("Confirm Delete")
            text: _root.defaultSet
                  ? qsTr("This will delete all tiles INCLUDING the tile sets you have created yourself.\n\nIs this really what you want?")
                  : qsTr("Delete %1 and all its tiles.\n\nIs this really what you want?").arg(_root.tileSet ? _root.tileSet.name : "")
            buttons: Dialog.Yes | Dialog.No
            acceptFunction: function() {
                _root._manager.deleteTileSet(_root.tileSet)
                _root.destroy()
            }
        }
    }

    Component {
        id: _infoView

        Item {
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: ScreenTools.defaultFontPixelHeight
                anchors.verticalCenter: parent.verticalCenter
                width: _infoColumn.width + ScreenTools.defaultFontPixelWidth * 2
                height: _infoColumn.height + ScreenTools.defaultFontPixelHeight * 2
                color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.85)
                radius: ScreenTools.defaultFontPixelWidth * 0.5

                DeadMouseArea { anchors.fill: parent }

                ColumnLayout {
                    id: _infoColumn
                    anchors.centerIn: parent
                    spacing: ScreenTools.defaultFontPixelHeight * 0.5

                    readonly property var set: _root.tileSet
                    readonly property bool narrowButtons: !_root.defaultSet && !!set && !set.complete
                    readonly property real buttonWidth: ScreenTools.defaultFontPixelWidth * (narrowButtons ? 6 : 10)

                    ZVRLabel {
                        objectName: "offlineInfoNameLabel"
                        Layout.alignment: Qt.AlignHCenter
                        visible: _root.defaultSet
                        // The default set's stored name is a key; it is shown in the interface's language.
                        text: qsTr("Default Tile Set")
                        font.pointSize: _root.smallScreen ? ScreenTools.defaultFontPointSize : ScreenTools.mediumFontPointSize
                        wrapMode: Text.WordWrap
                    }
                    ZVRTextField {
                        id: _nameField
                        objectName: "offlineInfoNameField"
                        Layout.fillWidth: true
                        visible: !_root.defaultSet
                        text: _infoColumn.set ? _infoColumn.set.name : ""
                    }
                    ZVRLabel {
                        objectName: "offlineInfoSubtitle"
                        Layout.alignment: Qt.AlignHCenter
                        text: _root.defaultSet ? qsTr("System Wide Tile Cache")
                                               : "(" + (_infoColumn.set ? _infoColumn.set.mapTypeStr : "") + ")"
                    }

                    GridLayout {
                        columns: 2
                        readonly property var s: _infoColumn.set
                        readonly property bool own: !_root.defaultSet && !!s

                        ZVRLabel { text: qsTr("Zoom Levels:"); visible: parent.own && _root.mapType !== Zelvaro.elevationProviderName; Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 10 }
                        ZVRLabel { objectName: "offlineInfoZoom"; visible: parent.own && _root.mapType !== Zelvaro.elevationProviderName; text: parent.s ? parent.s.minZoom + " - " + parent.s.maxZoom : ""; horizontalAlignment: Text.AlignRight; Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 14 }
                        ZVRLabel { text: qsTr("Total:"); visible: parent.own }
                        ZVRLabel { visible: parent.own; text: parent.s ? parent.s.totalTileCountStr + " (" + parent.s.totalTilesSizeStr + ")" : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                        ZVRLabel { text: qsTr("Unique:"); visible: parent.own && parent.s.uniqueTileCount > 0 }
                        ZVRLabel { visible: parent.own && parent.s.uniqueTileCount > 0; text: parent.s ? parent.s.uniqueTileCountStr + " (" + parent.s.uniqueTileSizeStr + ")" : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                        ZVRLabel { text: qsTr("Downloaded:"); visible: parent.own && !parent.s.complete }
                        ZVRLabel { visible: parent.own && !parent.s.complete; text: parent.s ? parent.s.savedTileCountStr + " (" + parent.s.savedTileSizeStr + ")" : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                        ZVRLabel { text: qsTr("Error Count:"); visible: parent.own && !parent.s.complete && parent.s.errorCount > 0 }
                        ZVRLabel { visible: parent.own && !parent.s.complete && parent.s.errorCount > 0; text: parent.s ? parent.s.errorCountStr : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                        ZVRLabel { objectName: "offlineInfoSizeLabel"; text: qsTr("Size:"); visible: _root.defaultSet }
                        ZVRLabel { objectName: "offlineInfoSize"; visible: _root.defaultSet; text: parent.s ? parent.s.savedTileSizeStr : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                        ZVRLabel { objectName: "offlineInfoCountLabel"; text: qsTr("Tile Count:"); visible: _root.defaultSet }
                        ZVRLabel { objectName: "offlineInfoCount"; visible: _root.defaultSet; text: parent.s ? parent.s.savedTileCountStr : ""; horizontalAlignment: Text.AlignRight; Layout.fillWidth: true }
                    }

                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        ZVRButton {
                            objectName: "offlineInfoResume"
                            text: qsTr("Resume Download")
                            Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 16, implicitWidth)
                            visible: _infoColumn.narrowButtons && !_infoColumn.set.downloading
                            onClicked: _infoColumn.set.resumeDownloadTask()
                        }
                        ZVRButton {
                            objectName: "offlineInfoCancelDownload"
                            text: qsTr("Cancel Download")
                            Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 16, implicitWidth)
                            visible: _infoColumn.narrowButtons && _infoColumn.set.downloading
                            onClicked: _infoColumn.set.cancelDownloadTask()
                        }
                        ZVRButton {
                            objectName: "offlineInfoDelete"
                            text: qsTr("Delete")
                            // Wider where a translation is longer than the English word.
                            Layout.preferredWidth: Math.max(_infoColumn.buttonWidth, implicitWidth)
                            enabled: !!_infoColumn.set && _infoColumn.set.savedTileSize > 0
                            onClicked: _deleteFactory.open()
                        }
                        ZVRButton {
                            objectName: "offlineInfoOk"
                            text: qsTr("Ok")
                            Layout.preferredWidth: Math.max(_infoColumn.buttonWidth, implicitWidth)
                            visible: !_root.defaultSet
                            enabled: _nameField.text !== ""
                            onClicked: {
                                if (_nameField.text !== _infoColumn.set.name) {
                                    _root._manager.renameTileSet(_infoColumn.set, _nameField.text)
                                }
                                _root.destroy()
                            }
                        }
                        ZVRButton {
                            objectName: "offlineInfoClose"
                            text: _root.defaultSet ? qsTr("Close") : qsTr("Cancel")
                            Layout.preferredWidth: Math.max(_infoColumn.buttonWidth, implicitWidth)
                            onClicked: _root.destroy()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _addView

        Item {
            id: _addItem
            readonly property alias minZoom: _minSlider.value
            readonly property alias maxZoom: _maxSlider.value
            property alias minSlider: _minSlider
            property alias maxSlider: _maxSlider
            property bool _slidersReady: false

            function _sliderMoved(changed) {
                if (!_slidersReady) {
                    return
                }
                const pair = _root.coupledZooms(changed, _minSlider.value, _maxSlider.value)
                _minSlider.value = pair.min
                _maxSlider.value = pair.max
                if (_root._offlineSettings) {
                    _root._offlineSettings.minZoomLevelDownload.rawValue = _minSlider.value
                    _root._offlineSettings.maxZoomLevelDownload.rawValue = _maxSlider.value
                }
                _root._refreshEstimate()
            }

            Component.onCompleted: {
                _minSlider.value = _root._offlineSettings ? _root._offlineSettings.minZoomLevelDownload.rawValue : 13
                _maxSlider.value = _root._offlineSettings ? _root._offlineSettings.maxZoomLevelDownload.rawValue : 19
                _slidersReady = true
            }

            // The zoom previews.
            ColumnLayout {
                anchors.left: parent.left
                anchors.leftMargin: ScreenTools.defaultFontPixelWidth * 0.5
                anchors.verticalCenter: parent.verticalCenter

                ZVRButton {
                    objectName: "offlineShowPreviews"
                    text: qsTr("Show zoom previews")
                    visible: !_root.previewShown
                    onClicked: _root.previewShown = true
                }

                Repeater {
                    model: [{ label: qsTr("Min Zoom: %1"), slider: _minSlider }, { label: qsTr("Max Zoom: %1"), slider: _maxSlider }]

                    Map {
                        required property var modelData
                        objectName: "offlinePreviewMap"
                        Layout.preferredWidth: _addItem.width / 4
                        Layout.preferredHeight: _addItem.height / 4
                        visible: _root.previewShown
                        plugin: Plugin { name: "Zelvaro" }
                        center: _root._map.center
                        activeMapType: _root._map.activeMapType
                        zoomLevel: modelData.slider.value

                        MapScale {
                            anchors.left: parent.left
                            anchors.bottom: parent.bottom
                            anchors.margins: ScreenTools.defaultFontPixelWidth / 2
                            mapControl: parent
                        }
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.color: _root._map.activeMapType && _root._map.activeMapType.style === 2 ? "white" : "black"
                        }
                        ZVRMapLabel {
                            anchors.centerIn: parent
                            text: parent.modelData.label.arg(parent.modelData.slider.value)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: _root.previewShown = false
                        }
                    }
                }
            }

            Rectangle {
                id: _panel
                anchors.right: parent.right
                anchors.rightMargin: ScreenTools.defaultFontPixelWidth
                anchors.verticalCenter: parent.verticalCenter
                width: ScreenTools.defaultFontPixelWidth * (ScreenTools.isTinyScreen ? 24 : 28)
                height: Math.min(_addColumn.implicitHeight + _title.height + ScreenTools.defaultFontPixelHeight * 2,
                                 parent.height - ScreenTools.defaultFontPixelWidth * 2)
                color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.85)
                radius: ScreenTools.defaultFontPixelWidth * 0.5

                DeadMouseArea { anchors.fill: parent }

                ZVRLabel {
                    id: _title
                    anchors.top: parent.top
                    anchors.topMargin: ScreenTools.defaultFontPixelHeight / 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Add New Set")
                    font.pointSize: _root.smallScreen ? ScreenTools.defaultFontPointSize : ScreenTools.mediumFontPointSize
                }

                ZVRFlickable {
                    anchors.top: _title.bottom
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: ScreenTools.defaultFontPixelWidth / 2
                    contentHeight: _addColumn.implicitHeight
                    clip: true

                    ColumnLayout {
                        id: _addColumn
                        width: parent.width
                        spacing: ScreenTools.defaultFontPixelHeight / 4

                        ZVRLabel { text: qsTr("Name:") }
                        ZVRTextField {
                            id: _setName
                            objectName: "offlineAddName"
                            Layout.fillWidth: true
                            text: _root._manager ? _root._manager.getUniqueName() : ""
                            onTextEdited: _duplicateWarning.visible = false
                            Connections {
                                target: _root._manager
                                function onTileSetsChanged() { _setName.text = _root._manager.getUniqueName() }
                            }
                        }

                        ZVRLabel { text: qsTr("Map type:"); visible: !_root.smallScreen }
                        ZVRComboBox {
                            objectName: "offlineAddMapType"
                            Layout.fillWidth: true
                            model: _root._manager ? _root._manager.mapList : []
                            onActivated: (index) => _root.mapType = textAt(index)
                            Component.onCompleted: {
                                const index = find(_root.mapType)
                                if (index === -1) {
                                    console.warn("Active map name not in combo", _root.mapType)
                                } else {
                                    currentIndex = index
                                }
                            }
                        }

                        // Labels wrap: a long one in a fixed width would widen the whole column
                        // past the panel, and its right side (Cancel, the slider knobs) is cut off.
                        ZVRCheckBox {
                            objectName: "offlineAddElevation"
                            Layout.fillWidth: true
                            text: qsTr("Fetch elevation data")
                            checked: !!_root._manager && _root._manager.fetchElevation
                            onClicked: {
                                _root._manager.fetchElevation = checked
                                _root._refreshEstimate()
                            }
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: _zoomColumn.implicitHeight + ScreenTools.defaultFontPixelWidth
                            color: Zelvaro.globalPalette.window
                            border.color: Zelvaro.globalPalette.text
                            radius: ScreenTools.defaultFontPixelWidth * 0.5

                            ColumnLayout {
                                id: _zoomColumn
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: ScreenTools.defaultFontPixelWidth / 2

                                ZVRLabel { text: qsTr("Min/Max Zoom Levels"); Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap }
                                Slider {
                                    id: _minSlider
                                    objectName: "offlineMinZoomSlider"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: _root.sliderTouchArea * 1.25
                                    from: _root.minZoomLevel
                                    to: _root.maxZoomLevel
                                    stepSize: 1
                                    live: true
                                    onValueChanged: _addItem._sliderMoved("min")
                                    handle: Rectangle {
                                        x: _minSlider.leftPadding + _minSlider.visualPosition * (_minSlider.availableWidth - width)
                                        y: _minSlider.topPadding + _minSlider.availableHeight / 2 - height / 2
                                        width: _root.sliderTouchArea
                                        height: width
                                        radius: width / 2
                                        color: Zelvaro.globalPalette.button
                                        border.color: Zelvaro.globalPalette.buttonText
                                        ZVRLabel { anchors.centerIn: parent; text: _minSlider.value; font.pointSize: ScreenTools.smallFontPointSize }
                                    }
                                }
                                Slider {
                                    id: _maxSlider
                                    objectName: "offlineMaxZoomSlider"
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: _root.sliderTouchArea * 1.25
                                    from: _root.minZoomLevel
                                    to: _root.maxZoomLevel
                                    stepSize: 1
                                    live: true
                                    onValueChanged: _addItem._sliderMoved("max")
                                    handle: Rectangle {
                                        x: _maxSlider.leftPadding + _maxSlider.visualPosition * (_maxSlider.availableWidth - width)
                                        y: _maxSlider.topPadding + _maxSlider.availableHeight / 2 - height / 2
                                        width: _root.sliderTouchArea
                                        height: width
                                        radius: width / 2
                                        color: Zelvaro.globalPalette.button
                                        border.color: Zelvaro.globalPalette.buttonText
                                        ZVRLabel { anchors.centerIn: parent; text: _maxSlider.value; font.pointSize: ScreenTools.smallFontPointSize }
                                    }
                                }

                                GridLayout {
                                    columns: 2
                                    ZVRLabel { text: qsTr("Tile Count:"); font.pointSize: _root.smallScreen ? ScreenTools.smallFontPointSize : ScreenTools.defaultFontPointSize }
                                    ZVRLabel { objectName: "offlineAddTileCount"; text: _root._manager ? _root._manager.tileCountStr : ""; font.pointSize: _root.smallScreen ? ScreenTools.smallFontPointSize : ScreenTools.defaultFontPointSize }
                                    ZVRLabel { text: qsTr("Est Size:"); font.pointSize: _root.smallScreen ? ScreenTools.smallFontPointSize : ScreenTools.defaultFontPointSize }
                                    ZVRLabel { text: _root._manager ? _root._manager.tileSizeStr : ""; font.pointSize: _root.smallScreen ? ScreenTools.smallFontPointSize : ScreenTools.defaultFontPointSize }
                                }
                            }
                        }

                        ZVRLabel {
                            objectName: "offlineTooManyTiles"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: qsTr("Too many tiles")
                            color: Zelvaro.globalPalette.warningText
                            visible: _root.tooManyTiles
                        }
                        ZVRLabel {
                            id: _duplicateWarning
                            objectName: "offlineDuplicateName"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: qsTr("Tile set with this name already exists")
                            color: Zelvaro.globalPalette.warningText
                            visible: false
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            ZVRButton {
                                objectName: "offlineAddDownload"
                                text: qsTr("Download")
                                Layout.fillWidth: true
                                enabled: !_root.tooManyTiles && _setName.text !== ""
                                onClicked: {
                                    if (_root._manager.findName(_setName.text)) {
                                        _duplicateWarning.visible = true
                                    } else {
                                        _root._manager.startDownload(_setName.text, _root.mapType)
                                        _root.destroy()
                                    }
                                }
                            }
                            ZVRButton {
                                objectName: "offlineAddCancel"
                                text: qsTr("Cancel")
                                Layout.fillWidth: true
                                onClicked: _root.destroy()
                            }
                        }
                    }
                }
            }
        }
    }
}
