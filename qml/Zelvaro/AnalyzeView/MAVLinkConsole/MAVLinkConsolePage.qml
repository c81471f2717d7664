import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.AnalyzeView

// A terminal on the vehicle's system shell: the output and the command being typed share
// one text; everything after the output is the command.
AnalyzePage {
    id: _consolePage
    pageDescription: qsTr("Provides a connection to the vehicle's system shell.")
    pageComponent: _pageComponent
    allowPopout: true

    property bool _loaded: false
    property int _outputLength: 0

    MAVLinkConsoleController { id: _controller }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Connections {
        target: _controller
        function onDataChanged() {
            if (_consolePage._loaded) {
                _updateTimer.restart()
            }
        }
    }

    Timer {
        id: _updateTimer
        interval: 30
        repeat: false
        onTriggered: _consolePage._updateText()
    }

    property var _textArea: null
    property var _flickable: null

    function _atEnd() {
        return !_flickable || _flickable.contentY + _flickable.height >= _flickable.contentHeight - 2
    }

    function _scrollToBottom() {
        if (_flickable && _flickable.contentHeight > _flickable.height) {
            _flickable.contentY = _flickable.contentHeight - _flickable.height
        }
    }

    function _command() {
        return _textArea.getText(_outputLength, _textArea.length)
    }

    // The output is rich text, so an inserted string that looks like markup would be read as
    // such: the command goes in as the text the user typed.
    function _appendCommand(text) {
        if (text.length === 0) {
            return
        }
        const escaped = text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        _textArea.insert(_textArea.length, "<span style=\"white-space:pre-wrap\">" + escaped + "</span>")
    }

    function _updateText() {
        if (!_textArea) {
            return
        }
        if (!_atEnd()) {
            _updateTimer.restart()
            return
        }
        const command = _command()
        const offset = _textArea.cursorPosition - _outputLength
        _textArea.text = _controller.text
        _outputLength = _textArea.length
        _appendCommand(command)
        _scrollToBottom()
        _textArea.cursorPosition = offset < 0 ? _textArea.length : _outputLength + offset
    }

    function _sendTyped() {
        const command = _command()
        _textArea.remove(_outputLength, _textArea.length)
        _controller.sendCommand(command)
    }

    readonly property var _passiveKeys: [Qt.Key_Escape, Qt.Key_Insert, Qt.Key_Pause, Qt.Key_Print, Qt.Key_SysReq,
        Qt.Key_Clear, Qt.Key_Home, Qt.Key_End, Qt.Key_Left, Qt.Key_Up, Qt.Key_Right, Qt.Key_Down, Qt.Key_PageUp,
        Qt.Key_PageDown, Qt.Key_Shift, Qt.Key_Control, Qt.Key_Meta, Qt.Key_Alt, Qt.Key_AltGr, Qt.Key_CapsLock,
        Qt.Key_NumLock, Qt.Key_ScrollLock, Qt.Key_Super_L, Qt.Key_Super_R, Qt.Key_Menu, Qt.Key_Hyper_L,
        Qt.Key_Hyper_R, Qt.Key_Direction_L, Qt.Key_Direction_R]

    function handleKey(event) {
        const area = _textArea
        if (event.key === Qt.Key_Tab || event.matches(StandardKey.Cut)) {
            event.accepted = true
            return
        }
        if (!event.matches(StandardKey.Copy) && _passiveKeys.indexOf(event.key) < 0) {
            _scrollToBottom()
            if (area.selectionStart !== area.selectionEnd && area.selectionStart < _outputLength) {
                area.select(_outputLength, Math.max(_outputLength, area.selectionEnd))
            }
            if (area.cursorPosition < _outputLength) {
                area.cursorPosition = area.length
            }
        }
        if (event.key === Qt.Key_Left && area.cursorPosition === _outputLength) {
            event.accepted = true
        } else if (event.key === Qt.Key_Backspace && area.cursorPosition <= _outputLength) {
            event.accepted = true
        } else if (event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
            _sendTyped()
            event.accepted = true
        } else if (event.matches(StandardKey.Paste)) {
            const command = _command()
            const offset = Math.max(0, area.cursorPosition - _outputLength)
            const after = command.substring(offset)
            area.remove(_outputLength, area.length)
            _appendCommand(_controller.handleClipboard(command.substring(0, offset)) + after)
            area.cursorPosition = area.length - after.length
            event.accepted = true
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            const command = _command()
            area.remove(_outputLength, area.length)
            _appendCommand(event.key === Qt.Key_Up ? _controller.historyUp(command) : _controller.historyDown(command))
            area.cursorPosition = area.length
            event.accepted = true
        }
    }

    Component {
        id: _pageComponent

        ColumnLayout {
            width: _consolePage.availableWidth
            height: _consolePage.availableHeight

            Flickable {
                id: _flick
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: _area.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { }

                TextArea.flickable: TextArea {
                    id: _area
                    objectName: "mavlinkConsoleText"
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.WordWrap
                    readOnly: ScreenTools.isMobile
                    selectByMouse: !ScreenTools.isMobile
                    font.family: ScreenTools.fixedFontFamily
                    font.pointSize: ScreenTools.defaultFontPointSize
                    color: _palette.text
                    selectionColor: _palette.text
                    selectedTextColor: _palette.windowShade
                    background: Rectangle { color: _palette.windowShade }
                    text: "> "
                    focus: !ScreenTools.isMobile

                    Keys.onPressed: (event) => _consolePage.handleKey(event)

                    Component.onCompleted: {
                        _consolePage._textArea = _area
                        _consolePage._flickable = _flick
                        _consolePage._outputLength = length
                        cursorPosition = length
                        _consolePage._loaded = true
                        // The page button that opened the console keeps the focus unless the
                        // text takes it once the page stands in the window.
                        if (!ScreenTools.isMobile) {
                            Qt.callLater(_area.forceActiveFocus)
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: ScreenTools.isMobile

                ZVRTextField {
                    id: _commandField
                    Layout.fillWidth: true
                    placeholderText: qsTr("Enter Commands here...")
                    onAccepted: _send()
                    function _send() {
                        _controller.sendCommand(text)
                        text = ""
                        _consolePage._scrollToBottom()
                    }
                }
                ZVRButton {
                    text: qsTr("Send")
                    onClicked: _commandField._send()
                }
            }
        }
    }
}
