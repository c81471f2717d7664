import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "ControlRules.js" as ControlRules

// Which ground station controls the vehicle, and control requests between stations.
Item {
    id: _root
    objectName: "toolbar_gcsControlIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _lineIcon.width * 1.1

    readonly property var activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    property bool showIndicator: !!activeVehicle && activeVehicle.firstControlStatusReceived === true

    readonly property int gcsMain: activeVehicle ? activeVehicle.gcsMain : 0
    readonly property bool gcsControlStatusFlags_SystemManager: activeVehicle ? activeVehicle.gcsControlStatusFlags_SystemManager === true : false
    readonly property bool gcsControlStatusFlags_TakeoverAllowed: activeVehicle ? activeVehicle.gcsControlStatusFlags_TakeoverAllowed === true : false

    readonly property var _flyViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
    readonly property var _mavlinkSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.mavlinkSettings : null
    readonly property var requestControlAllowTakeoverFact: _flyViewSettings ? _flyViewSettings.requestControlAllowTakeover : null
    readonly property bool requestControlAllowTakeover: requestControlAllowTakeoverFact !== null && Boolean(requestControlAllowTakeoverFact.rawValue)
    readonly property var _requestControlTimeoutFact: _flyViewSettings ? _flyViewSettings.requestControlTimeout : null
    readonly property int _defaultRequestTimeoutSecs: _requestControlTimeoutFact ? Number(_requestControlTimeoutFact.defaultValue) : 10
    readonly property bool isThisGCSinControl: _mavlinkSettings !== null && gcsMain === Number(_mavlinkSettings.gcsMavlinkSystemID.rawValue)
    readonly property bool sendControlRequestAllowed: activeVehicle ? activeVehicle.sendControlRequestAllowed === true : false
    readonly property bool outdoorPalette: _palette.globalTheme === ZVRPalette.Light

    property int receivedRequestTimeoutMs: _defaultRequestTimeoutSecs * 1000
    property int requestSysIdRequestingControl: 0
    property bool requestAllowTakeover: false

    signal triggerAnimations()

    ZVRPalette { id: _palette }

    readonly property color _inControlColor: _palette.colorGreen

    Connections {
        target: _root.activeVehicle
        ignoreUnknownSignals: true

        function onRequestOperatorControlReceived(sysIdRequestingControl, allowTakeover, requestTimeoutSecs) {
            if (!_root.showIndicator) {
                return
            }
            _root.requestSysIdRequestingControl = sysIdRequestingControl
            _root.requestAllowTakeover = allowTakeover
            _root.receivedRequestTimeoutMs = ControlRules.requestCountdownMs(requestTimeoutSecs, _root._defaultRequestTimeoutSecs)
            mainWindow.closeIndicatorDrawer()
            mainWindow.showIndicatorDrawer(_requestPage, _root)
        }

        function onGcsControlStatusChanged() {
            _blink.restart()
            _root.triggerAnimations()
        }
    }

    Rectangle {
        id: _blinkBackground
        anchors.centerIn: parent
        width: _root.height * 1.4
        height: width
        radius: ScreenTools.defaultBorderRadius
        color: _root.isThisGCSinControl ? _root._inControlColor : _palette.text
        opacity: 0

        SequentialAnimation {
            id: _blink
            NumberAnimation { target: _blinkBackground; property: "opacity"; to: 0.4; duration: 150 }
            NumberAnimation { target: _blinkBackground; property: "opacity"; to: 0.5; duration: 100 }
            NumberAnimation { target: _blinkBackground; property: "opacity"; to: 0; duration: 150 }
        }
    }

    ZVRColoredImage {
        id: _lineIcon
        anchors.centerIn: parent
        height: _root.height
        width: height
        source: "/gcscontrolIndicator/gcscontrol_line.svg"
        color: _root.isThisGCSinControl ? _root._inControlColor : _palette.text
    }
    ZVRColoredImage {
        anchors.centerIn: parent
        height: _root.height
        width: height
        source: "/gcscontrolIndicator/gcscontrol_device.svg"
        color: _root.isThisGCSinControl || _root.gcsControlStatusFlags_TakeoverAllowed ? _root._inControlColor : _palette.text
    }
    ZVRColoredImage {
        id: _gcsIcon
        anchors.centerIn: parent
        height: _root.height
        width: height
        source: "/gcscontrolIndicator/gcscontrol_gcs.svg"
        color: _palette.text

        ZVRLabel {
            objectName: "gcsMainLabel"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: _root.gcsMain
            font.bold: true
            font.pointSize: ScreenTools.smallFontPointSize
            color: _root.isThisGCSinControl ? _root._inControlColor : _palette.text
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_controlPage, _root)
    }

    Component {
        id: _requestPage

        ToolIndicatorPage {
            objectName: "gcsControlRequestPage"
            showExpand: false

            contentComponent: Component {
                GridLayout {
                    columns: 3
                    columnSpacing: ScreenTools.defaultFontPixelWidth
                    rowSpacing: ScreenTools.defaultFontPixelHeight / 2

                    TimedProgressTracker {
                        id: _requestTracker
                        objectName: "gcsRequestTracker"
                        timeoutSeconds: _root.receivedRequestTimeoutMs / 1000
                        onTimeout: mainWindow.closeIndicatorDrawer()
                    }
                    Component.onCompleted: _requestTracker.start()

                    ZVRLabel {
                        Layout.columnSpan: 2
                        text: qsTr("GCS ") + _root.requestSysIdRequestingControl + qsTr(" is requesting control")
                        font.bold: true
                        font.pointSize: ScreenTools.defaultFontPointSize * 1.1
                    }
                    ZVRButton {
                        Layout.rowSpan: 2
                        Layout.fillHeight: true
                        text: qsTr("Allow <br> takeover")
                        onClicked: {
                            _root.activeVehicle.requestOperatorControl(true)
                            mainWindow.closeIndicatorDrawer()
                            _root.activeVehicle.startTimerRevertAllowTakeover()
                            mainWindow.showIndicatorDrawer(_expirationPage, _root)
                        }
                    }
                    ZVRLabel {
                        objectName: "gcsRequestCountdownLabel"
                        text: qsTr("Ignoring automatically in ") + _requestTracker.progressLabel + qsTr(" seconds")
                    }
                    ZVRButton {
                        text: qsTr("Ignore")
                        onClicked: mainWindow.closeIndicatorDrawer()
                    }
                    Rectangle {
                        Layout.columnSpan: 3
                        Layout.preferredHeight: ScreenTools.defaultFontPixelWidth
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40 * (1 - _requestTracker.progress)
                        color: _palette.buttonHighlight
                    }
                }
            }
        }
    }

    Component {
        id: _expirationPage

        ToolIndicatorPage {
            objectName: "gcsControlExpirationPage"
            showExpand: false

            contentComponent: Component {
                RowLayout {
                    id: _expiration
                    spacing: ScreenTools.defaultFontPixelWidth

                    TimedProgressTracker {
                        id: _revertTracker
                        timeoutSeconds: _root.activeVehicle ? _root.activeVehicle.operatorControlTakeoverTimeoutMsecs / 1000 : 0
                        onTimeout: mainWindow.closeIndicatorDrawer()
                    }
                    Component.onCompleted: _revertTracker.start()

                    // Another station took over: nothing is left to revert.
                    Connections {
                        target: _root
                        function onIsThisGCSinControlChanged() {
                            if (!_root.isThisGCSinControl && _expiration.visible) {
                                mainWindow.closeIndicatorDrawer()
                            }
                        }
                    }

                    ZVRLabel {
                        text: qsTr("Reverting back to takeover not allowed if GCS ") + _root.requestSysIdRequestingControl
                              + qsTr(" doesn't take control in ") + _revertTracker.progressLabel + qsTr(" seconds ...")
                    }
                    ZVRButton {
                        text: qsTr("Ignore")
                        onClicked: mainWindow.closeIndicatorDrawer()
                    }
                }
            }
        }
    }

    Component {
        id: _controlPage

        ToolIndicatorPage {
            objectName: "gcsControlPage"
            showExpand: false

            contentComponent: Component {
                GridLayout {
                    id: _control
                    columns: 2
                    columnSpacing: ScreenTools.defaultFontPixelWidth
                    rowSpacing: ScreenTools.defaultFontPixelHeight / 2

                    readonly property real _separatorHeight: _root.outdoorPalette ? 1 : 2

                    TimedProgressTracker {
                        id: _sentTracker
                        objectName: "gcsSentRequestTracker"
                    }

                    function _startCountdown(seconds) {
                        if (seconds > 0) {
                            _sentTracker.timeoutSeconds = seconds
                            _sentTracker.start()
                        }
                    }

                    Component.onCompleted: {
                        if (_root.activeVehicle && !_root.sendControlRequestAllowed) {
                            _startCountdown(_root.activeVehicle.requestOperatorControlRemainingMsecs / 1000)
                        }
                    }

                    Connections {
                        target: _root
                        function onGcsControlStatusFlags_TakeoverAllowedChanged() {
                            if (_root.gcsControlStatusFlags_TakeoverAllowed && _sentTracker.running) {
                                _sentTracker.stop()
                            }
                        }
                    }

                    ZVRLabel { text: qsTr("System in control: "); font.bold: true }
                    ZVRLabel {
                        objectName: "gcsSystemInControl"
                        Layout.alignment: Qt.AlignRight
                        text: _root.isThisGCSinControl ? qsTr("This GCS") + " (" + _root.gcsMain + ")" : _root.gcsMain
                        font.bold: _root.isThisGCSinControl
                        color: _root.isThisGCSinControl ? _root._inControlColor : _palette.text
                    }

                    ZVRLabel {
                        Layout.columnSpan: 2
                        Layout.alignment: Qt.AlignRight
                        text: _root.gcsControlStatusFlags_TakeoverAllowed ? qsTr("Takeover allowed") : qsTr("Takeover NOT allowed")
                        color: _root.gcsControlStatusFlags_TakeoverAllowed ? _root._inControlColor : _palette.text
                    }
                    Rectangle {
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        Layout.preferredHeight: _control._separatorHeight
                        color: _palette.groupBorder
                    }

                    ZVRLabel {
                        text: _root.isThisGCSinControl ? qsTr("Change takeover condition:") : qsTr("Send Control Request:")
                    }
                    ZVRLabel {
                        objectName: "gcsRequestSentLabel"
                        visible: _sentTracker.running
                        text: qsTr("Request sent: ") + _sentTracker.progressLabel
                    }

                    FactCheckBox {
                        objectName: "gcsAllowTakeoverBox"
                        Layout.columnSpan: 2
                        text: qsTr("Allow takeover")
                        fact: _root.requestControlAllowTakeoverFact
                        checkedValue: true
                        uncheckedValue: false
                        enabled: _root.gcsControlStatusFlags_TakeoverAllowed || _root.isThisGCSinControl
                    }

                    ZVRLabel {
                        text: qsTr("Request Timeout (sec):")
                        visible: !_root.isThisGCSinControl && !_root.gcsControlStatusFlags_TakeoverAllowed
                    }
                    FactTextField {
                        fact: _root._requestControlTimeoutFact
                        visible: !_root.isThisGCSinControl && !_root.gcsControlStatusFlags_TakeoverAllowed
                    }

                    ZVRButton {
                        objectName: "gcsSendRequestButton"
                        Layout.columnSpan: 2
                        visible: !_root.isThisGCSinControl
                        enabled: !_sentTracker.running
                        text: _root.gcsControlStatusFlags_TakeoverAllowed ? qsTr("Adquire Control") : qsTr("Send Request")
                        onClicked: {
                            var timeout = _root.gcsControlStatusFlags_TakeoverAllowed ? 0 : Number(_root._requestControlTimeoutFact.rawValue)
                            _root.activeVehicle.requestOperatorControl(_root.requestControlAllowTakeover, timeout)
                            _control._startCountdown(timeout)
                        }
                    }

                    ZVRButton {
                        objectName: "gcsChangeButton"
                        Layout.columnSpan: 2
                        visible: _root.isThisGCSinControl
                        enabled: ControlRules.changeEnabled(_root.gcsControlStatusFlags_TakeoverAllowed, _root.requestControlAllowTakeover)
                        text: qsTr("Change")
                        onClicked: _root.activeVehicle.requestOperatorControl(_root.requestControlAllowTakeover)
                    }

                    Rectangle {
                        Layout.columnSpan: 2
                        Layout.fillWidth: true
                        Layout.preferredHeight: _control._separatorHeight
                        color: _palette.groupBorder
                    }
                    ZVRLabel { text: qsTr("This GCS Mavlink System ID: ") }
                    FactTextField {
                        fact: _root._mavlinkSettings ? _root._mavlinkSettings.gcsMavlinkSystemID : null
                    }
                }
            }
        }
    }
}
