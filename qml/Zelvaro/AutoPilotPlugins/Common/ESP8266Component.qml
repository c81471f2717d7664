import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The Wi-Fi bridge's network, passwords and UART, its link counters, and its restart.
SetupPage {
    id: _bridgePage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            ESP8266ComponentController { id: _controller }

            ZVRPalette { id: _palette }

            readonly property int _bridge: _controller.componentID
            readonly property Fact _wifiMode: _controller.getParameterFact(_bridge, "WIFI_MODE", false)
            readonly property Fact _wifiChannel: _controller.getParameterFact(_bridge, "WIFI_CHANNEL", false)
            readonly property Fact _hostPort: _controller.getParameterFact(_bridge, "WIFI_UDP_HPORT", false)
            readonly property Fact _clientPort: _controller.getParameterFact(_bridge, "WIFI_UDP_CPORT", false)
            readonly property bool _stationMode: _wifiMode !== null && Number(_wifiMode.rawValue) === 1
            property var _status: ({})
            property int _statusErrors: 0
            property bool _resetCounters: false
            readonly property int _maxStatusBytes: 65536

            function _number(name) {
                var value = _status[name]
                return value === undefined ? "-" : Number(value).toLocaleString(Qt.locale(), "f", 0)
            }

            // Replies are capped in size and time: the bridge is a device on the network, not a trusted peer.
            function _fetchStatus() {
                var request = new XMLHttpRequest()
                var url = "http://" + _controller.wifiIPAddress + "/status.json" + (_resetCounters ? "?r=1" : "")
                _resetCounters = false
                request.timeout = 2000
                request.onreadystatechange = function() {
                    // A reply growing past 64 KiB is dropped while it arrives.
                    if (request.responseText.length > _maxStatusBytes) {
                        if (request.readyState !== XMLHttpRequest.DONE) {
                            request.abort()
                        }
                        return
                    }
                    if (request.readyState !== XMLHttpRequest.DONE || request.status !== 200) {
                        return
                    }
                    var reply
                    try {
                        reply = JSON.parse(request.responseText)
                    } catch (error) {
                        return
                    }
                    if (reply.errors && reply.errors.length > 0) {
                        console.warn("Error fetching WiFi Bridge Status: " + reply.errors[0].message)
                        if (++_statusErrors >= 2) {
                            _statusTimer.stop()
                        }
                        return
                    }
                    _statusErrors = 0
                    _status = reply
                }
                request.open("GET", url)
                request.send()
            }

            Timer {
                id: _statusTimer
                interval: 1000
                repeat: true
                running: true
                onTriggered: _column._fetchStatus()
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("ESP WiFi Bridge Settings")

                GridLayout {
                    anchors.fill: parent
                    columns: 2

                    ZVRLabel { text: qsTr("WiFi Mode"); visible: _column._wifiMode !== null }
                    ZVRComboBox {
                        objectName: "wifiModeCombo"
                        Layout.fillWidth: true
                        visible: _column._wifiMode !== null
                        model: [qsTr("Access Point Mode"), qsTr("Station Mode")]
                        currentIndex: _column._stationMode ? 1 : 0
                        onActivated: (index) => { _column._wifiMode.rawValue = index }
                    }
                    ZVRLabel { text: qsTr("WiFi Channel") }
                    ZVRComboBox {
                        objectName: "wifiChannelCombo"
                        Layout.fillWidth: true
                        enabled: !_column._stationMode
                        model: _controller.wifiChannels
                        currentIndex: _column._wifiChannel ? Number(_column._wifiChannel.rawValue) - 1 : 0
                        onActivated: (index) => { if (_column._wifiChannel) _column._wifiChannel.rawValue = index + 1 }
                    }
                    ZVRLabel { text: qsTr("WiFi AP SSID") }
                    ZVRTextField {
                        objectName: "wifiSsidField"
                        Layout.fillWidth: true
                        maximumLength: 16
                        text: _controller.wifiSSID
                        onEditingFinished: { _controller.wifiSSID = text; text = Qt.binding(() => _controller.wifiSSID) }
                    }
                    ZVRLabel { text: qsTr("WiFi AP Password") }
                    RowLayout {
                        Layout.fillWidth: true
                        ZVRTextField {
                            id: _apPassword
                            objectName: "wifiPasswordField"
                            Layout.fillWidth: true
                            maximumLength: 16
                            echoMode: _revealAp.checked ? TextInput.Normal : TextInput.Password
                            text: _controller.wifiPassword
                            onEditingFinished: { _controller.wifiPassword = text; text = Qt.binding(() => _controller.wifiPassword) }
                        }
                        ZVRCheckBox { id: _revealAp; objectName: "wifiPasswordReveal"; text: qsTr("Show") }
                    }
                    ZVRLabel { text: qsTr("WiFi STA SSID"); visible: _column._stationMode }
                    ZVRTextField {
                        objectName: "wifiStaSsidField"
                        Layout.fillWidth: true
                        visible: _column._stationMode
                        maximumLength: 16
                        text: _controller.wifiSSIDSta
                        onEditingFinished: { _controller.wifiSSIDSta = text; text = Qt.binding(() => _controller.wifiSSIDSta) }
                    }
                    ZVRLabel { text: qsTr("WiFi STA Password"); visible: _column._stationMode }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: _column._stationMode
                        ZVRTextField {
                            objectName: "wifiStaPasswordField"
                            Layout.fillWidth: true
                            maximumLength: 16
                            echoMode: _revealSta.checked ? TextInput.Normal : TextInput.Password
                            text: _controller.wifiPasswordSta
                            onEditingFinished: { _controller.wifiPasswordSta = text; text = Qt.binding(() => _controller.wifiPasswordSta) }
                        }
                        ZVRCheckBox { id: _revealSta; text: qsTr("Show") }
                    }
                    ZVRLabel { text: qsTr("UART Baud Rate") }
                    ZVRComboBox {
                        objectName: "baudRateCombo"
                        Layout.fillWidth: true
                        model: _controller.baudRates
                        currentIndex: _controller.baudIndex
                        onActivated: (index) => { _controller.baudIndex = index }
                    }
                    ZVRLabel { text: qsTr("ZVR UDP Port"); visible: _column._hostPort !== null }
                    FactTextField {
                        Layout.fillWidth: true
                        fact: _column._hostPort
                        visible: _column._hostPort !== null
                        validator: IntValidator { bottom: 1024; top: 65535 }
                    }
                }
            }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("ESP WiFi Bridge Status")

                GridLayout {
                    anchors.fill: parent
                    columns: 4

                    ZVRLabel { text: "" }
                    ZVRLabel { text: qsTr("Bridge/Vehicle Link") }
                    ZVRLabel { text: qsTr("Bridge/ZVR Link") }
                    ZVRLabel { text: qsTr("ZVR/Bridge Link") }

                    ZVRLabel { text: qsTr("Messages Received") }
                    ZVRLabel { text: _column._number("vpackets") }
                    ZVRLabel { text: _column._number("gpackets") }
                    ZVRLabel { text: _controller.vehicle ? _controller.vehicle.messagesReceived.toLocaleString(Qt.locale(), "f", 0) : "-" }

                    ZVRLabel { text: qsTr("Messages Lost") }
                    ZVRLabel { text: _column._number("vlost") }
                    ZVRLabel { text: _column._number("glost") }
                    ZVRLabel { text: _controller.vehicle ? _controller.vehicle.messagesLost.toLocaleString(Qt.locale(), "f", 0) : "-" }

                    ZVRLabel { text: qsTr("Messages Sent") }
                    ZVRLabel { text: _column._number("vsent") }
                    ZVRLabel { text: _column._number("gsent") }
                    ZVRLabel { text: _controller.vehicle ? Number(_controller.vehicle.messagesSent).toLocaleString(Qt.locale(), "f", 0) : "-" }
                }
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRButton {
                    objectName: "restoreDefaultsButton"
                    text: qsTr("Restore Defaults")
                    onClicked: _controller.restoreDefaults()
                }
                ZVRButton {
                    objectName: "restartBridgeButton"
                    text: qsTr("Restart WiFi Bridge")
                    enabled: !_controller.busy
                    onClicked: _restartDialogFactory.open()
                }
                ZVRButton {
                    objectName: "resetCountersButton"
                    text: qsTr("Reset Counters")
                    onClicked: {
                        _column._resetCounters = true
                        if (_controller.vehicle) {
                            _controller.vehicle.resetCounters()
                        }
                    }
                }
            }

            ZVRPopupDialogFactory {
                id: _restartDialogFactory
                dialogComponent: Component {
                    ZVRSimpleMessageDialog {
                        objectName: "restartBridgeDialog"
                        title: qsTr("Reboot WiFi Bridge")
                        text: qsTr("This will restart the WiFi Bridge so the settings you've changed can take effect. Note that you may have to change your computer WiFi settings and Zelvaro link settings to match these changes. Are you sure you want to restart it?")
                        buttons: Dialog.Yes | Dialog.No
                        onAccepted: _controller.reboot()
                    }
                }
            }
        }
    }
}
