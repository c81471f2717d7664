import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ZVR.Location
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlightMap
import Zelvaro.AnalyzeView
import Zelvaro.LogViewer

// Opens a DataFlash log, a ULog or a telemetry log: charts of any fields with modes, events
// and a cursor, the flight path with its altitude, the parameters and the messages. A
// telemetry log replays over a replay link into the MAVLink message page.
AnalyzePage {
    id: _logViewerPage
    pageComponent: _pageComponent
    pageDescription: qsTr("Open and inspect DataFlash (.bin), PX4 ULog (.ulg), and telemetry (.tlog) logs in a unified workflow.")
    allowPopout: true

    Component {
        id: _pageComponent

        Item {
            id: _content
            width: _logViewerPage.availableWidth
            height: _logViewerPage.availableHeight

            property string pendingBinFile
            readonly property bool isFirmwareLog: _controller.sourceType === LogViewerController.Bin
                                                  || _controller.sourceType === LogViewerController.ULog
            readonly property bool isTLog: _controller.sourceType === LogViewerController.TLog
            readonly property var _settingsManager: Zelvaro.settingsManager
            readonly property var _localTimeFact: _settingsManager && _settingsManager.logViewerSettings
                                                  ? _settingsManager.logViewerSettings.xAxisShowLocalTime : null
            readonly property bool _showLocalTime: !!_localTimeFact && !!_localTimeFact.rawValue
            property var gpsPath: []
            property var cursorCoordinate: null

            function openFile(path) {
                if (path.toLowerCase().endsWith(".tlog")) {
                    if (_controller.hasLoadedLog) {
                        clearLoadedLogState(true)
                    }
                    const link = Zelvaro.linkManager ? Zelvaro.linkManager.startLogReplay(path) : null
                    if (!link) {
                        Zelvaro.showMessageDialog(_logViewerPage, qsTr("Log Viewer"),
                                                  qsTr("Failed to start telemetry replay for the selected .tlog file."))
                        return
                    }
                    _replay.link = link
                    _controller.openTLog(path)
                    return
                }
                if (_controller.hasLoadedLog) {
                    clearLoadedLogState(true)
                }
                pendingBinFile = path
                _parser.startParsingAsync(path)
            }

            function clearLoadedLogState(withController) {
                if (_replay.link) {
                    _replay.isPlaying = false
                    if (Zelvaro.linkManager) {
                        Zelvaro.linkManager.disconnectLink(_replay.link)
                    }
                    _replay.link = null
                }
                _parser.clear()
                _controller.setPlottableFields([])
                _controller.clearSelection()
                _paramsTab.applyFilter()
                _chart.clearMarker()
                _chart.refreshBinChart()
                if (withController) {
                    _controller.clear()
                }
            }

            function openDialog(filter) {
                _fileDialog.nameFilters = [filter]
                _fileDialog.openForLoad()
            }

            function _fitMap() {
                if (gpsPath.length < 2) {
                    return
                }
                let north = -90, south = 90, east = -180, west = 180
                for (let i = 0; i < gpsPath.length; i++) {
                    north = Math.max(north, gpsPath[i].latitude)
                    south = Math.min(south, gpsPath[i].latitude)
                    east = Math.max(east, gpsPath[i].longitude)
                    west = Math.min(west, gpsPath[i].longitude)
                }
                // With a margin: fitted edge to edge, the path's ends and the dot on them were cut off.
                _map.fitViewportToGeoShape(QtPositioning.rectangle(QtPositioning.coordinate(north, west),
                                                                   QtPositioning.coordinate(south, east)),
                                           ScreenTools.defaultFontPixelHeight * 2)
                if (_map.zoomLevel > 20) {
                    _map.zoomLevel = 20
                }
            }

            function _setMapDot(time) {
                const c = _parser.gpsCoordAt(time)
                cursorCoordinate = c.latitude !== undefined ? QtPositioning.coordinate(c.latitude, c.longitude) : null
            }

            // The page goes: a running parse must reach no destroyed item.
            Component.onDestruction: _parser.clear()

            LogFileParser {
                id: _parser
                onParseCompleteChanged: {
                    _content.gpsPath = parseComplete ? gpsPath() : []
                    if (parseComplete) {
                        _content._fitMap()
                        _altChart.setFullRange(_parser.minTimestamp >= 0 && _parser.maxTimestamp > _parser.minTimestamp ? _parser.minTimestamp : 0,
                                               _parser.minTimestamp >= 0 && _parser.maxTimestamp > _parser.minTimestamp ? _parser.maxTimestamp : 1)
                        _altChart.refresh()
                        if (_altChart.visible) {
                            _altChart.centerCursor(true)
                        }
                    } else {
                        _altChart.emptyLine()
                        _content.cursorCoordinate = null
                    }
                }
                onParseFileFinished: (filePath, ok, errorMessage) => {
                    if (filePath !== _content.pendingBinFile) {
                        return
                    }
                    if (!ok) {
                        Zelvaro.showMessageDialog(_logViewerPage, qsTr("Log Viewer"), errorMessage)
                        _content.pendingBinFile = ""
                        return
                    }
                    _fieldsPanel.rebuildGroupedFields()
                    _paramsTab.applyFilter()
                    _controller.clearSelection()
                    _chart.clearMarker()
                    _chart.refreshBinChart()
                    Qt.callLater(_chart.centerCursor)
                    if (filePath.toLowerCase().endsWith(".ulg")) {
                        _controller.openULogFile(filePath)
                    } else {
                        _controller.openBinLog(filePath)
                    }
                    _content.pendingBinFile = ""
                }
            }

            LogViewerController { id: _controller }

            LogReplayLinkController { id: _replay }

            ZVRFileDialog {
                id: _fileDialog
                title: qsTr("Select log file")
                folder: _content._settingsManager && _content._settingsManager.appSettings
                        ? _content._settingsManager.appSettings.logSavePath : ""
                onAcceptedForLoad: (file) => {
                    close()
                    _content.openFile(file)
                }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: ScreenTools.defaultFontPixelHeight / 2

                // Tool row.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: ScreenTools.defaultFontPixelWidth

                    ZVRButton {
                        objectName: "logViewerOpenBin"
                        text: qsTr("Open .bin")
                        visible: Zelvaro.hasAPMSupport !== false
                        onClicked: _content.openDialog(qsTr("DataFlash Logs (*.bin *.BIN *.log *.LOG)"))
                    }
                    ZVRButton {
                        objectName: "logViewerOpenULog"
                        text: qsTr("Open .ulg")
                        onClicked: _content.openDialog(qsTr("PX4 ULog Files (*.ulg *.ULG)"))
                    }
                    ZVRButton {
                        objectName: "logViewerOpenTLog"
                        text: qsTr("Open .tlog")
                        onClicked: {
                            const manager = Zelvaro.multiVehicleManager
                            const vehicle = manager ? manager.activeVehicle : null
                            if (vehicle && vehicle !== manager.offlineEditingVehicle) {
                                Zelvaro.showMessageDialog(_logViewerPage, qsTr("Log Viewer"),
                                                          qsTr("Close active vehicle connections before starting telemetry replay."))
                                return
                            }
                            _content.openDialog(qsTr("Telemetry Logs (*.tlog *.TLOG)"))
                        }
                    }
                    ZVRButton {
                        objectName: "logViewerClear"
                        text: qsTr("Clear")
                        enabled: _controller.hasLoadedLog
                        onClicked: _content.clearLoadedLogState(true)
                    }
                    ZVRLabel {
                        objectName: "logViewerFileName"
                        Layout.fillWidth: true
                        Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 10
                        elide: Text.ElideMiddle
                        textFormat: Text.PlainText
                        text: _controller.currentLogPath !== "" ? _controller.currentLogPath.split(/[\\/]/).pop()
                                                                : qsTr("No log selected")
                    }
                    ZVRLabel {
                        objectName: "logViewerStartTime"
                        visible: _controller.hasLoadedLog
                        textFormat: Text.PlainText
                        text: qsTr("Start time:") + " " + (LogViewerFormat.hasStartTime(_parser.startTime)
                                                           ? _parser.startTime.toLocaleString(Qt.locale(), Locale.ShortFormat) : qsTr("N/A"))
                    }
                    ZVRLabel {
                        objectName: "logViewerVehicle"
                        visible: _controller.hasLoadedLog && _parser.detectedVehicleType !== ""
                        textFormat: Text.PlainText
                        text: qsTr("Vehicle:") + " " + _parser.detectedVehicleType
                    }
                }

                // Progress while loading.
                RowLayout {
                    objectName: "logViewerProgress"
                    Layout.fillWidth: true
                    visible: _parser.parsing
                    ZVRLabel { text: qsTr("Loading...") }
                    ZVRSlider {
                        objectName: "logViewerProgressBar"
                        Layout.fillWidth: true
                        enabled: false
                        from: 0
                        to: 1
                        value: _parser.parseProgress
                    }
                }

                // Replay controls for a telemetry log.
                RowLayout {
                    objectName: "logViewerReplayRow"
                    Layout.fillWidth: true
                    visible: _content.isTLog && !!_replay.link
                    property bool _fromReplay: false

                    ZVRButton {
                        objectName: "logViewerPlay"
                        text: _replay.isPlaying ? qsTr("Pause") : qsTr("Play")
                        onClicked: _replay.isPlaying = !_replay.isPlaying
                    }
                    ZVRComboBox {
                        objectName: "logViewerSpeed"
                        model: ["0.1x", "0.25x", "0.5x", "1x", "2x", "5x", "10x"]
                        currentIndex: 3
                        onActivated: (index) => { _replay.playbackSpeed = [0.1, 0.25, 0.5, 1, 2, 5, 10][index] }
                    }
                    ZVRLabel { text: _replay.playheadTime; textFormat: Text.PlainText }
                    ZVRSlider {
                        id: _replaySlider
                        Layout.fillWidth: true
                        from: 0
                        to: 100
                        property bool _updating: false
                        value: 0
                        onValueChanged: {
                            if (!_updating) {
                                _replay.percentComplete = value
                            }
                        }
                        Connections {
                            target: _replay
                            function onPercentCompleteChanged() {
                                _replaySlider._updating = true
                                _replaySlider.value = _replay.percentComplete
                                _replaySlider._updating = false
                            }
                        }
                    }
                    ZVRLabel { text: _replay.totalTime; textFormat: Text.PlainText }
                }

                ZVRTabBar {
                    id: _tabs
                    objectName: "logViewerTabs"
                    ZVRTabButton { objectName: "logViewerTab_charting"; text: qsTr("Charting") }
                    ZVRTabButton { objectName: "logViewerTab_map"; text: qsTr("Map") }
                    ZVRTabButton { objectName: "logViewerTab_parameters"; text: qsTr("Parameters") }
                    ZVRTabButton { objectName: "logViewerTab_messages"; text: qsTr("Messages") }
                }

                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: _tabs.currentIndex

                    // Charting.
                    RowLayout {
                        spacing: ScreenTools.defaultFontPixelWidth

                        LogViewerFieldsPanel {
                            id: _fieldsPanel
                            objectName: "logViewerFieldsPanel"
                            // Narrow, but never narrower than its own rows (the X axis choice, the
                            // clear button), which would run under the chart.
                            Layout.preferredWidth: Math.max(ScreenTools.defaultFontPixelWidth * 34, implicitWidth)
                            Layout.maximumWidth: Layout.preferredWidth
                            Layout.fillWidth: false
                            Layout.fillHeight: true
                            parser: _parser
                            controller: _controller
                            isFirmwareLog: _content.isFirmwareLog
                            localTimeFact: _content._localTimeFact
                            onRefreshRequested: _chart.refreshBinChart()
                        }

                        Item {
                            Layout.fillWidth: true
                            Layout.fillHeight: true

                            LogViewerChart {
                                id: _chart
                                anchors.fill: parent
                                visible: !_content.isTLog
                                parser: _parser
                                controller: _controller
                                showLocalTime: _content._showLocalTime
                                onUserCursorMoved: (time) => {
                                    _content._setMapDot(time)
                                    _altChart.setCursor(time, false)
                                }
                                onUserZoomed: (minimum, maximum) => _altChart.applyZoom(minimum, maximum, false)
                            }

                            Loader {
                                objectName: "logViewerMessages"
                                anchors.fill: parent
                                active: _content.isTLog
                                source: "qrc:/qml/Zelvaro/AnalyzeView/MAVLinkInspector/MAVLinkInspectorPage.qml"
                            }
                        }
                    }

                    // Map.
                    ColumnLayout {
                        spacing: 0

                        Item {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            // The map's tiles ignore clipping; drawn into a layer they stay inside the tab.
                            clip: true
                            layer.enabled: visible

                            FlightMap {
                                id: _map
                                objectName: "LogViewerMap"
                                anchors.fill: parent
                                mapName: "LogViewerMap"
                                allowGCSLocationCenter: false
                                // A fit while the tab is hidden has no size to fit into: fit again once shown.
                                onVisibleChanged: if (visible) { Qt.callLater(_content._fitMap) }
                                onWidthChanged: if (visible) { Qt.callLater(_content._fitMap) }
                                onHeightChanged: if (visible) { Qt.callLater(_content._fitMap) }

                                MapPolyline {
                                    objectName: "logViewerMapPath"
                                    line.width: 3
                                    line.color: "red"
                                    path: _content.gpsPath.length >= 2
                                          ? _content.gpsPath.map(p => QtPositioning.coordinate(p.latitude, p.longitude)) : []
                                }

                                MapQuickItem {
                                    objectName: "logViewerMapDot"
                                    visible: !!_content.cursorCoordinate && _content.gpsPath.length >= 2
                                    coordinate: _content.cursorCoordinate ? _content.cursorCoordinate : QtPositioning.coordinate()
                                    anchorPoint.x: _dot.width / 2
                                    anchorPoint.y: _dot.height / 2
                                    sourceItem: Rectangle {
                                        id: _dot
                                        width: ScreenTools.defaultFontPixelHeight
                                        height: width
                                        radius: width / 2
                                        color: "yellow"
                                        border.color: "white"
                                        border.width: 2
                                    }
                                }
                            }

                            MapScale {
                                anchors.left: parent.left
                                anchors.bottom: parent.bottom
                                anchors.margins: ScreenTools.defaultFontPixelWidth
                                mapControl: _map
                            }

                            // The note stands on a backdrop: a map without tiles is white, like the text of the dark theme.
                            Rectangle {
                                objectName: "logViewerMapNoteBackdrop"
                                anchors.centerIn: parent
                                visible: _mapNote.visible
                                width: _mapNote.implicitWidth + ScreenTools.defaultFontPixelWidth * 2
                                height: _mapNote.implicitHeight + ScreenTools.defaultFontPixelHeight
                                radius: ScreenTools.defaultFontPixelWidth / 2
                                color: _mapNotePalette.window
                                ZVRPalette { id: _mapNotePalette; colorGroupEnabled: true }
                            }

                            ZVRLabel {
                                id: _mapNote
                                objectName: "logViewerMapNote"
                                anchors.centerIn: parent
                                visible: text !== ""
                                text: _parser.parseComplete ? (_content.gpsPath.length < 2 ? qsTr("No GPS data found in this log") : "")
                                                            : qsTr("Load a log file to view the flight path")
                            }
                        }

                        LogViewerAltChart {
                            id: _altChart
                            objectName: "logViewerAltChart"
                            Layout.fillWidth: true
                            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 14
                            visible: _content.gpsPath.length >= 2 && fieldName !== ""
                            parser: _parser
                            fieldName: _content.gpsPath.length >= 2 ? _parser.gpsAltitudeFieldName() : ""
                            startTime: _parser.startTime
                            showLocalTime: _content._showLocalTime
                            onVisibleChanged: if (visible && !cursorShown && _parser.parseComplete) { centerCursor(true) }
                            onUserCursorMoved: (time) => {
                                _content._setMapDot(time)
                                _chart.setCursor(time)
                            }
                            onUserZoomed: (minimum, maximum) => _chart.applyZoom(minimum, maximum)
                        }
                    }

                    LogViewerParametersTab {
                        id: _paramsTab
                        parser: _parser
                    }

                    LogViewerMessagesTab {
                        parser: _parser
                    }
                }
            }
        }
    }
}
