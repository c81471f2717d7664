import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQml.Models

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.Merovo

// The Merovo cloud: the connected terminal's glyph and name; its drawer lists the
// organization's terminals and the actions on the connected one.
Item {
    id: _root
    objectName: "toolbar_merovoIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: showIndicator ? _row.width : 0
    visible: showIndicator

    property MerovoService merovoService: MerovoService
    property bool showIndicator: merovoService !== null && merovoService.loggedIn

    readonly property var controller: merovoService ? merovoService.connectionController : null
    readonly property var terminalModel: merovoService ? merovoService.terminalModel : null
    readonly property string activeTowerId: controller ? controller.activeTowerId : ""
    readonly property bool terminalOnline: controller !== null && controller.connected && !controller.actionsBlocked
    // The per-terminal objects exist only while connected; re-read on every change.
    readonly property var videoProvider: controller && controller.connected ? controller.videoProvider : null
    readonly property var additionalVideoStreams: controller && controller.connected ? controller.additionalVideoStreams : null
    readonly property var mavlinkLink: controller && controller.connected ? controller.mavlinkLink : null
    readonly property var controlSession: controller && controller.connected ? controller.controlSession : null
    // The device list of the last selection request.
    property var deviceList: []

    readonly property string activeDisplayName: {
        _namesRevision
        for (let i = 0; i < _names.count; i++) {
            const entry = _names.objectAt(i)
            if (entry && entry.towerId === activeTowerId && activeTowerId !== "") {
                return entry.displayName
            }
        }
        return ""
    }
    property int _namesRevision: 0

    ZVRPalette { id: _palette }

    // Every terminal's name, listed or filtered out, for the active one's label.
    Instantiator {
        id: _names
        model: _root.terminalModel
        delegate: QtObject {
            required property string towerId
            required property string displayName
        }
        onObjectAdded: _root._namesRevision++
        onObjectRemoved: _root._namesRevision++
    }

    Connections {
        target: _root.controlSession
        ignoreUnknownSignals: true
        function onTakeoverConfirmationRequired() { _root.openTakeoverDialog() }
    }

    Connections {
        target: _root.mavlinkLink
        ignoreUnknownSignals: true
        function onDeviceSelectionRequired(devices) { _root.openDeviceDialog(devices) }
    }

    function openTakeControlDialog() {
        return _takeControlDialog.createObject(_root)
    }

    function openTakeoverDialog() {
        return _takeoverDialog.createObject(_root)
    }

    function openDeviceDialog(devices) {
        deviceList = devices
        return _deviceDialog.createObject(_root)
    }

    Row {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        ZVRColoredImage {
            objectName: "merovoIndicatorIcon"
            anchors.verticalCenter: parent.verticalCenter
            height: _root.height * 0.6
            width: height
            source: "/qmlimages/Merovo.svg"
            color: _root.terminalOnline ? _palette.colorGreen : _palette.colorGrey
        }
        ZVRLabel {
            objectName: "merovoIndicatorName"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            textFormat: Text.PlainText
            text: _root.activeDisplayName
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_drawerPage, _root)
    }

    Component {
        id: _drawerPage

        ToolIndicatorPage {
            contentComponent: Component {
                ColumnLayout {
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    SettingsGroupLayout {
                        Layout.fillWidth: true
                        heading: qsTr("Merovo Terminals")

                        ZVRLabel {
                            objectName: "merovoNoTerminals"
                            visible: _terminalRows.count === 0
                            text: qsTr("No terminals available")
                        }

                        Repeater {
                            id: _terminalRows
                            model: _root.terminalModel ? _root.terminalModel.filteredModel : null

                            RowLayout {
                                id: _terminalRow
                                required property string towerId
                                required property string displayName
                                required property bool online
                                readonly property bool isActive: towerId === _root.activeTowerId
                                spacing: ScreenTools.defaultFontPixelWidth

                                Rectangle {
                                    objectName: "merovoTerminalBadge_" + _terminalRow.towerId
                                    width: ScreenTools.defaultFontPixelHeight * 0.6
                                    height: width
                                    radius: width / 2
                                    color: _terminalRow.online ? _palette.colorGreen : _palette.colorGrey
                                }
                                ZVRButton {
                                    objectName: "merovoTerminal_" + _terminalRow.towerId
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: _terminalRow.displayName + (_terminalRow.isActive ? " (" + qsTr("Connected") + ")" : "")
                                    enabled: _terminalRow.isActive
                                             || (_terminalRow.online && _root.merovoService.canView)
                                    onClicked: {
                                        if (_terminalRow.isActive) {
                                            _root.controller.disconnectFromTerminal()
                                        } else {
                                            _root.controller.connectToTerminal(_terminalRow.towerId)
                                        }
                                        mainWindow.closeIndicatorDrawer()
                                    }
                                }
                            }
                        }
                    }

                    MerovoTerminalActions {
                        Layout.fillWidth: true
                        indicator: _root
                        visible: _root.controller !== null && _root.controller.connected
                    }
                }
            }
        }
    }

    Component {
        id: _takeControlDialog
        ZVRSimpleMessageDialog {
            objectName: "merovoTakeControlDialog"
            title: qsTr("Take Control")
            text: qsTr("Confirm the vehicle is in a safe state and your controller is ready before taking control.")
            buttons: Dialog.Yes | Dialog.Cancel
            acceptFunction: function() {
                if (_root.controlSession) {
                    _root.controlSession.takeControl()
                }
            }
            Component.onCompleted: open()
        }
    }

    Component {
        id: _takeoverDialog
        ZVRSimpleMessageDialog {
            objectName: "merovoTakeoverDialog"
            title: qsTr("Override Pilot")
            text: qsTr("This terminal is already under another pilot's control. Override them and take control?")
            buttons: Dialog.Yes | Dialog.Cancel
            onAccepted: {
                if (_root.controlSession) {
                    _root.controlSession.confirmTakeover()
                }
            }
            onRejected: {
                if (_root.controlSession) {
                    _root.controlSession.cancelTakeoverRequest()
                }
            }
            Component.onCompleted: open()
        }
    }

    Component {
        id: _deviceDialog
        ZVRPopupDialog {
            id: _dialog
            objectName: "merovoDeviceDialog"
            title: qsTr("Select MAVLink Device")
            buttons: Dialog.Cancel
            Component.onCompleted: open()

            ColumnLayout {
                spacing: ScreenTools.defaultFontPixelHeight / 2
                Repeater {
                    model: _root.deviceList
                    ZVRButton {
                        required property var modelData
                        required property int index
                        readonly property string devicePath: modelData && modelData.device_path ? String(modelData.device_path) : ""
                        readonly property string deviceName: modelData && modelData.name ? String(modelData.name) : devicePath
                        objectName: "merovoDevice_" + index
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: deviceName + " (" + devicePath + ")"
                        enabled: devicePath !== ""
                        onClicked: {
                            if (_root.mavlinkLink) {
                                _root.mavlinkLink.selectDevice(devicePath)
                            }
                            _dialog.close()
                        }
                    }
                }
            }
        }
    }
}
