import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Maps the controller's axes and buttons to the 32 channels streamed to a terminal. A
// full-window overlay over the service's channel map; closing it leaves the input bound.
Rectangle {
    id: _mappingPage
    objectName: "merovoMappingPage"
    color: _palette.window

    // The cloud service's channel map.
    property var channelMap: null
    property var joystick: _joystickManager ? _joystickManager.activeJoystick : null

    readonly property var _joystickManager: typeof joystickManager !== "undefined" ? joystickManager : null
    readonly property real _margin: ScreenTools.defaultFontPixelWidth
    readonly property int _channelCount: channelMap ? channelMap.channelCount : 32
    readonly property var _sourceNames: [qsTr("None"), qsTr("Axis"), qsTr("Button")]
    readonly property real _columnSpacing: ScreenTools.defaultFontPixelWidth
    // Each column at least as wide as its header, which is longer in some languages.
    readonly property real _numberWidth: Math.max(ScreenTools.defaultFontPixelWidth * 6, _channelHeader.implicitWidth)
    readonly property real _comboWidth: Math.max(ScreenTools.defaultFontPixelWidth * 12, _sourceHeader.implicitWidth,
                                                 _indexHeader.implicitWidth)
    readonly property real _switchWidth: Math.max(ScreenTools.defaultFontPixelWidth * 8, _invertedHeader.implicitWidth)
    readonly property real _buttonWidth: Math.max(ScreenTools.defaultFontPixelWidth * 10, _assignHeader.implicitWidth)

    // The channel a running capture assigns, 0 when none runs.
    property int captureChannel: 0
    property var _lastAxes: []
    property var _lastButtons: []
    property var _restAxes: []
    property var _restButtons: []

    ZVRPalette { id: _palette }

    function _bindInput() {
        cancelCapture()
        if (visible && channelMap && joystick) {
            channelMap.setActiveJoystick(joystick)
        }
    }

    // The rows are made once the page is complete: the headers measure their texts only
    // then, and rows laid out before would keep the widths of that moment.
    property bool _completed: false

    Component.onCompleted: {
        _completed = true
        _bindInput()
    }
    onJoystickChanged: _bindInput()
    onVisibleChanged: _bindInput()
    onChannelMapChanged: _bindInput()

    function inputCount(sourceType) {
        if (!channelMap) {
            return 0
        }
        return sourceType === 1 ? channelMap.axisCount : sourceType === 2 ? channelMap.buttonCount : 0
    }

    // The map may refuse a change; the row re-reads what it kept.
    function changeSource(channel, sourceType) {
        var config = channelMap.channelConfig(channel)
        var count = inputCount(sourceType)
        if (sourceType !== 0 && count === 0) {
            return
        }
        config.sourceType = sourceType
        config.sourceIndex = sourceType === 0 ? -1 : Math.max(0, Math.min(config.sourceIndex, count - 1))
        channelMap.setChannelConfig(channel, config)
    }

    function changeIndex(channel, index) {
        var config = channelMap.channelConfig(channel)
        if (index < 0 || index >= inputCount(config.sourceType)) {
            return
        }
        config.sourceIndex = index
        channelMap.setChannelConfig(channel, config)
    }

    function changeInverted(channel, inverted) {
        var config = channelMap.channelConfig(channel)
        config.inverted = inverted
        channelMap.setChannelConfig(channel, config)
    }

    function startCapture(channel) {
        _restAxes = _lastAxes
        _restButtons = _lastButtons
        captureChannel = channel
        _captureTimer.restart()
    }

    function cancelCapture() {
        _captureTimer.stop()
        captureChannel = 0
    }

    // A newly pressed button wins; else the axis moved furthest from rest, past a threshold
    // that ignores a stick's drift.
    function _captureFrom(axes, buttons) {
        if (axes.length !== _restAxes.length || buttons.length !== _restButtons.length) {
            _restAxes = axes
            _restButtons = buttons
            return
        }
        var channel = captureChannel
        for (var b = 0; b < buttons.length; b++) {
            if (buttons[b] && !_restButtons[b]) {
                cancelCapture()
                changeSource(channel, 2)
                changeIndex(channel, b)
                return
            }
        }
        var best = -1
        var bestDistance = 8000
        for (var a = 0; a < axes.length; a++) {
            var distance = Math.abs(axes[a] - _restAxes[a])
            if (distance > bestDistance) {
                best = a
                bestDistance = distance
            }
        }
        if (best >= 0) {
            cancelCapture()
            changeSource(channel, 1)
            changeIndex(channel, best)
        }
    }

    Timer {
        id: _captureTimer
        interval: 5000
        onTriggered: _mappingPage.cancelCapture()
    }

    Connections {
        target: _mappingPage.channelMap
        function onRawInputChanged(axes, buttons) {
            _mappingPage._lastAxes = axes
            _mappingPage._lastButtons = buttons
            if (_mappingPage.captureChannel > 0) {
                _mappingPage._captureFrom(axes, buttons)
            }
        }
    }

    // Keeps clicks from reaching the view below the overlay.
    MouseArea {
        anchors.fill: parent
        preventStealing: true
    }

    ColumnLayout {
        id: _header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: _mappingPage._margin
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            Layout.fillWidth: true
            ZVRLabel {
                Layout.fillWidth: true
                text: qsTr("Merovo Controller Mapping")
                font.pointSize: ScreenTools.largeFontPointSize
            }
            ZVRButton {
                objectName: "merovoMappingCloseButton"
                text: qsTr("Close")
                onClicked: _mappingPage.destroy()
            }
        }
        ZVRLabel {
            objectName: "merovoMappingJoystickName"
            visible: !!_mappingPage.joystick
            text: _mappingPage.joystick && _mappingPage.channelMap
                  ? qsTr("%1 — %2 axes, %3 buttons").arg(_mappingPage.joystick.name)
                        .arg(_mappingPage.channelMap.axisCount).arg(_mappingPage.channelMap.buttonCount)
                  : ""
        }
        ZVRLabel {
            objectName: "merovoMappingInputError"
            Layout.fillWidth: true
            visible: text !== ""
            color: _palette.warningText
            wrapMode: Text.WordWrap
            text: _mappingPage.channelMap ? _mappingPage.channelMap.inputError : ""
        }
        ZVRLabel {
            objectName: "merovoMappingNoJoystick"
            visible: !_mappingPage.joystick
            text: qsTr("No controller is connected. Connect a controller to map channels.")
        }
        ZVRLabel {
            objectName: "merovoMappingCaptureHint"
            visible: _mappingPage.captureChannel > 0
            text: qsTr("Move a control to assign it to channel %1.").arg(_mappingPage.captureChannel)
        }
    }

    ZVRFlickable {
        objectName: "merovoMappingFlickable"
        anchors.top: _header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: _mappingPage._margin
        contentWidth: width
        contentHeight: _table.implicitHeight
        clip: true

        ColumnLayout {
            id: _table
            width: parent.width
            spacing: ScreenTools.defaultFontPixelHeight / 4

            RowLayout {
                spacing: _mappingPage._columnSpacing
                ZVRLabel {
                    id: _channelHeader
                    objectName: "merovoMappingHeader_Channel"
                    text: qsTr("Channel")
                    Layout.preferredWidth: _mappingPage._numberWidth
                }
                ZVRLabel {
                    id: _sourceHeader
                    objectName: "merovoMappingHeader_Source"
                    text: qsTr("Source")
                    Layout.preferredWidth: _mappingPage._comboWidth
                }
                ZVRLabel {
                    id: _indexHeader
                    objectName: "merovoMappingHeader_Index"
                    text: qsTr("Index")
                    Layout.preferredWidth: _mappingPage._comboWidth
                }
                ZVRLabel {
                    id: _invertedHeader
                    objectName: "merovoMappingHeader_Inverted"
                    text: qsTr("Inverted")
                    Layout.preferredWidth: _mappingPage._switchWidth
                }
                ZVRLabel {
                    id: _assignHeader
                    objectName: "merovoMappingHeader_Assign"
                    text: qsTr("Assign")
                    Layout.preferredWidth: _mappingPage._buttonWidth
                }
                ZVRLabel { text: qsTr("Live Value"); Layout.fillWidth: true }
            }

            Repeater {
                model: _mappingPage._completed && _mappingPage.channelMap ? _mappingPage._channelCount : 0

                delegate: RowLayout {
                    id: _row
                    objectName: "merovoChannelRow_" + channel
                    Layout.fillWidth: true
                    spacing: _mappingPage._columnSpacing

                    required property int index
                    readonly property int channel: index + 1
                    readonly property var _map: _mappingPage.channelMap
                    property int _sourceType: 0
                    property int _sourceIndex: -1
                    property bool _inverted: false
                    readonly property int _inputCount: _map ? _mappingPage.inputCount(_sourceType) : 0
                    readonly property int _value: _map && _map.channelVector.length >= channel ? _map.channelVector[channel - 1] : 50
                    readonly property bool _capturing: _mappingPage.captureChannel === channel

                    function reread() {
                        if (!_map) {
                            return
                        }
                        var config = _map.channelConfig(channel)
                        _sourceType = config.sourceType
                        _sourceIndex = config.sourceIndex
                        _inverted = config.inverted
                        _sourceCombo.currentIndex = _sourceType
                        _indexCombo.currentIndex = _sourceIndex
                        _invertSwitch.checked = _inverted
                    }

                    Component.onCompleted: reread()
                    on_InputCountChanged: _indexCombo.currentIndex = _sourceIndex

                    Connections {
                        target: _row._map
                        function onChannelConfigChanged() { _row.reread() }
                        function onInputSourceChanged() { _row.reread() }
                    }

                    ZVRLabel {
                        objectName: "merovoChannelNumber_" + _row.channel
                        Layout.preferredWidth: _mappingPage._numberWidth
                        text: _row.channel
                    }
                    ZVRComboBox {
                        id: _sourceCombo
                        objectName: "merovoChannelSource_" + _row.channel
                        Layout.preferredWidth: _mappingPage._comboWidth
                        model: _mappingPage._sourceNames
                        onActivated: (index) => { _mappingPage.changeSource(_row.channel, index); _row.reread() }
                    }
                    ZVRComboBox {
                        id: _indexCombo
                        objectName: "merovoChannelIndex_" + _row.channel
                        Layout.preferredWidth: _mappingPage._comboWidth
                        enabled: _row._inputCount > 0
                        model: {
                            var names = []
                            for (var i = 0; i < _row._inputCount; i++) {
                                names.push(String(i))
                            }
                            return names
                        }
                        onActivated: (index) => { _mappingPage.changeIndex(_row.channel, index); _row.reread() }
                    }
                    ZVRCheckBoxSlider {
                        id: _invertSwitch
                        objectName: "merovoChannelInvert_" + _row.channel
                        Layout.preferredWidth: _mappingPage._switchWidth
                        enabled: _row._sourceType !== 0
                        onClicked: { _mappingPage.changeInverted(_row.channel, checked); _row.reread() }
                    }
                    ZVRButton {
                        objectName: "merovoChannelCapture_" + _row.channel
                        Layout.preferredWidth: _mappingPage._buttonWidth
                        enabled: !!_mappingPage.joystick
                        text: _row._capturing ? qsTr("Cancel") : qsTr("Detect")
                        onClicked: _row._capturing ? _mappingPage.cancelCapture() : _mappingPage.startCapture(_row.channel)
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
                        color: _palette.windowShade
                        border.color: _palette.groupBorder

                        Rectangle {
                            objectName: "merovoChannelPreview_" + _row.channel
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            width: parent.width * _row._value / 100
                            color: _palette.buttonHighlight
                        }
                    }
                    ZVRLabel {
                        objectName: "merovoChannelValue_" + _row.channel
                        Layout.preferredWidth: _mappingPage._numberWidth
                        horizontalAlignment: Text.AlignRight
                        text: _row._value
                    }
                }
            }
        }
    }
}
