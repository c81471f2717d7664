import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Controls of a telemetry log replay: which log, play and pause, how fast, where in the log,
// and closing it. It drives the replay started last, from whichever page, and shows while
// the fly-view setting asks for it.
Rectangle {
    id: _root
    height: visible ? _rowLoader.height + _margin * 2 : 0
    color: _palette.window
    visible: !!_showBarFact && _showBarFact.rawValue === true

    readonly property var _linkManager: Zelvaro.linkManager ? Zelvaro.linkManager : null
    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _appSettings: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _showBarFact: _settingsManager && _settingsManager.flyViewSettings
                                        ? _settingsManager.flyViewSettings.showLogReplayStatusBar : null
    readonly property real _margin: ScreenTools.defaultFontPixelHeight / 4
    readonly property var _speeds: [0.1, 0.25, 0.5, 1, 2, 5, 10]
    readonly property string _logFile: _controller.link ? _controller.link.logFile : ""

    function _realVehicle() {
        const manager = Zelvaro.multiVehicleManager
        const vehicle = manager ? manager.activeVehicle : null
        return vehicle && vehicle !== manager.offlineEditingVehicle ? vehicle : null
    }

    function _loadLog() {
        if (_realVehicle()) {
            Zelvaro.showMessageDialog(_root, qsTr("Log Replay"), qsTr("You must close all connections prior to replaying a log."))
            return
        }
        _fileDialog.openForLoad()
    }

    function _close() {
        const link = _controller.link
        const vehicle = _realVehicle()
        if (vehicle) {
            vehicle.closeVehicle()
        }
        // A log nobody flies in (or one still before its first heartbeat) has no vehicle
        // to close, and would otherwise play on behind the hidden bar.
        if (link && _linkManager) {
            _linkManager.disconnectLink(link)
        }
        if (_showBarFact) {
            _showBarFact.rawValue = false
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    // Sets the bar apart from the page above, which has the same colour.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: _palette.windowShade
    }

    LogReplayLinkController {
        id: _controller
        objectName: "logReplayController"
        link: _root._linkManager ? _root._linkManager.logReplayLink : null
    }

    ZVRFileDialog {
        id: _fileDialog
        title: qsTr("Select Telemetry Log")
        nameFilters: [qsTr("Telemetry Logs (*.%1)").arg(_root._appSettings ? _root._appSettings.telemetryFileExtension : "tlog"),
                      qsTr("All Files (*)")]
        folder: _root._appSettings ? _root._appSettings.telemetrySavePath : ""
        onAcceptedForLoad: (file) => {
            close()
            // The new link reaches the controller through the link manager.
            if (_root._linkManager && !_root._linkManager.startLogReplay(file)) {
                Zelvaro.showMessageDialog(_root, qsTr("Log Replay"), qsTr("The telemetry log could not be replayed."))
            }
        }
    }

    // The controls are made when the bar first shows: most starts never show it.
    ShownOnceLoader {
        id: _rowLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ScreenTools.defaultFontPixelWidth
        anchors.rightMargin: ScreenTools.defaultFontPixelWidth
        anchors.verticalCenter: parent.verticalCenter
        shown: _root.visible
        sourceComponent: RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                objectName: "logReplayLoadButton"
                text: qsTr("Load Telemetry Log")
                visible: !_controller.link
                onClicked: _root._loadLog()
            }

            ZVRLabel {
                objectName: "logReplayFileName"
                Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 24
                visible: !!_controller.link
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: _root._logFile.split(/[\\/]/).pop()
            }

            ZVRButton {
                id: _playButton
                objectName: "logReplayPlayButton"
                // As wide as the longer of its two texts, so the slider does not jump when it flips.
                Layout.minimumWidth: Math.max(_pauseMetrics.advanceWidth, _playMetrics.advanceWidth) + leftPadding + rightPadding
                enabled: !!_controller.link
                text: _controller.isPlaying ? qsTr("Pause") : qsTr("Play")
                onClicked: _controller.isPlaying = !_controller.isPlaying

                TextMetrics { id: _pauseMetrics; font: _playButton.font; text: qsTr("Pause") }
                TextMetrics { id: _playMetrics; font: _playButton.font; text: qsTr("Play") }
            }

            ZVRComboBox {
                id: _speedCombo
                objectName: "logReplaySpeed"
                model: ["0.1x", "0.25x", "0.5x", "1x", "2x", "5x", "10x"]
                currentIndex: 3
                sizeToContents: true
                onActivated: (index) => { _controller.playbackSpeed = _root._speeds[index] }
            }

            ZVRLabel {
                objectName: "logReplayPlayheadTime"
                textFormat: Text.PlainText
                text: _controller.playheadTime
            }

            ZVRSlider {
                id: _slider
                objectName: "logReplaySlider"
                Layout.fillWidth: true
                Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 10
                from: 0
                to: 100
                enabled: !!_controller.link
                // Only the user's moves seek; playback moving the handle must not.
                onMoved: _controller.percentComplete = value
                Component.onCompleted: value = _controller.percentComplete

                Connections {
                    target: _controller
                    function onPercentCompleteChanged(percentComplete) {
                        if (!_slider.pressed) {
                            _slider.value = percentComplete
                        }
                    }
                }
            }

            ZVRLabel {
                objectName: "logReplayTotalTime"
                textFormat: Text.PlainText
                text: _controller.totalTime
            }

            ZVRButton {
                objectName: "logReplayCloseButton"
                text: qsTr("Close")
                onClicked: _root._close()
            }
        }
    }
}
