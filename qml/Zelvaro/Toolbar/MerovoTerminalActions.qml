import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.Merovo

// The Merovo indicator's "Terminal Actions": video, extra streams, control and MAVLink of
// the connected terminal. Every text from the terminal or the server is shown as plain text.
SettingsGroupLayout {
    id: _actions
    heading: qsTr("Terminal Actions")

    // The indicator, which holds the service, the controller and the per-terminal objects.
    property var indicator: null

    readonly property var _service: indicator ? indicator.merovoService : null
    readonly property var _controller: indicator ? indicator.controller : null
    readonly property var _video: indicator ? indicator.videoProvider : null
    readonly property var _streams: indicator ? indicator.additionalVideoStreams : null
    readonly property var _link: indicator ? indicator.mavlinkLink : null
    readonly property var _control: indicator ? indicator.controlSession : null
    readonly property bool _actionsEnabled: _controller !== null && !_controller.actionsBlocked
    readonly property bool _canView: _service !== null && _service.canView
    readonly property bool _canOperate: _service !== null && _service.canOperate
    readonly property bool _canControlVideo: _service !== null && _service.canControlVideo
    readonly property bool _videoBusy: _video !== null
                                       && (_video.state === MerovoVideoProvider.Starting || _video.state === MerovoVideoProvider.Stopping)
    readonly property bool _piloting: _control !== null && _control.piloting
    readonly property bool _streamsShown: {
        if (!_streams || !_service) {
            return false
        }
        const flags = _service.featureFlags
        return flags !== undefined && _service.hasFeatureFlag("useAdditionalVideoStreams")
    }
    readonly property var _settings: Zelvaro.settingsManager ? Zelvaro.settingsManager.merovoSettings : null

    ZVRPalette { id: _palette }

    RowLayout {
        visible: _actions._video !== null
        spacing: ScreenTools.defaultFontPixelWidth

        ZVRButton {
            objectName: "merovoVideoToggle"
            iconSource: _actions._video && _actions._video.state === MerovoVideoProvider.Ready ? "/res/Stop.svg" : "/res/Play.svg"
            enabled: _actions._actionsEnabled && !_actions._videoBusy && _actions._canControlVideo
            onClicked: {
                if (_actions._video.state === MerovoVideoProvider.Ready) {
                    _actions._video.disableVideo()
                } else {
                    _actions._video.enableVideo()
                }
            }
        }
        BusyIndicator {
            objectName: "merovoVideoBusy"
            visible: _actions._videoBusy
            running: visible
            implicitWidth: ScreenTools.defaultFontPixelHeight * 1.5
            implicitHeight: implicitWidth
        }
        ZVRRadioButton {
            objectName: "merovoMainCamera"
            text: qsTr("Main Camera")
            enabled: _actions._canView
            checked: _actions._controller !== null && _actions._controller.selectedStreamId === ""
            onClicked: _actions._controller.selectedStreamId = ""
        }
    }

    Repeater {
        model: _actions._streamsShown ? _actions._streams : null

        ColumnLayout {
            id: _streamRow
            required property var model
            required property string streamId
            required property string name
            required property bool running
            required property string errorMessage
            // The row's role "enabled": the stream is switched on at the terminal.
            readonly property bool streamEnabled: model.enabled
            Layout.fillWidth: true

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth
                ZVRButton {
                    objectName: "merovoStreamToggle_" + _streamRow.streamId
                    iconSource: _streamRow.running ? "/res/Stop.svg" : "/res/Play.svg"
                    enabled: _actions._actionsEnabled && _actions._canControlVideo && _streamRow.streamEnabled
                    onClicked: {
                        if (_streamRow.running) {
                            _actions._streams.stopStream(_streamRow.streamId)
                        } else {
                            _actions._streams.startStream(_streamRow.streamId)
                        }
                    }
                }
                ZVRRadioButton {
                    objectName: "merovoStreamRadio_" + _streamRow.streamId
                    text: _streamRow.name
                    textFormat: Text.PlainText
                    enabled: _actions._canView
                    checked: _actions._controller !== null && _actions._controller.selectedStreamId === _streamRow.streamId
                    onClicked: _actions._controller.selectedStreamId = _streamRow.streamId
                }
            }
            ZVRLabel {
                visible: !_streamRow.streamEnabled
                color: _palette.colorOrange
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                text: qsTr("Disabled on the terminal — enable it in the Merovo cabinet.")
            }
            ZVRLabel {
                visible: _streamRow.errorMessage !== ""
                color: _palette.colorRed
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: _streamRow.errorMessage
            }
        }
    }

    ZVRLabel {
        objectName: "merovoVideoPermissionNotice"
        visible: _actions._video !== null && !_actions._canControlVideo
        color: _palette.colorOrange
        text: qsTr("Account has no video control permission")
    }

    ZVRButton {
        objectName: "merovoControlButton"
        visible: _actions._control !== null
        enabled: _actions._actionsEnabled && (_actions._piloting || (_actions._control !== null && _actions._control.blockedReason === ""))
        text: _actions._piloting ? qsTr("Release Control") : qsTr("Take Control")
        onClicked: {
            if (_actions._piloting) {
                _actions._control.releaseControl()
            } else {
                _actions.indicator.openTakeControlDialog()
            }
        }
    }

    ZVRLabel {
        objectName: "merovoBlockedReason"
        visible: _actions._control !== null && !_actions._piloting && text !== ""
        color: _palette.colorOrange
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: _actions._control ? _actions._control.blockedReason : ""
    }

    ZVRButton {
        objectName: "merovoConnectMavlinkButton"
        visible: _actions._link !== null && _actions._settings !== null && !_actions._settings.autoConnectMavlink.rawValue
        enabled: _actions._actionsEnabled && _actions._link !== null && _actions._link.state === MerovoMavlinkLink.Idle
                 && _actions._canOperate
        text: qsTr("Connect MAVLink")
        onClicked: _actions._link.startProvisioning()
    }

    ZVRLabel {
        objectName: "merovoWarning"
        visible: text !== ""
        color: _palette.colorOrange
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: _actions._controller ? _actions._controller.warningMessage : ""
    }
    ZVRLabel {
        objectName: "merovoStreamError"
        visible: text !== ""
        color: _palette.colorRed
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: _actions._video ? _actions._video.streamError : ""
    }
    ZVRLabel {
        objectName: "merovoStallNotice"
        visible: _actions._video !== null && _actions._video.streamStalled
        color: _palette.colorOrange
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        text: qsTr("Video publisher is running but no frames are arriving.")
    }
    ZVRLabel {
        objectName: "merovoControlError"
        visible: text !== ""
        color: _palette.colorRed
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: _actions._control ? _actions._control.errorMessage : ""
    }
    ZVRLabel {
        objectName: "merovoHeartbeatNotice"
        visible: _actions._link !== null && _actions._link.communicationLost
        color: _palette.colorOrange
        Layout.fillWidth: true
        text: qsTr("No MAVLink heartbeats from the vehicle.")
    }
    ZVRLabel {
        objectName: "merovoLinkError"
        visible: text !== ""
        color: _palette.colorRed
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: _actions._link ? _actions._link.errorMessage : ""
    }
}
